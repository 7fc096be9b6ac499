/*
 * Drives the daily reward flow in a test world and checks what the analytics service recorded:
 * event names, their parameters in order, user properties, and the running counters kept in Prefs.
 * The tests save a past state, start the app or claim, and then read the records back. Recording
 * is asynchronous from the tests' point of view, so the reading helpers settle the service first.
 * Records pile up over app restarts within a test until the service is configured again.
 */
#include "DailyRewardWorld.h"

#include "foundation/analytics/FirebaseManager.h"
#include "liveops/dailyreward/analytics/DailyRewardAnalytics.h"
#include "sdk/analytics/AnalyticsClient.h"
#include "sdk/analytics/AnalyticsService.h"
#include "sdk/analytics/AnalyticsServiceFixture.h"

#include <string>
#include <vector>

using engine::DateTime;
using engine::Prefs;
using RerozevavFoundation::Firebase::FirebaseManager;
using RerozEvavLiveOps::DailyReward::Analytics::DailyRewardAnalytics;
using Parameters = std::vector<sdk::AnalyticsParameter>;
using Strings = std::vector<std::string>;

namespace {

// Connects the analytics service and FirebaseManager to the daily reward world, and offers two
// views of the records: one ordered journal of events and properties, and full events filtered by
// name.
class DailyRewardAnalyticsTest : public DailyRewardWorld {
protected:
    // FirebaseManager is reset before the service is configured and then initialized, so it starts
    // without state from an earlier test. The analytics object is fetched last but still before a
    // test starts the app, because some reports are raised during the daily manager's Initialize.
    void SetUp() override {
        DailyRewardWorld::SetUp();
        FirebaseManager::ResetForTests();
        sdk::AnalyticsService::Get().Configure(dataDir, {});
        FirebaseManager::Instance().Initialize(false);
        SettleAnalyticsService();
        DailyRewardAnalytics::Instance();
    }
    void TearDown() override {
        FirebaseManager::ResetForTests();
        DailyRewardWorld::TearDown();
    }
    // "event <name>" and "property <name>=<value>" in the order the service took them.
    Strings Journal() {
        SettleAnalyticsService();
        Strings lines;
        // Records of other types are skipped, so the journal shows just the relative order of
        // events and properties.
        for (const auto& record : sdk::AnalyticsService::Get().Analytics().Records()) {
            if (record["type"] == "event")
                lines.push_back("event " + record["name"].get<std::string>());
            else if (record["type"] == "user_property")
                lines.push_back("property " + record["name"].get<std::string>() + "=" +
                                record["value"].get<std::string>());
        }
        return lines;
    }
    // Returns copies in recorded order. The list covers the whole test so far, not only what the
    // last action added.
    std::vector<sdk::RecordedEvent> Events(const std::string& name) {
        SettleAnalyticsService();
        std::vector<sdk::RecordedEvent> found;
        for (const auto& e : sdk::AnalyticsService::Get().Analytics().Events())
            if (e.name == name) found.push_back(e);
        return found;
    }
};

// The saved streak of 4 with a date of 1 March becomes day 5 on 2 March. Its two rewards give two
// events, both sent before the login counter goes up, hence total_login_days 0 here and 1 on the
// following day.
TEST_F(DailyRewardAnalyticsTest, EachGrantedItemOfADayIsOneClaimEventAndTheCountersAccumulate) {
    Saved(4, 4, DateTime(2026, 3, 1, 20, 0, 0));
    StartApp(); // day 5: 300 coins and 10 gems
    std::vector<TRXItemConfig> granted;
    ASSERT_TRUE(daily->TryClaimAllDailyRewards(granted));
    auto claims = Events("daily_reward_claim");
    ASSERT_EQ(claims.size(), 2u);
    EXPECT_EQ(claims[0].parameters, (Parameters{{"day_number", 5},
                                                {"item_id", "coins"},
                                                {"item_amount", 300},
                                                {"streak_length", 5},
                                                {"is_first_claim", "True"},
                                                {"total_login_days", 0},
                                                {"last_claim_date", "2026-03-02"},
                                                {"player_level", 1}}));
    EXPECT_EQ(claims[1].parameters[1], sdk::AnalyticsParameter("item_id", "gem"));
    // Total claims counts granted items, not days: two after the first day and four after the
    // second.
    EXPECT_EQ(Prefs::GetInt("trx_daily_reward_total_claims", -1), 2);
    EXPECT_EQ(Prefs::GetInt("trx_daily_reward_max_streak", -1), 5);
    // The service takes property names of at most 24 characters: of the five only the max streak fits.
    EXPECT_EQ(Journal(), (Strings{"event daily_reward_claim", "property daily_reward_max_streak=5",
                                  "event daily_reward_claim"}));
    // This name has 25 characters, one over the limit, so it appears in the log and not in the
    // journal; daily_reward_max_streak has 23. That property is listed once because the second
    // item does not raise the maximum.
    EXPECT_TRUE(log.Contains("user property \"daily_reward_total_claims\" "));

    SetLocalTime(DateTime(2026, 3, 3, 9, 0, 0));
    StartApp(); // day 6: 2 hammers and 60 s
    ASSERT_TRUE(daily->TryClaimAllDailyRewards(granted));
    claims = Events("daily_reward_claim");
    // The first two entries are still the claims of day 5, so the new ones start at index 2.
    ASSERT_EQ(claims.size(), 4u);
    EXPECT_EQ(claims[2].parameters[4], sdk::AnalyticsParameter("is_first_claim", "False"));
    EXPECT_EQ(claims[2].parameters[5], sdk::AnalyticsParameter("total_login_days", 1));
    EXPECT_EQ(Prefs::GetInt("trx_daily_reward_total_claims", -1), 4);
    EXPECT_EQ(Prefs::GetInt("trx_daily_reward_max_streak", -1), 6);
}

// Covers a first launch and a streak of 6 lost after a gap of five days. The parameters describe
// the state after processing, so both rounds report streak 1 and the current date.
TEST_F(DailyRewardAnalyticsTest, ARestartedStreakReportsOneBreakAtDayOne) {
    for (const bool firstEver : {true, false}) {
        DailyRewardData::ResetAllData();
        if (!firstEver) Saved(6, 6, DateTime(2026, 2, 25, 20, 0, 0));
        // Configuring the service again drops the first round's event; otherwise the second round
        // would find two.
        sdk::AnalyticsService::Get().Configure(dataDir, {});
        FirebaseManager::ResetForTests();
        FirebaseManager::Instance().Initialize(false);
        SettleAnalyticsService();
        StartApp();
        auto broken = Events("daily_reward_streak_broken");
        ASSERT_EQ(broken.size(), 1u) << firstEver;
        EXPECT_EQ(broken[0].parameters, (Parameters{{"streak_length", 1},
                                                    {"days_skipped", 0},
                                                    {"total_login_days", 0},
                                                    {"last_claim_date", "2026-03-02"},
                                                    {"player_level", 1}}))
            << firstEver;
    }
}

TEST_F(DailyRewardAnalyticsTest, AnOfferedRecoveryIsReportedAsASkipOfTheHeldDay) {
    Saved(4, 4, DateTime(2026, 2, 28, 20, 0, 0));
    // The counting mode must be set before Initialize, which processes the day at once. From 28
    // February to 2 March one day is missed, so the streak is held at 4 and offered for recovery.
    NewManager();
    Configure([](DailyRewardConfig& c) { c.countingType = CountingType::AllowSkipWithRecovery; });
    daily->Initialize();
    auto skips = Events("daily_reward_skip");
    ASSERT_EQ(skips.size(), 1u);
    EXPECT_EQ(
        skips[0].parameters,
        (Parameters{{"day_number", 4}, {"streak_length", 4}, {"total_login_days", 0}, {"player_level", 1}}));
    EXPECT_TRUE(Events("daily_reward_streak_broken").empty());
}

// Moving from streak 7 to 8 ends cycle 1, and from 14 to 15 ends cycle 2. The event takes its
// cycle numbers from the streak, while the count in Prefs grows by one per completed cycle.
TEST_F(DailyRewardAnalyticsTest, EveryCompletedCycleIsReportedAndCountedAcrossRestarts) {
    Saved(7, 7, DateTime(2026, 3, 1, 20, 0, 0));
    StartApp();
    auto cycles = Events("daily_reward_weekly_cycle_completed");
    ASSERT_EQ(cycles.size(), 1u);
    EXPECT_EQ(cycles[0].parameters, (Parameters{{"cycle_number", 1},
                                                {"new_cycle_number", 2},
                                                {"cycle_day_count", 7},
                                                {"streak_length", 8},
                                                {"total_login_days", 0},
                                                {"player_level", 1}}));
    EXPECT_EQ(Prefs::GetInt("trx_daily_reward_cycles_completed", -1), 1);
    Saved(14, 14, DateTime(2026, 3, 1, 20, 0, 0));
    StartApp();
    EXPECT_EQ(Events("daily_reward_weekly_cycle_completed").size(), 2u);
    EXPECT_EQ(Prefs::GetInt("trx_daily_reward_cycles_completed", -1), 2) << "accumulates";
}

TEST_F(DailyRewardAnalyticsTest, AMilestoneClaimNamesItsFirstGrantedItem) {
    // The streak is 21 but the milestone counter is 22, and it is the counter that makes the
    // milestone of day 22 claimable.
    Saved(21, 22, DateTime(2026, 3, 2, 9, 0, 0));
    std::vector<TRXItemConfig> granted;
    ASSERT_TRUE(daily->TryClaimAllMilestoneRewards(22, granted));
    auto milestones = Events("daily_reward_milestone_claim");
    ASSERT_EQ(milestones.size(), 1u);
    EXPECT_EQ(milestones[0].parameters, (Parameters{{"milestone_day", 22},
                                                    {"item_id", "coins"},
                                                    {"item_amount", 2000},
                                                    {"total_login_days", 0},
                                                    {"player_level", 1}}));
}

// The world's clock stands at 10:00 on 2 March, so 10:00 on 25 February is exactly five days ago
// and still counts; one second earlier does not.
TEST_F(DailyRewardAnalyticsTest, AnActiveClaimerClaimedInTheLastFiveDays) {
    EXPECT_FALSE(DailyRewardAnalytics::IsActiveClaimer()) << "never claimed";
    DailyRewardData::SetLastClaimDate(DateTime(2026, 2, 25, 10, 0, 0));
    EXPECT_TRUE(DailyRewardAnalytics::IsActiveClaimer());
    DailyRewardData::SetLastClaimDate(DateTime(2026, 2, 25, 9, 59, 59));
    EXPECT_FALSE(DailyRewardAnalytics::IsActiveClaimer());
}

} // namespace
