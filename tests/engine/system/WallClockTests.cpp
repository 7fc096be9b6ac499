/*
 * Checks the replaceable global clock, the manual clock and the system clock's reading of the
 * machine's time zone. The current clock and the TZ variable are process-wide, so the tests put
 * them back before they end.
 */
#include "engine/system/ManualWallClock.h"
#include "engine/system/SystemWallClock.h"
#include "engine/system/WallClock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

using namespace engine;

namespace {

TEST(WallClockTest, SetCurrentSwapsAndNullRestoresTheSystemClock) {
    auto manual = std::make_shared<ManualWallClock>(100.0, 3600);
    WallClock::SetCurrent(manual);
    EXPECT_EQ(WallClock::Current(), manual);
    WallClock::SetCurrent(nullptr);
    std::shared_ptr<WallClock> current = WallClock::Current();
    EXPECT_NE(dynamic_cast<SystemWallClock*>(current.get()), nullptr);
    // The two clocks are read one after the other and time() gives whole seconds, hence the
    // tolerance of two seconds.
    EXPECT_NEAR(current->NowUnixSeconds(), static_cast<double>(std::time(nullptr)), 2.0);
}

TEST(WallClockTest, ManualClockMovesOnlyWhenTold) {
    ManualWallClock clock(1000.0, -18000);
    EXPECT_EQ(clock.NowUnixSeconds(), 1000.0);
    clock.Advance(2.5);
    EXPECT_EQ(clock.NowUnixSeconds(), 1002.5);
    clock.SetNowUnixSeconds(5.0);
    EXPECT_EQ(clock.NowUnixSeconds(), 5.0);
    EXPECT_EQ(clock.UtcOffsetSeconds(5.0), -18000);
    clock.SetUtcOffsetSeconds(19800);
    // The manual clock has one offset for all instants, so the argument does not matter.
    EXPECT_EQ(clock.UtcOffsetSeconds(0.0), 19800);
}

// Runs with TZ set to a POSIX zone rule, which needs no zone database.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz) {
        if (const char* old = std::getenv("TZ")) _old = old;
        setenv("TZ", tz, 1);
        // The C library keeps its own copy of the zone rules; tzset makes it read TZ again, both
        // here and after the old value is restored.
        tzset();
    }
    ~ScopedTimeZone() {
        if (_old)
            setenv("TZ", _old->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> _old;
};

TEST(WallClockTest, SystemClockReadsTheMachineZone) {
    // The clock is built before the zones change, so it must look up the zone on each call and not
    // once at construction. Each block restores TZ before the next one sets it.
    SystemWallClock clock;
    {
        // POSIX rules count west positive: this is UTC+07:00.
        ScopedTimeZone zone("XXT-7");
        EXPECT_EQ(clock.UtcOffsetSeconds(1'700'000'000.0), 7 * 3600);
    }
    {
        ScopedTimeZone zone("YYT5:30");
        EXPECT_EQ(clock.UtcOffsetSeconds(1'700'000'000.0), -(5 * 3600 + 30 * 60));
    }
    {
        // A zone with summer time: UTC-5, UTC-4 from the second Sunday of March to the first of November.
        ScopedTimeZone zone("EST5EDT,M3.2.0,M11.1.0");
        EXPECT_EQ(clock.UtcOffsetSeconds(1'704'067'200.0), -5 * 3600); // 2024-01-01
        EXPECT_EQ(clock.UtcOffsetSeconds(1'719'792'000.0), -4 * 3600); // 2024-07-01
    }
}

} // namespace
