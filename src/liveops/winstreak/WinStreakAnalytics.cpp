/*
 * Builds one analytics record per call. A Track method fills a local parameter list and hands it
 * to Finish, which runs the logging step and then moves the list into the returned record. The
 * order of the Set calls in a method is therefore the order of the keys in the record and in the
 * formatted text. No state is kept between calls, and the arguments are recorded without range
 * checks.
 */
#include "liveops/winstreak/WinStreakAnalytics.h"

#include "engine/system/Random.h"

#include <charconv>

namespace RerozEvavLiveOps::WinStreak::Analytics {

// The search for the name comes first, so a name occurs at most once. After setting "a", "b" and
// "a" again, the order is still a, b, and a holds the newer value.
void AnalyticsParameters::Set(const std::string& name, AnalyticsValue value) {
    for (auto& [key, v] : _items)
        if (key == name) {
            v = std::move(value);
            return;
        }
    _items.emplace_back(name, std::move(value));
}

// Names are compared exactly, case included. Null means that the name was never set, which differs
// from a set value of 0, false or an empty text.
const AnalyticsValue* AnalyticsParameters::Find(const std::string& name) const {
    for (const auto& [key, v] : _items)
        if (key == name) return &v;
    return nullptr;
}

// The clock is read while the record is being built, so the time is that of the Track call and
// callers pass in none of their own.
std::string WinStreakAnalytics::Timestamp() {
    return engine::DateTime::Now().ToString("yyyy-MM-dd HH:mm:ss");
}

// Draws 32 hex digits one by one and puts a hyphen before digits 8, 12, 16 and 20, counted from 0,
// which gives groups of 8, 4, 4, 4 and 12.
std::string WinStreakAnalytics::GetSessionId() {
    static const char* hex = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) id += '-';
        // The upper bound has to be exclusive: index 16 would pick the terminating zero of hex
        // instead of a digit.
        int digit = engine::Random::Range(0, 16);
        if (i == 12) digit = 4;                 // version 4
        // Keeps the two low bits of the draw and sets the two high ones to binary 10, so the digit
        // is 8, 9, a or b. A draw of 13 gives 8 + 1 = 9.
        if (i == 16) digit = 8 + (digit & 0x3); // the variant bits
        id += hex[digit];
    }
    return id;
}

AnalyticsRecord WinStreakAnalytics::Finish(const std::string& eventName, AnalyticsParameters parameters) {
    // Has to come before the move in the next statement, after which the parameters no longer hold
    // dependable contents.
    LogAnalyticsEvent(eventName, parameters);
    return AnalyticsRecord{eventName, std::move(parameters)};
}

AnalyticsRecord WinStreakAnalytics::TrackFirstAppearance(int levelIndex) {
    AnalyticsParameters p;
    // The key is "level" here, while the other events that carry a level index name it
    // "level_index"; code that reads both kinds has to look for both names.
    p.Set("level", levelIndex);
    p.Set("timestamp", Timestamp());
    return Finish(EVENT_FIRST_APPEARANCE, std::move(p));
}

AnalyticsRecord WinStreakAnalytics::TrackMilestoneReached(int milestoneLevel,
                                                          const std::string& milestoneName) {
    AnalyticsParameters p;
    p.Set("milestone_level", milestoneLevel);
    p.Set("milestone_name", milestoneName);
    p.Set("timestamp", Timestamp());
    p.Set("player_session_id", GetSessionId());
    return Finish(EVENT_MILESTONE_REACHED, std::move(p));
}

AnalyticsRecord WinStreakAnalytics::TrackMilestoneRewardsClaimed(int milestoneLevel, int rewardCount) {
    AnalyticsParameters p;
    p.Set("milestone_level", milestoneLevel);
    p.Set("reward_count", rewardCount);
    p.Set("timestamp", Timestamp());
    return Finish(EVENT_MILESTONE_REWARDS_CLAIMED, std::move(p));
}

// Both numbers come from the caller. The saved streak is neither read nor changed here, so the
// caller decides whether to update it before or after tracking.
AnalyticsRecord WinStreakAnalytics::TrackStreakIncreased(int newStreak, int levelIndex) {
    AnalyticsParameters p;
    p.Set("new_streak", newStreak);
    p.Set("level_index", levelIndex);
    p.Set("timestamp", Timestamp());
    return Finish(EVENT_STREAK_INCREASED, std::move(p));
}

AnalyticsRecord WinStreakAnalytics::TrackStreakLost(int lostStreak, const std::string& reason) {
    AnalyticsParameters p;
    p.Set("lost_streak", lostStreak);
    p.Set("reason", reason);
    p.Set("timestamp", Timestamp());
    p.Set("player_session_id", GetSessionId());
    return Finish(EVENT_STREAK_LOST, std::move(p));
}

AnalyticsRecord WinStreakAnalytics::TrackLevelFailed(int levelIndex, int currentStreak, bool usedRevive) {
    AnalyticsParameters p;
    p.Set("level_index", levelIndex);
    p.Set("current_streak", currentStreak);
    // Stays a bool in the variant, so it is formatted as True or False and not as 1 or 0.
    p.Set("used_revive", usedRevive);
    p.Set("timestamp", Timestamp());
    return Finish(EVENT_LEVEL_FAILED, std::move(p));
}

// Has the same keys as TrackSkipLevelWithAd, so the event name alone tells the two records apart.
AnalyticsRecord WinStreakAnalytics::TrackAppKillDuringLevel(int levelIndex, int currentStreak) {
    AnalyticsParameters p;
    p.Set("level_index", levelIndex);
    p.Set("current_streak", currentStreak);
    p.Set("timestamp", Timestamp());
    return Finish(EVENT_APP_KILL_DURING_LEVEL, std::move(p));
}

AnalyticsRecord WinStreakAnalytics::TrackSkipLevelWithAd(int levelIndex, int currentStreak) {
    AnalyticsParameters p;
    p.Set("level_index", levelIndex);
    p.Set("current_streak", currentStreak);
    p.Set("timestamp", Timestamp());
    return Finish(EVENT_SKIP_LEVEL_WITH_AD, std::move(p));
}

AnalyticsRecord WinStreakAnalytics::TrackRetentionMilestone(int daysSinceInstall, bool hasActiveStreak,
                                                            int currentStreak) {
    AnalyticsParameters p;
    p.Set("days_since_install", daysSinceInstall);
    p.Set("has_active_streak", hasActiveStreak);
    p.Set("current_streak", currentStreak);
    // Derived from the day count already in the record: 7 days add the text "D7" beside the number
    // 7.
    p.Set("retention_milestone", GetRetentionMilestone(daysSinceInstall));
    p.Set("timestamp", Timestamp());
    return Finish(EVENT_RETENTION_MILESTONE, std::move(p));
}

AnalyticsRecord WinStreakAnalytics::TrackDailyStats() {
    AnalyticsParameters p;
    // This record has a day without a time and no "timestamp" key, unlike those of the other
    // built-in events.
    p.Set("date", engine::DateTime::Now().ToString("yyyy-MM-dd"));
    p.Set("total_active_players", GetDailyActiveUsers());
    p.Set("players_with_streak", GetPlayersWithActiveStreak());
    p.Set("average_streak_length", GetAverageStreakLength());
    p.Set("milestone_1_reached_today", GetMilestoneReachedToday(1));
    p.Set("milestone_2_reached_today", GetMilestoneReachedToday(2));
    p.Set("milestone_3_reached_today", GetMilestoneReachedToday(3));
    return Finish("winstreak_daily_stats", std::move(p));
}

AnalyticsRecord WinStreakAnalytics::TrackPreGamePopupShown(int levelIndex, int currentStreak) {
    AnalyticsParameters p;
    p.Set("level_index", levelIndex);
    p.Set("current_streak", currentStreak);
    // Stored as a DateTime, not as text as in the events above. Code that reads the record must
    // ask for that alternative, and the formatter uses its default ToString. The two pre-game
    // events below do the same.
    p.Set("timestamp", engine::DateTime::Now());
    return Finish("winstreak_pregame_popup_shown", std::move(p));
}

AnalyticsRecord WinStreakAnalytics::TrackPreGamePopupAction(const std::string& action, float timeSpent,
                                                            int levelIndex) {
    AnalyticsParameters p;
    p.Set("action", action);
    p.Set("time_spent_seconds", timeSpent);
    p.Set("level_index", levelIndex);
    p.Set("timestamp", engine::DateTime::Now());
    return Finish("winstreak_pregame_popup_action", std::move(p));
}

AnalyticsRecord WinStreakAnalytics::TrackPreGameMilestoneInteraction(int milestoneLevel, bool isCompleted,
                                                                     const std::string& interactionType) {
    AnalyticsParameters p;
    p.Set("milestone_level", milestoneLevel);
    p.Set("is_completed", isCompleted);
    p.Set("interaction_type", interactionType);
    p.Set("timestamp", engine::DateTime::Now());
    return Finish("winstreak_pregame_milestone_interaction", std::move(p));
}

AnalyticsRecord WinStreakAnalytics::TrackCustomEvent(const std::string& eventName,
                                                     AnalyticsParameters parameters) {
    // Replaces a "category" the caller may have set, which then keeps its place in the order;
    // otherwise the category is added last. The list was passed by value, so a caller who handed
    // in a copy sees no change.
    parameters.Set("category", std::string(CATEGORY));
    // The prefix keeps custom names apart from the built-in ones: "shop" becomes
    // "winstreak_custom_shop".
    return Finish("winstreak_custom_" + eventName, std::move(parameters));
}

// Passes name and parameters on as they are, with neither the prefix nor the category of
// TrackCustomEvent.
AnalyticsRecord WinStreakAnalytics::TrackEvent(const std::string& eventName, AnalyticsParameters parameters) {
    return Finish(eventName, std::move(parameters));
}

// Each day count gets its own label with no rounding to set days: 0 gives "D0" and 8 gives "D8".
std::string WinStreakAnalytics::GetRetentionMilestone(int daysSinceInstall) {
    return "D" + std::to_string(daysSinceInstall);
}

std::string WinStreakAnalytics::FormatAnalyticsEvent(const std::string& eventName,
                                                     const AnalyticsParameters& parameters) {
    std::string text = "Event: " + eventName;
    for (const auto& [name, value] : parameters.Items()) {
        text += "\n  " + name + ": ";
        // Picks the text form at compile time for each type the variant can hold. A type added to
        // AnalyticsValue needs a branch here unless std::to_string accepts it.
        std::visit(
            [&text](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                // Text and bool need branches of their own: std::to_string takes no string and
                // would turn a bool into 1 or 0. Of the present types, just int reaches the last
                // branch.
                if constexpr (std::is_same_v<V, std::string>)
                    text += v;
                else if constexpr (std::is_same_v<V, bool>)
                    text += v ? "True" : "False";
                else if constexpr (std::is_same_v<V, engine::DateTime>)
                    text += v.ToString();
                else if constexpr (std::is_same_v<V, float>) {
                    // Writes the shortest text that reads back as the same float, whatever the
                    // locale: 2.5 gives "2.5", where std::to_string would give "2.500000".
                    char buffer[32];
                    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
                    // to_chars writes no terminating zero, so the end pointer marks the length. On
                    // an error the range is empty and nothing is appended.
                    text.append(buffer, ec == std::errc() ? end : buffer);
                } else
                    text += std::to_string(v);
            },
            value);
    }
    return text;
}

void WinStreakAnalytics::LogAnalyticsEvent(const std::string& eventName,
                                           const AnalyticsParameters& parameters) {
    // Built and dropped: these records go nowhere in this build.
    (void)FormatAnalyticsEvent(eventName, parameters);
}

} // namespace RerozEvavLiveOps::WinStreak::Analytics
