/*
 * Gives the daily reward code typed, static access to its saved progress, with a getter and setter
 * pair for each key and a few helpers on top. No object is needed and no state is held, so
 * separate callers share their data through the store alone.
 */
#pragma once
// Every saved value of the daily reward, read from and written to the preferences store at once
// (no cache). The last claim date is never (the minimum date) until the first claim.

#include "engine/system/DateTime.h"

#include <string>

namespace RerozEvavLiveOps::Models {

class DailyRewardData {
public:
    // The texts below are the names under which values are already saved: changing one makes
    // existing progress read as its default.
    static inline const char* PREF_DAILY_REWARD_CURRENT_STREAK = "trx_daily_reward_current_streak";
    static inline const char* PREF_DAILY_REWARD_LAST_CLAIM_DATE = "trx_daily_reward_last_claim_date";
    static inline const char* PREF_DAILY_REWARD_TOTAL_LOGIN_DAYS = "trx_daily_reward_total_login_days";
    static inline const char* PREF_DAILY_REWARD_CLAIMED_TODAY = "trx_daily_reward_claimed_today";
    static inline const char* PREF_DAILY_REWARD_RECOVERY_AVAILABLE = "trx_daily_reward_recovery_available";
    static inline const char* PREF_DAILY_REWARD_MILESTONE_PROGRESS = "trx_daily_reward_milestone_progress";
    static inline const char* PREF_DAILY_REWARD_CLAIMED_MILESTONES = "trx_daily_reward_claimed_milestones";

    static int CurrentStreak();
    static void SetCurrentStreak(int value);
    static engine::DateTime LastClaimDate();
    static void SetLastClaimDate(const engine::DateTime& value);
    static int TotalLoginDays();
    static void SetTotalLoginDays(int value);
    // Holds the last flag written, whatever the date; pair it with LastClaimDate to know whether
    // the claim was made today.
    static bool ClaimedToday();
    static void SetClaimedToday(bool value);
    static bool RecoveryAvailable();
    static void SetRecoveryAvailable(bool value);
    // Compared with a milestone's day threshold: the milestone counts as reached once the progress
    // is equal or higher.
    static int MilestoneProgress();
    static void SetMilestoneProgress(int value);
    // Day thresholds joined by commas, such as "7,14"; SetMilestoneClaimed extends the list
    // without adding duplicates.
    static std::string ClaimedMilestones();
    static void SetClaimedMilestones(const std::string& value);

    static bool GetBool(const std::string& key);
    static void SetBool(const std::string& key, bool value);
    static engine::DateTime GetDateTime(const std::string& key, const engine::DateTime& defaultValue);
    static void SetDateTime(const std::string& key, const engine::DateTime& value);

    static bool IsMilestoneClaimed(int milestoneDay);
    static void SetMilestoneClaimed(int milestoneDay);
    static void ResetAllData();
};

} // namespace RerozEvavLiveOps::Models
