/*
 * Checks calendar rules, date arithmetic, spans, Unix seconds and zone conversion against dates
 * worked out by hand. The current time and the UTC offset come from the global WallClock, so the
 * fixture installs a manual clock standing at KnownInstant with offset 0 and puts the system clock
 * back afterwards. Equality between dates ignores the kind, as the comparisons of UTC results with
 * plain dates show, so Kind() is checked separately where it matters.
 */
#include "engine/core/Log.h"
#include "engine/system/DateTime.h"
#include "engine/system/ManualWallClock.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// 2023-11-14T22:13:20Z.
constexpr double KnownInstant = 1'700'000'000.0;

class DateTimeTest : public ::testing::Test {
protected:
    void SetUp() override { WallClock::SetCurrent(_clock); }
    void TearDown() override { WallClock::SetCurrent(nullptr); }

    // Shared ownership lets a test keep moving the clock or changing its offset while it is
    // installed as the current one.
    std::shared_ptr<ManualWallClock> _clock = std::make_shared<ManualWallClock>(KnownInstant, 0);
};

TEST_F(DateTimeTest, ComponentsOfAKnownDate) {
    DateTime d(2024, 2, 29, 13, 45, 30, 250);
    EXPECT_EQ(d.Year(), 2024);
    EXPECT_EQ(d.Month(), 2);
    EXPECT_EQ(d.Day(), 29);
    EXPECT_EQ(d.Hour(), 13);
    EXPECT_EQ(d.Minute(), 45);
    EXPECT_EQ(d.Second(), 30);
    EXPECT_EQ(d.Millisecond(), 250);
    // 31 days of January plus 29 of February make day 60, so the count starts at 1.
    EXPECT_EQ(d.DayOfYear(), 60);
    EXPECT_EQ(d.Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(d.Date(), DateTime(2024, 2, 29));
    EXPECT_EQ(d.TimeOfDay(), TimeSpan(0, 13, 45, 30, 250));
}

TEST_F(DateTimeTest, DayOfWeekOfKnownDates) {
    struct Case {
        int year, month, day, dayOfWeek;
    };
    // Monday is 1 and Saturday is 6: 0001-01-01 was a Monday and 2000-01-01 a Saturday. The first
    // and last supported years are included to catch errors at the ends of the range.
    const Case cases[] = {
        {1, 1, 1, 1},     {1970, 1, 1, 4},   {2000, 1, 1, 6}, {2000, 2, 29, 2},
        {2024, 2, 29, 4}, {2023, 11, 14, 2}, {1900, 3, 1, 4}, {9999, 12, 31, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateTime(c.year, c.month, c.day).DayOfWeek(), c.dayOfWeek)
            << c.year << "-" << c.month << "-" << c.day;
}

TEST_F(DateTimeTest, CalendarWalkMatchesDayArithmetic) {
    // Walking day by day through four centuries must agree with adding days, including
    // 1900 (not leap) and 2000 (leap).
    DateTime start(1800, 1, 1);
    // The expected date is advanced by hand with DaysInMonth alone, so it checks AddDays without
    // using it.
    int year = 1800, month = 1, day = 1;
    // Four hundred Gregorian years hold 146,097 days, so 400 * 366 = 146,400 steps pass the end of
    // the cycle by about ten months.
    for (int n = 0; n < 400 * 366; n += 1) {
        DateTime d = start.AddDays(n);
        // ASSERT stops at the first wrong day; otherwise one slip would repeat as a failure for
        // the rest of the walk.
        ASSERT_EQ(d.Year(), year);
        ASSERT_EQ(d.Month(), month);
        ASSERT_EQ(d.Day(), day);
        if (++day > DateTime::DaysInMonth(year, month)) {
            day = 1;
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
    }
}

TEST_F(DateTimeTest, DayArithmeticAcrossBoundaries) {
    struct Case {
        DateTime from;
        double days;
        DateTime expected;
    };
    // Both directions are covered at month, year and leap day edges. Fractions count as parts of a
    // day: 18:00 plus 0.25 days is six hours later, which is midnight of the next day.
    const Case cases[] = {
        {DateTime(2023, 1, 31), 1, DateTime(2023, 2, 1)},
        {DateTime(2023, 2, 28), 1, DateTime(2023, 3, 1)},
        {DateTime(2024, 2, 28), 1, DateTime(2024, 2, 29)},
        {DateTime(2024, 2, 29), 1, DateTime(2024, 3, 1)},
        {DateTime(2024, 12, 31), 1, DateTime(2025, 1, 1)},
        {DateTime(2025, 1, 1), -1, DateTime(2024, 12, 31)},
        {DateTime(2000, 3, 1), -1, DateTime(2000, 2, 29)},
        {DateTime(1900, 3, 1), -1, DateTime(1900, 2, 28)},
        {DateTime(2024, 1, 1), 366, DateTime(2025, 1, 1)},
        {DateTime(2023, 1, 1), 365, DateTime(2024, 1, 1)},
        {DateTime(2024, 3, 1, 12), -0.5, DateTime(2024, 3, 1)},
        {DateTime(2024, 3, 1, 18), 0.25, DateTime(2024, 3, 2)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.from.AddDays(c.days), c.expected) << c.from << " + " << c.days << " days";
}

TEST_F(DateTimeTest, SmallerUnitsCarryIntoDays) {
    DateTime evening(2024, 12, 31, 23, 59, 59, 500);
    EXPECT_EQ(evening.AddMilliseconds(500), DateTime(2025, 1, 1));
    // 59.5 s plus 1.5 s is 61 s, so the carry runs through minute, hour, day, month and year and
    // leaves one second.
    EXPECT_EQ(evening.AddSeconds(1.5), DateTime(2025, 1, 1, 0, 0, 1));
    EXPECT_EQ(DateTime(2024, 2, 28, 23, 30).AddMinutes(30), DateTime(2024, 2, 29));
    // Noon plus 36 hours is 48 hours after the start of 28 February, which passes over the leap
    // day to 1 March.
    EXPECT_EQ(DateTime(2024, 2, 28, 12).AddHours(36), DateTime(2024, 3, 1));
    EXPECT_EQ(DateTime(2024, 3, 1).AddHours(-1), DateTime(2024, 2, 29, 23));
}

TEST_F(DateTimeTest, DaysInMonth) {
    struct Case {
        int year, month, days;
    };
    // A month outside 1 to 12, or year 0, gives 0 days instead of an error, so callers can use the
    // result as a validity test.
    const Case cases[] = {{2023, 1, 31}, {2023, 2, 28},  {2024, 2, 29}, {1900, 2, 28}, {2000, 2, 29},
                          {2023, 4, 30}, {2023, 12, 31}, {2023, 0, 0},  {2023, 13, 0}, {0, 1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(DateTime::DaysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
}

TEST_F(DateTimeTest, SubtractionGivesTimeSpan) {
    // February 2024 has 29 days, so the span is 29 days and 6 hours: 29.25 days, or 29 * 24 + 6 =
    // 702 hours. Hours() gives only the 6 left over, while TotalHours() gives the whole span.
    TimeSpan span = DateTime(2024, 3, 1, 6) - DateTime(2024, 2, 1);
    EXPECT_EQ(span.Days(), 29);
    EXPECT_EQ(span.Hours(), 6);
    EXPECT_DOUBLE_EQ(span.TotalDays(), 29.25);
    EXPECT_DOUBLE_EQ(span.TotalHours(), 702.0);
    EXPECT_DOUBLE_EQ(span.TotalMinutes(), 702.0 * 60);
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), 702.0 * 3600);
    EXPECT_DOUBLE_EQ(span.TotalMilliseconds(), 702.0 * 3600 * 1000);
    EXPECT_EQ(DateTime(2024, 2, 1) - DateTime(2024, 3, 1, 6), -span);
    EXPECT_LT(DateTime(2024, 2, 1), DateTime(2024, 3, 1));
    EXPECT_EQ(DateTime(2024, 2, 1) + span, DateTime(2024, 3, 1, 6));
}

TEST_F(DateTimeTest, TimeSpanComponentsAndFactories) {
    TimeSpan span(1, 2, 3, 4, 5);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 5);
    EXPECT_EQ(TimeSpan::FromSeconds(90).Minutes(), 1);
    EXPECT_EQ(TimeSpan::FromSeconds(90).Seconds(), 30);
    EXPECT_EQ(TimeSpan::FromDays(1.5), TimeSpan::FromHours(36));
    EXPECT_EQ(TimeSpan::FromMinutes(2), TimeSpan::FromMilliseconds(120000));
    // The parts of a negative span carry its sign and are cut toward zero. Rounding down would
    // give different hours for the same length of time.
    EXPECT_EQ((-span).Hours(), -2);
    EXPECT_EQ((-span).Duration(), span);
    EXPECT_GT(TimeSpan::FromSeconds(1), TimeSpan::FromMilliseconds(999));
    // A NaN has no tick count, and converting it to an integer is undefined in C++, so it has to
    // be caught before the conversion.
    EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")), TimeSpan::Zero());
}

TEST_F(DateTimeTest, UnixSecondsRoundTrip) {
    DateTime epoch = DateTime::FromUnixSeconds(0);
    EXPECT_EQ(epoch, DateTime(1970, 1, 1));
    EXPECT_EQ(epoch.Kind(), DateTimeKind::Utc);
    DateTime known = DateTime::FromUnixSeconds(KnownInstant);
    EXPECT_EQ(known, DateTime(2023, 11, 14, 22, 13, 20));
    EXPECT_DOUBLE_EQ(known.ToUnixSeconds(), KnownInstant);
    // A negative value with a fraction, 1969-12-30T23:59:59.5, shows that half seconds survive on
    // the far side of the epoch.
    EXPECT_DOUBLE_EQ(DateTime::FromUnixSeconds(-86400.5).ToUnixSeconds(), -86400.5);
}

TEST_F(DateTimeTest, NowAndTodayComeFromTheClock) {
    // 22:13:20 UTC plus seven hours is 05:13:20 on the 15th, so Today() must take its date from
    // local time and not from UTC.
    _clock->SetUtcOffsetSeconds(7 * 3600);
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2023, 11, 14, 22, 13, 20));
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::Now(), DateTime(2023, 11, 15, 5, 13, 20));
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::Today(), DateTime(2023, 11, 15));
    EXPECT_EQ(DateTime::Today().Kind(), DateTimeKind::Local);
    _clock->Advance(3600);
    EXPECT_EQ(DateTime::Now(), DateTime(2023, 11, 15, 6, 13, 20));
}

TEST_F(DateTimeTest, LocalAndUtcConvertWithTheClockOffset) {
    // The offset is negative with a half hour: 03:00 UTC less 5:30 is 21:30 on the last day of the
    // previous year.
    _clock->SetUtcOffsetSeconds(-(5 * 3600 + 30 * 60));
    DateTime utc(2024, 1, 1, 3, 0, 0, 0, DateTimeKind::Utc);
    DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local, DateTime(2023, 12, 31, 21, 30));
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local.ToUniversalTime(), utc);
    EXPECT_EQ(local.ToUniversalTime().Kind(), DateTimeKind::Utc);
    EXPECT_DOUBLE_EQ(local.ToUnixSeconds(), utc.ToUnixSeconds());
    EXPECT_EQ(DateTime::FromUnixSeconds(utc.ToUnixSeconds(), DateTimeKind::Local), local);
    // Converting a value already of the target kind changes nothing.
    EXPECT_EQ(local.ToLocalTime(), local);
    EXPECT_EQ(utc.ToUniversalTime(), utc);
    // Unspecified reads as UTC going to local and as local going to UTC.
    DateTime plain(2024, 1, 1, 3);
    EXPECT_EQ(plain.ToLocalTime(), local);
    // Read as local time, 03:00 plus 5:30 is 08:30 UTC.
    EXPECT_EQ(plain.ToUniversalTime(), DateTime(2024, 1, 1, 8, 30));
}

// A zone that moves from UTC-5 to UTC-4 at one instant, as summer time starts.
class ZoneChangeClock : public WallClock {
public:
    explicit ZoneChangeClock(double changeAt) : _changeAt(changeAt) {}
    double NowUnixSeconds() const override { return _changeAt; }
    int UtcOffsetSeconds(double unixSeconds) const override {
        // The comparison is strict, so the instant of the change already has the new offset.
        return unixSeconds < _changeAt ? -5 * 3600 : -4 * 3600;
    }

private:
    double _changeAt;
};

TEST_F(DateTimeTest, LocalToUtcUsesTheOffsetInForceAtThatInstant) {
    // 2024-03-10T07:00:00Z, when 02:00 local became 03:00.
    const double change = 1'710'054'000.0;
    // This replaces the fixture's clock for the rest of the test; TearDown still restores the
    // system clock.
    WallClock::SetCurrent(std::make_shared<ZoneChangeClock>(change));
    // The offset depends on the instant, which is not known until the offset is applied. 01:30 at
    // UTC-5 is 06:30 UTC, before the change, and 03:30 at UTC-4 is 07:30 UTC, after it. Using -5
    // for the second would give 08:30.
    DateTime before(2024, 3, 10, 1, 30, 0, 0, DateTimeKind::Local);
    DateTime after(2024, 3, 10, 3, 30, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(before.ToUniversalTime(), DateTime(2024, 3, 10, 6, 30));
    EXPECT_EQ(after.ToUniversalTime(), DateTime(2024, 3, 10, 7, 30));
    EXPECT_EQ(after.ToUniversalTime().ToLocalTime(), after);
    EXPECT_EQ(DateTime::FromUnixSeconds(change, DateTimeKind::Local), DateTime(2024, 3, 10, 3, 0));
    EXPECT_EQ(after.ToRoundTripString(), "2024-03-10T03:30:00.0000000-04:00");
    EXPECT_EQ(before.ToRoundTripString(), "2024-03-10T01:30:00.0000000-05:00");
}

TEST_F(DateTimeTest, LimitsClampInsteadOfOverflowing) {
    EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MinValue().AddSeconds(-1), DateTime::MinValue());
    // The sum does not fit in 64 bits, so the limit has to be tested before adding; signed
    // overflow is undefined.
    EXPECT_EQ(DateTime::MaxValue().AddTicks(INT64_MAX), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MinValue().AddTicks(INT64_MIN), DateTime::MinValue());
    EXPECT_EQ(DateTime::MaxValue().Year(), 9999);
    EXPECT_EQ(DateTime::MaxValue().Millisecond(), 999);
    EXPECT_EQ(DateTime::MinValue(), DateTime(1, 1, 1));
}

TEST_F(DateTimeTest, InvalidPartsLogAndGiveMinValue) {
    LogCapture log;
    EXPECT_EQ(DateTime(2023, 2, 29), DateTime::MinValue());
    // Hour 24 is refused and does not roll over to the next midnight.
    EXPECT_EQ(DateTime(2024, 1, 1, 24), DateTime::MinValue());
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    // The message names the rejected parts as given, without zero padding.
    EXPECT_TRUE(log.Contains("2023-2-29"));
}

} // namespace
