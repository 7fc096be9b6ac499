#pragma once
// Turns the daily reward's events into analytics events and user properties. A plain object made on
// the first Instance() request, which subscribes it to the manager's events for the life of the app;
// nothing in the layer requests it, so a host that wants these analytics requests it once. The
// counters behind the properties (total claims, cycles completed, max streak) are kept in the
// preferences store and accumulate across sessions.

#include "engine/system/DateTime.h"
#include "liveops/dailyreward/configs/DailyRewardConfig.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace RerozEvavLiveOps::DailyReward::Analytics {

class DailyRewardAnalytics {
public:
    static inline const char* EVENT_DAILY_REWARD_CLAIM = "daily_reward_claim";
    static inline const char* EVENT_DAILY_REWARD_STREAK_BROKEN = "daily_reward_streak_broken";
    static inline const char* EVENT_DAILY_REWARD_AD_WATCHED = "daily_reward_ad_watched";
    static inline const char* EVENT_DAILY_REWARD_MILESTONE_CLAIM = "daily_reward_milestone_claim";
    static inline const char* EVENT_DAILY_REWARD_RECOVERY_USED = "daily_reward_recovery_used";
    static inline const char* EVENT_DAILY_REWARD_SKIP = "daily_reward_skip";
    static inline const char* EVENT_DAILY_REWARD_WEEKLY_CYCLE_COMPLETED =
        "daily_reward_weekly_cycle_completed";
    static inline const char* PARAM_DAY_NUMBER = "day_number";
    static inline const char* PARAM_ITEM_ID = "item_id";
    static inline const char* PARAM_ITEM_AMOUNT = "item_amount";
    static inline const char* PARAM_STREAK_LENGTH = "streak_length";
    static inline const char* PARAM_DAYS_SKIPPED = "days_skipped";
    static inline const char* PARAM_MILESTONE_DAY = "milestone_day";
    static inline const char* PARAM_RECOVERY_TYPE = "recovery_type";
    static inline const char* PARAM_PLAYER_LEVEL = "player_level";
    static inline const char* PARAM_TOTAL_LOGIN_DAYS = "total_login_days";
    static inline const char* PARAM_LAST_CLAIM_DATE = "last_claim_date";
    static inline const char* PARAM_IS_FIRST_CLAIM = "is_first_claim";
    static inline const char* PARAM_CYCLE_NUMBER = "cycle_number";
    static inline const char* PARAM_CYCLE_DAY_COUNT = "cycle_day_count";
    static inline const char* PARAM_CURRENT_DAY_IN_CYCLE = "current_day_in_cycle";
    static inline const char* PARAM_AD_TYPE = "ad_type";
    static inline const char* PROP_MAX_STREAK = "daily_reward_max_streak";
    static inline const char* PROP_TOTAL_CLAIMS = "daily_reward_total_claims";
    static inline const char* PROP_TOTAL_MILESTONES = "daily_reward_total_milestones";
    static inline const char* PROP_LAST_CLAIM_DAY = "daily_reward_last_claim_day";
    static inline const char* PROP_IS_ACTIVE_CLAIMER = "daily_reward_is_active_claimer";
    static inline const char* PROP_CYCLES_COMPLETED = "daily_reward_cycles_completed";
    // Where the property counters are kept.
    static inline const char* PREF_TOTAL_CLAIMS = "trx_daily_reward_total_claims";
    static inline const char* PREF_CYCLES_COMPLETED = "trx_daily_reward_cycles_completed";
    static inline const char* PREF_MAX_STREAK = "trx_daily_reward_max_streak";

    static DailyRewardAnalytics& Instance();
    ~DailyRewardAnalytics();

    void TrackRewardClaim(const Models::TRXItemConfig& trxItem, int dayNumber, int streakLength,
                          bool isFirstClaim);
    void TrackStreakBroken(int brokenStreakLength, int daysSkipped);
    void TrackAdWatched(const std::string& adType, const std::string& rewardType);
    void TrackMilestoneClaim(const Configs::MilestoneReward& milestone);
    void TrackRecoveryUsed(const std::string& recoveryType);
    void TrackRewardSkip(int dayNumber, int streakLength);
    void TrackWeeklyCycleCompleted(int completedCycleNumber, int newCycleNumber, int cycleDayCount);
    void UpdateUserProperties(int currentStreak, int lastClaimDay);
    // A claim in the last five days.
    static bool IsActiveClaimer();
    static int GetPlayerLevel() { return 1; }

private:
    DailyRewardAnalytics();
    void OnRewardClaimed(const Models::TRXItemConfig& item);
    void OnMilestoneClaimed(const Configs::MilestoneReward& milestone);
    void OnStreakChanged(int newStreak);
    void OnRecoveryStatusChanged(bool isAvailable);
    void OnWeeklyCycleCompleted(int completedCycleNumber, int newCycleNumber);
    static std::string LastClaimDateText();

    static std::unique_ptr<DailyRewardAnalytics> _instance;
    std::vector<uint64_t> _subscriptions;
};

} // namespace RerozEvavLiveOps::DailyReward::Analytics
