/*
 * Checks how the static WinStreakData accessors map the streak's state onto saved preferences and
 * back. Tests write through one side and read through the other: accessors against raw Prefs keys,
 * or raw texts against accessors. That pins the key names and stored formats, on which already
 * saved progress depends. The milestone helpers take the level list as an argument and combine it
 * with the saved streak and the saved claims, so those must be set before each query.
 */
#include "support/TestWorld.h"

#include "engine/prefs/Prefs.h"
#include "liveops/winstreak/WinStreakData.h"

#include <string>
#include <vector>

using engine::DateTime;
using engine::Prefs;
using RerozEvavLiveOps::WinStreak::Models::WinStreakData;

namespace {

class WinStreakDataTest : public TestWorld {};

TEST_F(WinStreakDataTest, AFreshInstallReadsZerosFalseAndNever) {
    EXPECT_EQ(WinStreakData::CurrentStreak(), 0);
    EXPECT_EQ(WinStreakData::HighestStreak(), 0);
    EXPECT_EQ(WinStreakData::LastLevelCompleted(), 0);
    EXPECT_EQ(WinStreakData::ClaimedMilestones(), "");
    EXPECT_FALSE(WinStreakData::HasAppeared());
    EXPECT_FALSE(WinStreakData::IsCurrentLevelCompleted());
    EXPECT_EQ(WinStreakData::LastUpdateTime(), DateTime::MinValue());
}

TEST_F(WinStreakDataTest, ValuesLiveUnderTheirKeysAndSurviveAReopenedStore) {
    WinStreakData::SetCurrentStreak(-4);
    EXPECT_EQ(Prefs::GetInt("trx_winstreak_current_streak", -1), 0) << "negatives are stored as 0";
    WinStreakData::SetCurrentStreak(6);
    WinStreakData::SetHighestStreak(9);
    WinStreakData::SetTimesReset(2);
    WinStreakData::SetIsCurrentLevelCompleted(true);
    WinStreakData::SetHasAppeared(true);
    // The path is taken while the store is open, then the same store is closed and opened again,
    // so the checks below read what was really written out.
    const std::string path = Prefs::Path();
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(path));
    EXPECT_EQ(Prefs::GetInt("trx_winstreak_current_streak"), 6);
    EXPECT_EQ(Prefs::GetInt("trx_winstreak_highest_streak"), 9);
    EXPECT_EQ(Prefs::GetInt("trx_winstreak_times_reset"), 2);
    EXPECT_EQ(Prefs::GetInt("trx_winstreak_current_level_completed"), 1);
    EXPECT_EQ(Prefs::GetInt("trx_winstreak_has_appeared"), 1);
    Prefs::SetInt("trx_winstreak_has_appeared", 2);
    EXPECT_FALSE(WinStreakData::HasAppeared()) << "only 1 reads as true";
}

TEST_F(WinStreakDataTest, DatesAreUnixSecondsReadAsLocalWallClockTime) {
    wallClock().SetUtcOffsetSeconds(2 * 3600);
    // Second 0 at two hours east of UTC reads as 02:00 local time. Writing that value back must
    // take the offset off again, or each load and save would shift the date by two hours.
    Prefs::SetString("trx_winstreak_last_update_time", "0");
    EXPECT_EQ(WinStreakData::LastUpdateTime(), DateTime(1970, 1, 1, 2, 0, 0));
    WinStreakData::SetLastUpdateTime(WinStreakData::LastUpdateTime());
    EXPECT_EQ(Prefs::GetString("trx_winstreak_last_update_time"), "0");

    wallClock().SetUtcOffsetSeconds(0);
    // Negative seconds are valid: -60 is one minute before the epoch, not a marker for "never".
    Prefs::SetString("trx_winstreak_last_update_time", "-60");
    EXPECT_EQ(WinStreakData::LastUpdateTime(), DateTime(1969, 12, 31, 23, 59, 0));
}

TEST_F(WinStreakDataTest, UnreadableOrOutOfRangeDateTextsReadAsNever) {
    // The texts cover an empty value, no number, trailing characters, numbers that parse but lie
    // outside the calendar on either side, and the largest signed 64-bit value.
    for (const char* text : {"", "soon", "12x", "99999999999999", "-99999999999999", "9223372036854775807"}) {
        Prefs::SetString("trx_winstreak_last_update_time", text);
        EXPECT_EQ(WinStreakData::LastUpdateTime(), DateTime::MinValue()) << "'" << text << "'";
    }
    EXPECT_TRUE(log.Contains("outside the calendar; read as never"));
}

TEST_F(WinStreakDataTest, ResetClearsEverythingButTheInLevelFlagInEveryZone) {
    WinStreakData::SetCurrentStreak(5);
    WinStreakData::SetClaimedMilestones("0,1");
    WinStreakData::SetLastUpdateTime(DateTime(2026, 5, 1, 10, 0, 0));
    WinStreakData::SetIsCurrentLevelCompleted(true);
    WinStreakData::ResetAllData();
    // The default "x" tells a stored empty text from a missing key. Reset writes an empty text and
    // no number, so no offset can turn "never" into some date near it.
    EXPECT_EQ(Prefs::GetString("trx_winstreak_last_update_time", "x"), "");
    for (int hours : {-11, 0, 5, 14}) {
        wallClock().SetUtcOffsetSeconds(hours * 3600);
        EXPECT_EQ(WinStreakData::LastUpdateTime(), DateTime::MinValue()) << hours;
    }
    EXPECT_EQ(WinStreakData::CurrentStreak(), 0);
    EXPECT_EQ(WinStreakData::ClaimedMilestones(), "");
    EXPECT_TRUE(WinStreakData::IsCurrentLevelCompleted());
}

TEST_F(WinStreakDataTest, ClaimedMilestonesAreNumbersJoinedByCommas) {
    WinStreakData::SetMilestoneClaimed(1);
    // Claiming the same index twice must not write it twice, hence "1,3" and not "1,1,3".
    WinStreakData::SetMilestoneClaimed(1);
    WinStreakData::SetMilestoneClaimed(3);
    EXPECT_EQ(WinStreakData::ClaimedMilestones(), "1,3");
    // Parts are compared as whole numbers: a plain text search would find 1 inside "13".
    WinStreakData::SetClaimedMilestones("13");
    EXPECT_FALSE(WinStreakData::IsMilestoneClaimed(1));
    EXPECT_TRUE(WinStreakData::IsMilestoneClaimed(13));
    WinStreakData::SetClaimedMilestones("x,,2");
    EXPECT_TRUE(WinStreakData::IsMilestoneClaimed(2)) << "parts that are no number are skipped";
    EXPECT_FALSE(WinStreakData::IsMilestoneClaimed(0));
}

TEST_F(WinStreakDataTest, MilestoneIndexesFollowTheSavedStreak) {
    const std::vector<int> levels = {3, 5, 7, 10};
    WinStreakData::SetCurrentStreak(7);
    // A level equal to the streak counts as reached: 7 matches index 2, and the next one is index
    // 3, level 10.
    EXPECT_EQ(WinStreakData::GetCurrentMilestoneIndex(levels), 2);
    EXPECT_EQ(WinStreakData::GetNextMilestoneIndex(levels), 3);
    WinStreakData::SetClaimedMilestones("0");
    // Indexes 0, 1 and 2 are reached at streak 7; taking out the claimed 0 leaves 1 and 2.
    EXPECT_EQ(WinStreakData::GetUnclaimedMilestones(levels), (std::vector<int>{1, 2}));
    WinStreakData::SetCurrentStreak(12);
    // -1 means there is no such milestone: none is left above 12, and below, none is reached at 2
    // or in an empty list.
    EXPECT_EQ(WinStreakData::GetNextMilestoneIndex(levels), -1);
    WinStreakData::SetCurrentStreak(2);
    EXPECT_EQ(WinStreakData::GetCurrentMilestoneIndex(levels), -1);
    EXPECT_EQ(WinStreakData::GetCurrentMilestoneIndex({}), -1);
    EXPECT_TRUE(WinStreakData::GetUnclaimedMilestones({}).empty());
}

} // namespace
