/*
 * Declares an ordered parameter list, the record that pairs it with an event name, and the static
 * builders for the win-streak events. Most builders fill the list from plain arguments, while
 * TrackCustomEvent and TrackEvent take one the caller has filled. The returned record owns its
 * name and values, so it outlives the arguments. A reader gets at the values through Find or Items
 * and must then ask the variant for the type that the builder stored.
 */
#pragma once
// Turns win-streak happenings into analytics records (an event name and parameters in order). The
// records end in LogAnalyticsEvent, which formats them and drops the text: nothing is sent, logged
// or stored. The builders return the record so that a host could forward it.

#include "engine/system/DateTime.h"

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace RerozEvavLiveOps::WinStreak::Analytics {

using AnalyticsValue = std::variant<int, float, bool, std::string, engine::DateTime>;
// Kept in insertion order; setting a name again replaces its value in place.
class AnalyticsParameters {
public:
    // Pass text as a std::string: under older variant rules a bare character pointer can turn into
    // a bool instead.
    void Set(const std::string& name, AnalyticsValue value);
    // The pointer leads into this object's list. Adding a new name may move the storage and leave
    // the pointer dangling, so use it before the next such Set.
    const AnalyticsValue* Find(const std::string& name) const;
    const std::vector<std::pair<std::string, AnalyticsValue>>& Items() const { return _items; }

private:
    // Names stay unique because Set is the only method that writes here.
    std::vector<std::pair<std::string, AnalyticsValue>> _items;
};

struct AnalyticsRecord {
    std::string eventName;
    AnalyticsParameters parameters;
};

class WinStreakAnalytics {
public:
    // TrackCustomEvent stores this under "category"; the other builders add no such key.
    static inline const char* CATEGORY = "WinStreak";
    static inline const char* EVENT_FIRST_APPEARANCE = "winstreak_first_appearance";
    static inline const char* EVENT_MILESTONE_REACHED = "winstreak_milestone_reached";
    static inline const char* EVENT_MILESTONE_REWARDS_CLAIMED = "winstreak_milestone_rewards_claimed";
    // The text doesn't follow from the constant's name: this one and EVENT_STREAK_LOST have no
    // second "streak" in it.
    static inline const char* EVENT_STREAK_INCREASED = "winstreak_increased";
    static inline const char* EVENT_STREAK_LOST = "winstreak_lost";
    static inline const char* EVENT_LEVEL_FAILED = "winstreak_level_failed";
    static inline const char* EVENT_APP_KILL_DURING_LEVEL = "winstreak_app_kill_during_level";
    static inline const char* EVENT_SKIP_LEVEL_WITH_AD = "winstreak_skip_level_with_ad";
    static inline const char* EVENT_RETENTION_MILESTONE = "winstreak_retention_milestone";

    static AnalyticsRecord TrackFirstAppearance(int levelIndex);
    static AnalyticsRecord TrackMilestoneReached(int milestoneLevel, const std::string& milestoneName);
    static AnalyticsRecord TrackMilestoneRewardsClaimed(int milestoneLevel, int rewardCount);
    static AnalyticsRecord TrackStreakIncreased(int newStreak, int levelIndex);
    static AnalyticsRecord TrackStreakLost(int lostStreak, const std::string& reason);
    static AnalyticsRecord TrackLevelFailed(int levelIndex, int currentStreak, bool usedRevive);
    static AnalyticsRecord TrackAppKillDuringLevel(int levelIndex, int currentStreak);
    static AnalyticsRecord TrackSkipLevelWithAd(int levelIndex, int currentStreak);
    static AnalyticsRecord TrackRetentionMilestone(int daysSinceInstall, bool hasActiveStreak,
                                                   int currentStreak);
    static AnalyticsRecord TrackDailyStats();
    static AnalyticsRecord TrackPreGamePopupShown(int levelIndex, int currentStreak);
    static AnalyticsRecord TrackPreGamePopupAction(const std::string& action, float timeSpent,
                                                   int levelIndex);
    static AnalyticsRecord TrackPreGameMilestoneInteraction(int milestoneLevel, bool isCompleted,
                                                            const std::string& interactionType);
    static AnalyticsRecord TrackCustomEvent(const std::string& eventName, AnalyticsParameters parameters);
    static AnalyticsRecord TrackEvent(const std::string& eventName, AnalyticsParameters parameters);

    static std::string GetRetentionMilestone(int daysSinceInstall);
    static int GetDailyActiveUsers() { return 0; }
    static int GetPlayersWithActiveStreak() { return 0; }
    static int GetMilestoneReachedToday(int) { return 0; }
    static float GetAverageStreakLength() { return 0.0f; }
    // Empty, as are the two methods below: tracking needs no setup call, and switching analytics
    // off here doesn't stop the Track methods from building records.
    static void Initialize(bool, const std::string&) {}
    static void SetAnalyticsEnabled(bool) {}
    static void QueueAnalyticsEvent(const std::string&, const AnalyticsParameters&) {}
    // A new random GUID in its 36-character hyphenated form.
    static std::string GetSessionId();

    // "Event: name" then "\n  key: value" per parameter.
    static std::string FormatAnalyticsEvent(const std::string& eventName,
                                            const AnalyticsParameters& parameters);
    static void LogAnalyticsEvent(const std::string& eventName, const AnalyticsParameters& parameters);

private:
    // The shared last step of the Track methods. It takes the list by value so that a builder can
    // move its own in and no entries are copied.
    static AnalyticsRecord Finish(const std::string& eventName, AnalyticsParameters parameters);
    static std::string Timestamp();
};

} // namespace RerozEvavLiveOps::WinStreak::Analytics
