/*
 * Maps a running streak onto a configured reward day and cycle, and finds milestones by day count.
 * Streak days are 1-based while the list is 0-based, so the lookups subtract one and, with the
 * weekly cycle on, wrap by cycleDayCount. GetDailyRewards and GetDailyItem go through
 * GetDailyReward, which guards the list bounds. The search for the next milestone depends on
 * ascending thresholds, which AddMilestone and Validate restore by sorting. Nothing here knows
 * what the player has already claimed; the manager combines these answers with the saved progress.
 */
#include "liveops/dailyreward/configs/DailyRewardConfig.h"

#include "engine/core/Registry.h"
#include "engine/render/Sprite.h"

#include <algorithm>

namespace RerozEvavLiveOps::DailyReward::Configs {

MilestoneReward::MilestoneReward(int threshold, std::vector<TRXItemConfig> list)
    : dayThreshold(threshold), rewards(std::move(list)) {}

// Replaces only the first entry; further rewards in the list stay.
void MilestoneReward::SetReward(const TRXItemConfig& item) {
    if (rewards.empty())
        rewards.push_back(item);
    else
        rewards.front() = item;
}

// The claimed picture needs both its flag and a set picture, otherwise the choice falls through to
// the unclaimed look. The custom skin is returned even when it is null. The last resort is the
// avatar of the first entry, which need not be the valid item GetPrimaryReward picks.
Picture MilestoneReward::GetDisplaySprite(bool isClaimed) const {
    if (isClaimed && useCustomClaimedSprite && customClaimedSprite) return customClaimedSprite;
    if (useCustomSkin) return customSkinSprite;
    return rewards.empty() ? nullptr : rewards.front().Avatar();
}

bool MilestoneReward::HasRewards() const {
    return GetPrimaryReward() != nullptr;
}

// The pointer leads into the rewards list, so adding or removing entries can invalidate it.
const TRXItemConfig* MilestoneReward::GetPrimaryReward() const {
    for (const auto& reward : rewards)
        if (reward.IsValid()) return &reward;
    return nullptr;
}

void MilestoneReward::RemoveReward(int index) {
    if (index >= 0 && index < GetRewardCount()) rewards.erase(rewards.begin() + index);
}

void MilestoneReward::Register(engine::Registry& r) {
    ENGINE_RECORD(r, MilestoneReward)
        .Field("dayThreshold", &MilestoneReward::dayThreshold)
        .Field("rewards", &MilestoneReward::rewards)
        .Field("useCustomSkin", &MilestoneReward::useCustomSkin)
        .Field("customSkinSprite", &MilestoneReward::customSkinSprite)
        .Field("useCustomClaimedSprite", &MilestoneReward::useCustomClaimedSprite)
        .Field("customClaimedSprite", &MilestoneReward::customClaimedSprite);
}

const MilestoneReward* MilestoneRewardConfig::GetMilestoneReward(int dayCount) const {
    for (const auto& m : milestoneRewards)
        if (m.dayThreshold == dayCount) return &m;
    return nullptr;
}

// Returns copies of the milestones reached by day count alone, a threshold equal to the count
// included.
std::vector<MilestoneReward> MilestoneRewardConfig::GetAvailableMilestones(int currentDayCount) const {
    std::vector<MilestoneReward> result;
    for (const auto& m : milestoneRewards)
        if (m.dayThreshold <= currentDayCount) result.push_back(m);
    return result;
}

// Takes the first larger threshold, which is the nearest one only while the list is ascending.
// With 8, 15, 22 and 28, day 8 gives 15 and day 28 gives null.
const MilestoneReward* MilestoneRewardConfig::GetNextMilestone(int currentDayCount) const {
    for (const auto& m : milestoneRewards)
        if (m.dayThreshold > currentDayCount) return &m;
    return nullptr;
}

void MilestoneRewardConfig::AddMilestone(const MilestoneReward& milestone) {
    milestoneRewards.push_back(milestone);
    SortMilestones();
}

// The stable sort keeps milestones with equal thresholds in the order they were added, and
// GetMilestoneReward returns the first of them.
void MilestoneRewardConfig::SortMilestones() {
    std::stable_sort(
        milestoneRewards.begin(), milestoneRewards.end(),
        [](const MilestoneReward& a, const MilestoneReward& b) { return a.dayThreshold < b.dayThreshold; });
}

void MilestoneRewardConfig::RemoveMilestone(int index) {
    if (index >= 0 && index < static_cast<int>(milestoneRewards.size()))
        milestoneRewards.erase(milestoneRewards.begin() + index);
}

void MilestoneRewardConfig::Validate() {
    if (milestoneRewards.empty())
        for (int threshold : {8, 15, 22, 28})
            milestoneRewards.emplace_back(threshold, TRXItemConfig());
    SortMilestones();
}

void MilestoneRewardConfig::Register(engine::Registry& r) {
    ENGINE_RECORD(r, MilestoneRewardConfig)
        .Field("milestoneRewards", &MilestoneRewardConfig::milestoneRewards);
}

// Division and remainder truncate toward zero, as the day arithmetic expects: (0 - 1) % 7 is -1.
int DailyRewardConfig::GetCycleDayIndex(int streakDay) const {
    // With a 7-day cycle, day 9 gives (9 - 1) % 7 = 1, the second entry. Day 0 gives -1, which the
    // next line raises to 0. An empty list would end at -1, so GetDailyReward tests for that
    // before calling.
    int index = WeeklyOn() ? (streakDay - 1) % cycleDayCount : streakDay - 1;
    index = std::max(index, 0);
    return std::min(index, GetTotalDays() - 1);
}

const DailyRewardDay* DailyRewardConfig::GetDailyReward(int dayIndex) const {
    if (dailyRewards.empty()) return nullptr;
    // With the cycle on, day 8 of a 7-day cycle reads entry 0 again. With it off, days do not
    // wrap: day 0 or a day past the end gives null.
    const int entry = WeeklyOn() ? GetCycleDayIndex(dayIndex) : dayIndex - 1;
    if (entry < 0 || entry >= GetTotalDays()) return nullptr;
    return &dailyRewards[static_cast<size_t>(entry)];
}

// In a 7-day cycle, days 1 to 7 are cycle 1 and day 8 is cycle 2.
int DailyRewardConfig::GetCycleNumber(int streakDay) const {
    return WeeklyOn() ? (streakDay - 1) / cycleDayCount + 1 : 1;
}

// With a 7-day cycle, day 7 gives 7 and day 8 gives 1. Without the cycle, days past the end stay
// at the last configured day.
int DailyRewardConfig::GetDayInCycle(int streakDay) const {
    if (WeeklyOn()) return (streakDay - 1) % cycleDayCount + 1;
    if (streakDay <= 0) return 1;
    return std::min(streakDay, GetTotalDays());
}

// True on the first day of the second and later cycles, such as days 8 and 15 of a 7-day cycle.
// Day 1 also has remainder 0 but completes nothing, hence the last test.
bool DailyRewardConfig::IsNewCycle(int streakDay) const {
    return WeeklyOn() && (streakDay - 1) % cycleDayCount == 0 && streakDay > 1;
}

std::vector<TRXItemConfig> DailyRewardConfig::GetDailyRewards(int dayIndex) const {
    const DailyRewardDay* day = GetDailyReward(dayIndex);
    return day ? day->rewards : std::vector<TRXItemConfig>{};
}

const TRXItemConfig* DailyRewardConfig::GetDailyItem(int dayIndex) const {
    const DailyRewardDay* day = GetDailyReward(dayIndex);
    return day ? day->GetPrimaryReward() : nullptr;
}

void DailyRewardConfig::AddDay(const TRXItemConfig& reward) {
    dailyRewards.emplace_back(GetTotalDays() + 1, reward);
}

void DailyRewardConfig::AddDay(const std::vector<TRXItemConfig>& rewards) {
    dailyRewards.emplace_back(GetTotalDays() + 1, rewards);
}

// Takes a 0-based list position, unlike the 1-based day numbers of the lookups. Later entries move
// down one place.
bool DailyRewardConfig::RemoveDay(int dayIndex) {
    if (dayIndex < 0 || dayIndex >= GetTotalDays()) return false;
    dailyRewards.erase(dailyRewards.begin() + dayIndex);
    return true;
}

std::vector<TRXItemConfig> DailyRewardConfig::GetAllRewards() const {
    std::vector<TRXItemConfig> all;
    for (const auto& day : dailyRewards)
        all.insert(all.end(), day.rewards.begin(), day.rewards.end());
    return all;
}

int DailyRewardConfig::GetMaxRewardsPerDay() const {
    int most = 0;
    for (const auto& day : dailyRewards)
        most = std::max(most, day.GetRewardCount());
    return most;
}

void DailyRewardConfig::Validate() {
    // The days are filled before the cycle is clamped. A 10-day cycle with 3 configured days first
    // gets days 4 to 10 and stays at 10; clamping first would cut it to 3.
    const int minimumDays = enableWeeklyCycle ? std::max(7, cycleDayCount) : 7;
    while (GetTotalDays() < minimumDays)
        dailyRewards.emplace_back(GetTotalDays() + 1);
    if (enableWeeklyCycle) cycleDayCount = cycleDayCount <= 0 ? 1 : std::min(cycleDayCount, GetTotalDays());
    resetHour = std::clamp(resetHour, 0, 23);
    resetMinute = std::clamp(resetMinute, 0, 59);
}

void DailyRewardConfig::Register(engine::Registry& r) {
    ENGINE_RECORD(r, DailyRewardConfig)
        .Field("dailyRewards", &DailyRewardConfig::dailyRewards)
        .Field("countingType", &DailyRewardConfig::countingType)
        .Field("displayMode", &DailyRewardConfig::displayMode)
        .Field("minimumLevelToShow", &DailyRewardConfig::minimumLevelToShow)
        .Field("enableRecoveryWithAds", &DailyRewardConfig::enableRecoveryWithAds)
        .Field("enableWeeklyCycle", &DailyRewardConfig::enableWeeklyCycle)
        .Field("cycleDayCount", &DailyRewardConfig::cycleDayCount)
        .Field("cycleBehavior", &DailyRewardConfig::cycleBehavior)
        .Field("resetStreakOnNewCycle", &DailyRewardConfig::resetStreakOnNewCycle)
        .Field("resetHour", &DailyRewardConfig::resetHour)
        .Field("resetMinute", &DailyRewardConfig::resetMinute)
        .Field("milestoneRewardConfig", &DailyRewardConfig::milestoneRewardConfig);
}

void RegisterDailyRewardEnums(engine::Registry& r) {
    ENGINE_ENUM(r, DailyRewardCountingType, ConsecutiveLogins, ResetOnSkip, AllowSkipWithRecovery);
    ENGINE_ENUM(r, DailyRewardDisplayMode, CurrentAndPrevious, ShowAllDays);
    ENGINE_ENUM(r, WeeklyCycleBehavior, RestartFromDay1, ContinueProgression, StopAtLastDay);
}

} // namespace RerozEvavLiveOps::DailyReward::Configs
