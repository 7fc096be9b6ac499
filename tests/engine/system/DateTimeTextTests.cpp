/*
 * Checks the conversion of DateTime to text and back: the round-trip form with its zone suffix,
 * the shorter forms TryParse accepts, the texts it refuses, and custom formats. The suffix carries
 * the kind: Z for UTC, a numeric offset for local, none for unspecified. Local values depend on
 * the offset of the global clock, so the fixture installs a manual one and a test sets its offset
 * before converting.
 */
#include "engine/system/DateTime.h"
#include "engine/system/ManualWallClock.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// 2023-11-14T22:13:20.1234567Z.
constexpr double KnownInstant = 1'700'000'000.0;
// A tick is 100 ns, so 1,700,000,000 s is 17,000,000,000,000,000 ticks and the added 1,234,567
// ticks are .1234567 s. The value is built from ticks because a double near 1.7e9 moves in steps
// of about 240 ns and cannot hold the seventh digit.
const int64_t KnownTicks = DateTime::UnixEpochTicks + 17'000'000'000'000'000 + 1'234'567;

class DateTimeTextTest : public ::testing::Test {
protected:
    void SetUp() override { WallClock::SetCurrent(_clock); }
    void TearDown() override { WallClock::SetCurrent(nullptr); }

    std::shared_ptr<ManualWallClock> _clock = std::make_shared<ManualWallClock>(KnownInstant, 0);
};

TEST_F(DateTimeTextTest, UtcRoundTripsThroughText) {
    DateTime utc(KnownTicks, DateTimeKind::Utc);
    std::string text = utc.ToRoundTripString();
    EXPECT_EQ(text, "2023-11-14T22:13:20.1234567Z");
    DateTime parsed;
    ASSERT_TRUE(DateTime::TryParse(text, parsed));
    EXPECT_EQ(parsed.Ticks(), utc.Ticks());
    EXPECT_EQ(parsed.Kind(), DateTimeKind::Utc);
}

// The offset is in seconds, positive east of UTC, and the text is KnownTicks as written in that
// zone.
struct ZoneCase {
    int offsetSeconds;
    const char* expectedText;
};

// Deriving from the text fixture keeps its clock setup and adds the zone as a parameter.
class DateTimeZoneTest : public DateTimeTextTest, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(DateTimeZoneTest, LocalRoundTripsThroughTextWithItsOffset) {
    // The offset must be set first, because ToLocalTime, the text suffix and the parse all read it
    // from the clock.
    _clock->SetUtcOffsetSeconds(GetParam().offsetSeconds);
    DateTime local = DateTime(KnownTicks, DateTimeKind::Utc).ToLocalTime();
    std::string text = local.ToRoundTripString();
    EXPECT_EQ(text, GetParam().expectedText);
    DateTime parsed;
    ASSERT_TRUE(DateTime::TryParse(text, parsed));
    EXPECT_EQ(parsed.Ticks(), local.Ticks());
    EXPECT_EQ(parsed.Kind(), DateTimeKind::Local);
    EXPECT_EQ(parsed.ToUniversalTime().Ticks(), KnownTicks);
    EXPECT_EQ(parsed.ToRoundTripString(), text);
}

// Offset 0 is written as +00:00 and not as Z; otherwise a local value in that zone would come back
// as UTC.
INSTANTIATE_TEST_SUITE_P(Zones, DateTimeZoneTest,
                         ::testing::Values(ZoneCase{7 * 3600, "2023-11-15T05:13:20.1234567+07:00"},
                                           ZoneCase{-(5 * 3600 + 30 * 60),
                                                    "2023-11-14T16:43:20.1234567-05:30"},
                                           ZoneCase{0, "2023-11-14T22:13:20.1234567+00:00"}));

TEST_F(DateTimeTextTest, TextFromAnotherZoneLandsInTheClockZone) {
    _clock->SetUtcOffsetSeconds(7 * 3600);
    DateTime parsed;
    // 17:13:20 at -05:00 is 22:13:20 UTC, which the clock's +07:00 turns into 05:13:20 the next
    // day. The offset in the text fixes the instant and is not kept.
    ASSERT_TRUE(DateTime::TryParse("2023-11-14T17:13:20.0000000-05:00", parsed));
    EXPECT_EQ(parsed.Kind(), DateTimeKind::Local);
    EXPECT_EQ(parsed, DateTime(2023, 11, 15, 5, 13, 20));
    EXPECT_DOUBLE_EQ(parsed.ToUnixSeconds(), KnownInstant);
}

TEST_F(DateTimeTextTest, UnspecifiedHasNoSuffixAndStaysUnspecified) {
    DateTime plain(2024, 2, 29, 8, 5, 9, 7);
    // The fraction is written with seven digits, so 7 ms becomes .0070000.
    EXPECT_EQ(plain.ToRoundTripString(), "2024-02-29T08:05:09.0070000");
    DateTime parsed;
    ASSERT_TRUE(DateTime::TryParse(plain.ToRoundTripString(), parsed));
    EXPECT_EQ(parsed, plain);
    EXPECT_EQ(parsed.Kind(), DateTimeKind::Unspecified);
}

TEST_F(DateTimeTextTest, AcceptsThePlainForms) {
    struct Case {
        const char* text;
        DateTime expected;
        DateTimeKind kind;
    };
    // The fraction is read by decimal place, so .5 is 500 ms and not 5 ms. MaxValue is the last
    // tick of the year 9999.
    const Case cases[] = {
        {"2024-02-29 23:59:59", DateTime(2024, 2, 29, 23, 59, 59), DateTimeKind::Unspecified},
        {"2024-02-29", DateTime(2024, 2, 29), DateTimeKind::Unspecified},
        {"0001-01-01", DateTime::MinValue(), DateTimeKind::Unspecified},
        {"9999-12-31T23:59:59.9999999", DateTime::MaxValue(), DateTimeKind::Unspecified},
        {"2024-01-02T03:04:05.5Z", DateTime(2024, 1, 2, 3, 4, 5, 500), DateTimeKind::Utc},
        {"2024-01-02T03:04:05Z", DateTime(2024, 1, 2, 3, 4, 5), DateTimeKind::Utc},
    };
    for (const Case& c : cases) {
        DateTime parsed;
        ASSERT_TRUE(DateTime::TryParse(c.text, parsed)) << c.text;
        EXPECT_EQ(parsed, c.expected) << c.text;
        EXPECT_EQ(parsed.Kind(), c.kind) << c.text;
    }
}

TEST_F(DateTimeTextTest, RejectsJunkAndImpossibleDates) {
    // Parsing is strict about padding, separators, letter case and surrounding spaces. A space
    // between date and time allows neither a fraction nor a zone. Two entries near the end are
    // well formed but land outside the range once the offset is applied: 0001-01-01T00:00 at
    // +01:00 would fall an hour before MinValue.
    const char* cases[] = {
        "",
        "junk",
        "2024",
        "2024-02-30",
        "2023-02-29",
        "1900-02-29",
        "2024-13-01",
        "2024-00-10",
        "2024-01-00",
        "0000-01-01",
        "2024-1-01",
        "2024/01/01",
        " 2024-01-01",
        "2024-01-01 ",
        "2024-01-01T",
        "2024-01-01T24:00:00",
        "2024-01-01T23:60:00",
        "2024-01-01T23:59:60",
        "2024-01-01T10:00",
        "2024-01-01T10:00:00.",
        "2024-01-01T10:00:00.12345678",
        "2024-01-01T10:00:00.12a",
        "2024-01-01T10:00:00Zjunk",
        "2024-01-01T10:00:00z",
        "2024-01-01T10:00:00+7:00",
        "2024-01-01T10:00:00+0700",
        "2024-01-01T10:00:00+15:00",
        "2024-01-01T10:00:00+07:60",
        "2024-01-01T10:00:00+07:00 ",
        "2024-01-01 10:00:00Z",
        "2024-01-01 10:00:00.5",
        "0001-01-01T00:00:00.0000000+01:00",
        "9999-12-31T23:59:59.0000000-01:00",
        "２０２４-01-01",
    };
    for (const char* text : cases) {
        // A valid date is stored first, so a failed parse that writes to its output is noticed.
        DateTime parsed(2000, 1, 1);
        EXPECT_FALSE(DateTime::TryParse(text, parsed)) << "'" << text << "'";
        EXPECT_EQ(parsed, DateTime(2000, 1, 1)) << "'" << text << "' changed the output";
    }
}

TEST_F(DateTimeTextTest, FormatsGameTexts) {
    DateTime d(2024, 3, 7, 9, 5, 3, 42);
    struct Case {
        const char* format;
        const char* expected;
    };
    // Case and length choose the field: MM is the month 03 and mm the minute 05, while a single d
    // drops the padding. Letters that form no field, as in Day, are copied as they are.
    const Case cases[] = {
        {"yyyy-MM-dd", "2024-03-07"}, {"HH:mm:ss", "09:05:03"},   {"dd/MM/yyyy", "07/03/2024"},
        {"d/M/yy", "7/3/24"},         {"H:m:s.fff", "9:5:3.042"}, {"yyyy-MM-dd HH:mm", "2024-03-07 09:05"},
        {"Day dd", "Day 07"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(d.ToString(c.format), c.expected) << c.format;
    EXPECT_EQ(d.ToString(), "2024-03-07 09:05:03");
}

} // namespace
