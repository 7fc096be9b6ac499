/*
 * Checks the win-streak analytics builders by looking at the records they return rather than at
 * anything sent. Each Track call yields a record with an event name and ordered parameters; Names
 * flattens the parameter names in their stored order and Text reads one string value, and the
 * tests compare both with literals. The world's wall clock supplies the timestamps, so it has to
 * be set before a record is built.
 */
#include "support/TestWorld.h"

#include "engine/prefs/Prefs.h"
#include "liveops/winstreak/WinStreakAnalytics.h"

#include <string>
#include <vector>

using namespace RerozEvavLiveOps::WinStreak::Analytics;

namespace {

class WinStreakAnalyticsTest : public TestWorld {
protected:
    static std::vector<std::string> Names(const AnalyticsRecord& record) {
        std::vector<std::string> names;
        for (const auto& [name, value] : record.parameters.Items())
            names.push_back(name);
        return names;
    }
    static std::string Text(const AnalyticsRecord& record, const std::string& name) {
        const AnalyticsValue* v = record.parameters.Find(name);
        return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : "<none>";
    }
};

TEST_F(WinStreakAnalyticsTest, BuildersNameTheirEventsAndParametersInOrder) {
    // The clock comes first because the records are built inside the table's initializer and carry
    // their timestamp text from then on. Midnight UTC plus 3600 seconds gives the expected
    // 01:00:00.
    wallClock().SetUtcOffsetSeconds(3600);
    wallClock().SetNowUnixSeconds(1767225600); // 2026-01-01 00:00:00 UTC
    const struct {
        AnalyticsRecord record;
        const char* event;
        std::vector<std::string> names;
    } cases[] = {
        {WinStreakAnalytics::TrackFirstAppearance(4), "winstreak_first_appearance", {"level", "timestamp"}},
        {WinStreakAnalytics::TrackMilestoneReached(5, "Gold_repeat"),
         "winstreak_milestone_reached",
         {"milestone_level", "milestone_name", "timestamp", "player_session_id"}},
        {WinStreakAnalytics::TrackMilestoneRewardsClaimed(5, 2),
         "winstreak_milestone_rewards_claimed",
         {"milestone_level", "reward_count", "timestamp"}},
        {WinStreakAnalytics::TrackStreakIncreased(3, 12),
         "winstreak_increased",
         {"new_streak", "level_index", "timestamp"}},
        {WinStreakAnalytics::TrackStreakLost(6, "level_failed"),
         "winstreak_lost",
         {"lost_streak", "reason", "timestamp", "player_session_id"}},
        {WinStreakAnalytics::TrackLevelFailed(9, 2, true),
         "winstreak_level_failed",
         {"level_index", "current_streak", "used_revive", "timestamp"}},
        {WinStreakAnalytics::TrackAppKillDuringLevel(9, 2),
         "winstreak_app_kill_during_level",
         {"level_index", "current_streak", "timestamp"}},
        {WinStreakAnalytics::TrackSkipLevelWithAd(9, 2),
         "winstreak_skip_level_with_ad",
         {"level_index", "current_streak", "timestamp"}},
        {WinStreakAnalytics::TrackRetentionMilestone(7, true, 3),
         "winstreak_retention_milestone",
         {"days_since_install", "has_active_streak", "current_streak", "retention_milestone", "timestamp"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.record.eventName, c.event);
        EXPECT_EQ(Names(c.record), c.names) << c.event;
        EXPECT_EQ(Text(c.record, "timestamp"), "2026-01-01 01:00:00") << c.event << ": local time";
    }
}

TEST_F(WinStreakAnalyticsTest, EveryRecordGetsAFreshSessionIdAndRetentionReadsDN) {
    const auto first = WinStreakAnalytics::TrackStreakLost(3, "app_kill");
    const auto second = WinStreakAnalytics::TrackStreakLost(3, "app_kill");
    const std::string a = Text(first, "player_session_id");
    EXPECT_EQ(a.size(), 36u);
    EXPECT_EQ(a[8], '-');
    // In the 36-character UUID layout the groups are 8-4-4-4-12, so index 8 is the first dash and
    // index 14, after 8+1+4+1 characters, is the version digit, 4 for a random UUID.
    EXPECT_EQ(a[14], '4');
    EXPECT_NE(a, Text(second, "player_session_id"));
    EXPECT_EQ(WinStreakAnalytics::GetRetentionMilestone(14), "D14");
    EXPECT_EQ(WinStreakAnalytics::GetRetentionMilestone(0), "D0");
    EXPECT_EQ(WinStreakAnalytics::GetRetentionMilestone(30), "D30");
}

TEST_F(WinStreakAnalyticsTest, ACustomEventIsPrefixedAndTakesTheCategory) {
    AnalyticsParameters p;
    // The caller's own category must lose: the record reads "WinStreak", yet it holds the name
    // just once and in its first place, ahead of x.
    p.Set("category", std::string("Other"));
    p.Set("x", 1);
    const auto record = WinStreakAnalytics::TrackCustomEvent("tap", p);
    EXPECT_EQ(record.eventName, "winstreak_custom_tap");
    EXPECT_EQ(Text(record, "category"), "WinStreak");
    EXPECT_EQ(Names(record), (std::vector<std::string>{"category", "x"}));
}

TEST_F(WinStreakAnalyticsTest, TheSinkFormatsAndStoresNothing) {
    AnalyticsParameters p;
    // One integer, one bool and one string cover the formatting of each kind: the bool prints as a
    // capitalised False, and the last line ends without a line break.
    p.Set("level_index", 3);
    p.Set("used_revive", false);
    p.Set("reason", std::string("level_failed"));
    EXPECT_EQ(WinStreakAnalytics::FormatAnalyticsEvent("winstreak_lost", p),
              "Event: winstreak_lost\n  level_index: 3\n  used_revive: False\n  reason: level_failed");
    // The returned records are dropped on purpose; what counts is that neither call leaves a
    // streak key in Prefs and that the failed-level event does not reach the log.
    WinStreakAnalytics::TrackLevelFailed(1, 1, false);
    WinStreakAnalytics::TrackDailyStats();
    EXPECT_FALSE(engine::Prefs::HasKey("trx_winstreak_current_streak"));
    EXPECT_FALSE(log.Contains("winstreak_level_failed"));
}

} // namespace
