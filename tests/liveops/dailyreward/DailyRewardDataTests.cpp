/*
 * Checks how the daily reward state is stored in Prefs: the text and number formats, the defaults
 * of a fresh install, and how damaged values are read. The tests write through one side, the raw
 * key or the DailyRewardData accessor, and often read through the other, so a renamed key or a
 * changed format fails here.
 */
#include "support/TestWorld.h"

#include "engine/prefs/Prefs.h"
#include "liveops/dailyreward/DailyRewardData.h"

using engine::DateTime;
using engine::Prefs;
using RerozEvavLiveOps::Models::DailyRewardData;

namespace {

class DailyRewardDataTest : public TestWorld {};

TEST_F(DailyRewardDataTest, AFreshInstallHasNeverClaimed) {
    EXPECT_EQ(DailyRewardData::LastClaimDate(), DateTime::MinValue());
    EXPECT_EQ(DailyRewardData::CurrentStreak(), 0);
    EXPECT_FALSE(DailyRewardData::ClaimedToday());
    EXPECT_FALSE(DailyRewardData::RecoveryAvailable());
    EXPECT_EQ(DailyRewardData::ClaimedMilestones(), "");
}

// The stored second is 22:13:20 UTC, and the offset of two hours turns it into 00:13:20 on the
// next day. Writing back the value just read must give the same text, so the offset is not applied
// twice.
TEST_F(DailyRewardDataTest, TheLastClaimIsUnixSecondsReadOnTheLocalWallClock) {
    wallClock().SetUtcOffsetSeconds(2 * 3600);
    Prefs::SetString("trx_daily_reward_last_claim_date", "1767219200"); // 2025-12-31 22:13:20 UTC
    EXPECT_EQ(DailyRewardData::LastClaimDate(), DateTime(2026, 1, 1, 0, 13, 20));
    DailyRewardData::SetLastClaimDate(DailyRewardData::LastClaimDate());
    EXPECT_EQ(Prefs::GetString("trx_daily_reward_last_claim_date"), "1767219200");

    DailyRewardData::SetLastClaimDate(DateTime(2026, 1, 1, 0, 13, 20, 750));
    EXPECT_EQ(Prefs::GetString("trx_daily_reward_last_claim_date"), "1767219200")
        << "milliseconds are dropped";
    EXPECT_EQ(DailyRewardData::LastClaimDate(), DateTime(2026, 1, 1, 0, 13, 20));
}

// The long numbers are plain digits but lie far outside the years a DateTime can hold.
TEST_F(DailyRewardDataTest, UnreadableOrOutOfRangeTextsReadAsNeverClaimed) {
    for (const char* text : {"", "yesterday", "1e9", "99999999999999", "-99999999999999"}) {
        Prefs::SetString("trx_daily_reward_last_claim_date", text);
        EXPECT_EQ(DailyRewardData::LastClaimDate(), DateTime::MinValue()) << "'" << text << "'";
    }
}

TEST_F(DailyRewardDataTest, ResetClearsEveryKeyInEveryZone) {
    DailyRewardData::SetCurrentStreak(4);
    DailyRewardData::SetLastClaimDate(DateTime(2026, 3, 3, 9, 0, 0));
    DailyRewardData::SetTotalLoginDays(9);
    DailyRewardData::SetClaimedToday(true);
    DailyRewardData::SetRecoveryAvailable(true);
    DailyRewardData::SetMilestoneProgress(6);
    DailyRewardData::SetMilestoneClaimed(8);
    DailyRewardData::ResetAllData();
    // Never claimed must not behave like a timestamp, which would move with the zone's offset.
    for (int hours : {-8, 0, 3, 13}) {
        wallClock().SetUtcOffsetSeconds(hours * 3600);
        EXPECT_EQ(DailyRewardData::LastClaimDate(), DateTime::MinValue()) << hours;
    }
    // The defaults of -1 and "x" tell a key written by the reset from one that is absent.
    EXPECT_EQ(Prefs::GetInt("trx_daily_reward_current_streak", -1), 0);
    EXPECT_EQ(Prefs::GetInt("trx_daily_reward_total_login_days", -1), 0);
    EXPECT_EQ(Prefs::GetInt("trx_daily_reward_claimed_today", -1), 0);
    EXPECT_EQ(Prefs::GetInt("trx_daily_reward_recovery_available", -1), 0);
    EXPECT_EQ(Prefs::GetInt("trx_daily_reward_milestone_progress", -1), 0);
    EXPECT_EQ(Prefs::GetString("trx_daily_reward_claimed_milestones", "x"), "");
}

TEST_F(DailyRewardDataTest, FlagsAndClaimedMilestones) {
    // A stored 2 reads as false, so the flag is not a simple test for non-zero.
    Prefs::SetInt("trx_daily_reward_claimed_today", 2);
    EXPECT_FALSE(DailyRewardData::ClaimedToday());
    DailyRewardData::SetMilestoneClaimed(8);
    DailyRewardData::SetMilestoneClaimed(8);
    DailyRewardData::SetMilestoneClaimed(15);
    EXPECT_EQ(DailyRewardData::ClaimedMilestones(), "8,15");
    // Numbers are compared whole: neither 5 nor 1 may match inside "15".
    DailyRewardData::SetClaimedMilestones("15");
    EXPECT_FALSE(DailyRewardData::IsMilestoneClaimed(5));
    EXPECT_FALSE(DailyRewardData::IsMilestoneClaimed(1));
    EXPECT_TRUE(DailyRewardData::IsMilestoneClaimed(15));
}

} // namespace
