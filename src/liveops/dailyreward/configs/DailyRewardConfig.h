#pragma once
// The daily reward's settings assets (assets/LiveOps/DailyRewardConfig.json and
// MilestoneRewardConfig.json): the reward days, the counting mode, the weekly cycle and the reset
// time, and the milestone rewards by day threshold. DailyRewardConfig also maps a 1-based day number
// onto the configured days and the cycle.

#include "liveops/dailyreward/DailyRewardDay.h"
#include "liveops/items/TRXItemConfig.h"

#include <memory>
#include <vector>

namespace engine {
class Registry;
}

namespace RerozEvavLiveOps::DailyReward::Configs {

using Models::DailyRewardDay;
using Models::Picture;
using Models::TRXItemConfig;

enum class DailyRewardCountingType { ConsecutiveLogins = 0, ResetOnSkip = 1, AllowSkipWithRecovery = 2 };
enum class DailyRewardDisplayMode { CurrentAndPrevious = 0, ShowAllDays = 1 };
// Carried by the asset; no rule reads it.
enum class WeeklyCycleBehavior { RestartFromDay1 = 0, ContinueProgression = 1, StopAtLastDay = 2 };

class MilestoneReward {
public:
    int dayThreshold = 8;
    std::vector<TRXItemConfig> rewards{TRXItemConfig()};
    bool useCustomSkin = false;
    Picture customSkinSprite;
    bool useCustomClaimedSprite = false;
    Picture customClaimedSprite;

    MilestoneReward() = default;
    MilestoneReward(int threshold, const TRXItemConfig& item) : dayThreshold(threshold), rewards{item} {}
    MilestoneReward(int threshold, std::vector<TRXItemConfig> list);

    const TRXItemConfig* Reward() const { return rewards.empty() ? nullptr : &rewards.front(); }
    void SetReward(const TRXItemConfig& item);
    Picture GetDisplaySprite(bool isClaimed = false) const;
    // At least one valid item.
    bool HasRewards() const;
    // The first valid item.
    const TRXItemConfig* GetPrimaryReward() const;
    int GetRewardCount() const { return static_cast<int>(rewards.size()); }
    void AddReward(const TRXItemConfig& reward) { rewards.push_back(reward); }
    void RemoveReward(int index);
    void ClearRewards() { rewards.clear(); }

    static void Register(engine::Registry& r);
};

class MilestoneRewardConfig {
public:
    // Ascending thresholds.
    std::vector<MilestoneReward> milestoneRewards;

    const std::vector<MilestoneReward>& MilestoneRewards() const { return milestoneRewards; }
    const MilestoneReward* GetMilestoneReward(int dayCount) const;
    std::vector<MilestoneReward> GetAvailableMilestones(int currentDayCount) const;
    const MilestoneReward* GetNextMilestone(int currentDayCount) const;
    bool HasMilestoneAt(int dayCount) const { return GetMilestoneReward(dayCount) != nullptr; }
    void AddMilestone(const MilestoneReward& milestone);
    void SortMilestones();
    void RemoveMilestone(int index);
    // The highest threshold; 0 without milestones.
    int LastThreshold() const { return milestoneRewards.empty() ? 0 : milestoneRewards.back().dayThreshold; }
    // The editor's fill of an empty list (8, 15, 22, 28), then the sort.
    void Validate();

    static void Register(engine::Registry& r);
};

class DailyRewardConfig {
public:
    std::vector<DailyRewardDay> dailyRewards;
    DailyRewardCountingType countingType = DailyRewardCountingType::ConsecutiveLogins;
    DailyRewardDisplayMode displayMode = DailyRewardDisplayMode::ShowAllDays;
    int minimumLevelToShow = 1;
    bool enableRecoveryWithAds = true;
    bool enableWeeklyCycle = true;
    int cycleDayCount = 7;
    WeeklyCycleBehavior cycleBehavior = WeeklyCycleBehavior::RestartFromDay1;
    bool resetStreakOnNewCycle = false;
    int resetHour = 0;
    int resetMinute = 0;
    std::shared_ptr<const MilestoneRewardConfig> milestoneRewardConfig;

    // The configured day of a day number; null outside the list.
    const DailyRewardDay* GetDailyReward(int dayIndex) const;
    int GetCycleDayIndex(int streakDay) const;
    int GetCycleNumber(int streakDay) const;
    int GetDayInCycle(int streakDay) const;
    bool IsNewCycle(int streakDay) const;
    int GetTotalDays() const { return static_cast<int>(dailyRewards.size()); }
    int GetEffectiveTotalDays() const { return WeeklyOn() ? cycleDayCount : GetTotalDays(); }
    std::vector<TRXItemConfig> GetDailyRewards(int dayIndex) const;
    const TRXItemConfig* GetDailyItem(int dayIndex) const;
    void AddDay(const DailyRewardDay& day) { dailyRewards.push_back(day); }
    void AddDay(const TRXItemConfig& reward);
    void AddDay(const std::vector<TRXItemConfig>& rewards);
    bool RemoveDay(int dayIndex);
    std::vector<TRXItemConfig> GetAllRewards() const;
    bool HasMultipleRewardsPerDay() const { return GetMaxRewardsPerDay() > 1; }
    int GetMaxRewardsPerDay() const;
    // The editor's fill and clamps: at least 7 days (or the cycle's), the cycle within the days,
    // the reset time within the day.
    void Validate();

    static void Register(engine::Registry& r);

private:
    bool WeeklyOn() const { return enableWeeklyCycle && cycleDayCount > 0; }
};

void RegisterDailyRewardEnums(engine::Registry& r);

} // namespace RerozEvavLiveOps::DailyReward::Configs
