#pragma once
// Every saved value of the win streak, read from and written to the preferences store at once
// (no cache). Dates are saved as decimal Unix seconds; the minimum date means never.

#include "engine/system/DateTime.h"

#include <string>
#include <vector>

namespace RerozEvavLiveOps::WinStreak::Models {

class WinStreakData {
public:
    static inline const char* PREF_WINSTREAK_CURRENT_STREAK = "trx_winstreak_current_streak";
    static inline const char* PREF_WINSTREAK_HIGHEST_STREAK = "trx_winstreak_highest_streak";
    static inline const char* PREF_WINSTREAK_LAST_LEVEL_COMPLETED = "trx_winstreak_last_level_completed";
    static inline const char* PREF_WINSTREAK_CLAIMED_MILESTONES = "trx_winstreak_claimed_milestones";
    static inline const char* PREF_WINSTREAK_FIRST_APPEARANCE_LEVEL = "trx_winstreak_first_appearance_level";
    static inline const char* PREF_WINSTREAK_HAS_APPEARED = "trx_winstreak_has_appeared";
    static inline const char* PREF_WINSTREAK_LAST_UPDATE_TIME = "trx_winstreak_last_update_time";
    static inline const char* PREF_WINSTREAK_TOTAL_LEVELS_COMPLETED = "trx_winstreak_total_levels_completed";
    static inline const char* PREF_WINSTREAK_TIMES_RESET = "trx_winstreak_times_reset";
    static inline const char* PREF_WINSTREAK_CURRENT_LEVEL_COMPLETED =
        "trx_winstreak_current_level_completed";

    // Negative values are stored as 0.
    static int CurrentStreak();
    static void SetCurrentStreak(int value);
    static int HighestStreak();
    static void SetHighestStreak(int value);
    static int LastLevelCompleted();
    static void SetLastLevelCompleted(int value);
    static std::string ClaimedMilestones();
    static void SetClaimedMilestones(const std::string& value);
    static int FirstAppearanceLevel();
    static void SetFirstAppearanceLevel(int value);
    static bool HasAppeared();
    static void SetHasAppeared(bool value);
    static engine::DateTime LastUpdateTime();
    static void SetLastUpdateTime(const engine::DateTime& value);
    static int TotalLevelsCompleted();
    static void SetTotalLevelsCompleted(int value);
    static int TimesReset();
    static void SetTimesReset(int value);
    static bool IsCurrentLevelCompleted();
    static void SetIsCurrentLevelCompleted(bool value);

    // Saved as 1/0; true only for 1.
    static bool GetBool(const std::string& key);
    static void SetBool(const std::string& key, bool value);
    // Local wall-clock time; `defaultValue` for a missing or unreadable text, never (with an error
    // naming the key) for seconds outside the calendar.
    static engine::DateTime GetDateTime(const std::string& key, const engine::DateTime& defaultValue);
    // Local (or unspecified) values as local time, UTC ones as UTC; never is saved as the empty text.
    static void SetDateTime(const std::string& key, const engine::DateTime& value);

    static bool IsMilestoneClaimed(int milestoneIndex);
    static void SetMilestoneClaimed(int milestoneIndex);
    static int GetCurrentMilestoneIndex(const std::vector<int>& milestoneLevels);
    static int GetNextMilestoneIndex(const std::vector<int>& milestoneLevels);
    static std::vector<int> GetUnclaimedMilestones(const std::vector<int>& milestoneLevels);
    // Every value but the in-level flag; nothing is flushed.
    static void ResetAllData();
    static void SaveData();
};

} // namespace RerozEvavLiveOps::WinStreak::Models
