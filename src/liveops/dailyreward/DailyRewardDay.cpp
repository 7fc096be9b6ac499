/*
 * Holds the rewards of one calendar day in two forms: the configured day, which can be checked and
 * repaired, and the runtime card data with its status flags. ToRuntimeData copies rewards and
 * picture settings from the first to the second, so later changes to a card leave the settings
 * alone. Both forms share the small list helpers at the top for removal, lookup and sums.
 */
#include "liveops/dailyreward/DailyRewardDay.h"

#include "engine/core/Registry.h"
#include "engine/render/Sprite.h"
#include "liveops/items/ItemRegistry.h"

#include <algorithm>

namespace RerozEvavLiveOps::Models {

namespace {
// Prefers the type id of the registry entry and falls back to the item's own registry id when
// there is no entry or its type id is empty.
std::string TypeIdOf(const TRXItemConfig& reward) {
    const ItemRegistryEntry* entry = reward.GetRegistryEntry();
    return entry && !entry->itemTypeId.empty() ? entry->itemTypeId : reward.registryItemId;
}

// Erases the first equal item only, so a duplicate further on stays in the list; the result tells
// whether one was found.
bool RemoveFrom(std::vector<TRXItemConfig>& list, const TRXItemConfig& reward) {
    auto it = std::find(list.begin(), list.end(), reward);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

// A negative or too large index gives null. The pointer refers into the list and becomes invalid
// when the list is changed.
const TRXItemConfig* At(const std::vector<TRXItemConfig>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<size_t>(index)] : nullptr;
}

// Adds amounts across different kinds of item: 100 of one and 2 of another give 102. An empty list
// gives 0.
int SumOfAmounts(const std::vector<TRXItemConfig>& list) {
    int sum = 0;
    for (const TRXItemConfig& r : list)
        sum += r.amount;
    return sum;
}
} // namespace

DailyRewardDay::DailyRewardDay(int day) : dayNumber(day), dayName("Day " + std::to_string(day)) {}

// The day number and name come from the delegated constructor, which runs before the body adds the
// reward.
DailyRewardDay::DailyRewardDay(int day, const TRXItemConfig& reward) : DailyRewardDay(day) {
    rewards.push_back(reward);
}

DailyRewardDay::DailyRewardDay(int day, const std::vector<TRXItemConfig>& rewardList) : DailyRewardDay(day) {
    rewards = rewardList;
}

void DailyRewardDay::AddReward(const TRXItemConfig& reward) {
    if (std::find(rewards.begin(), rewards.end(), reward) == rewards.end()) rewards.push_back(reward);
}

bool DailyRewardDay::RemoveReward(const TRXItemConfig& reward) {
    return RemoveFrom(rewards, reward);
}

int DailyRewardDay::GetTotalRewardValue() const {
    return SumOfAmounts(rewards);
}

const TRXItemConfig* DailyRewardDay::GetReward(int index) const {
    return At(rewards, index);
}

const TRXItemConfig* DailyRewardDay::GetPrimaryReward() const {
    const TRXItemConfig* best = nullptr;
    // The strict comparison keeps the earlier of equal amounts: for 5, 9, 9 the second item wins.
    // Without rewards the result is null.
    for (const TRXItemConfig& r : rewards)
        if (!best || r.amount > best->amount) best = &r;
    return best;
}

bool DailyRewardDay::HasRewardType(const std::string& itemId) const {
    return std::any_of(rewards.begin(), rewards.end(),
                       [&](const TRXItemConfig& r) { return TypeIdOf(r) == itemId; });
}

std::vector<TRXItemConfig> DailyRewardDay::GetRewardsByType(const std::string& itemId) const {
    std::vector<TRXItemConfig> found;
    for (const TRXItemConfig& r : rewards)
        if (TypeIdOf(r) == itemId) found.push_back(r);
    return found;
}

// The status flags are not passed on and start as false; the popup sets them once it knows the
// streak.
DailyRewardDayData DailyRewardDay::ToRuntimeData() const {
    return DailyRewardDayData(dayNumber, rewards, customAvatar, useCustomAvatar);
}

Picture DailyRewardDay::GetEffectiveAvatar() const {
    // The flag alone is not enough: when it is on without a picture, the primary reward's picture
    // is used.
    if (useCustomAvatar && customAvatar) return customAvatar;
    const TRXItemConfig* primary = GetPrimaryReward();
    return primary ? primary->Avatar() : nullptr;
}

bool DailyRewardDay::IsValid() const {
    return dayNumber > 0 && !rewards.empty() &&
           std::all_of(rewards.begin(), rewards.end(), [](const TRXItemConfig& r) { return r.IsValid(); });
}

void DailyRewardDay::Validate() {
    // The number is corrected before the name is built from it, so day -3 with an empty name
    // becomes day 1 called "Day 1". Rewards are left as they are, so IsValid can still return
    // false afterwards.
    if (dayNumber < 1) dayNumber = 1;
    if (dayName.empty()) dayName = "Day " + std::to_string(dayNumber);
    if (!customAvatar) useCustomAvatar = false;
}

void DailyRewardDay::Register(engine::Registry& r) {
    ENGINE_RECORD(r, DailyRewardDay)
        .Field("dayNumber", &DailyRewardDay::dayNumber)
        .Field("dayName", &DailyRewardDay::dayName)
        .Field("rewards", &DailyRewardDay::rewards)
        .Field("isSpecialDay", &DailyRewardDay::isSpecialDay)
        .Field("dayBackgroundColor", &DailyRewardDay::dayBackgroundColor)
        .Field("dayBackgroundSprite", &DailyRewardDay::dayBackgroundSprite)
        .Field("customAvatar", &DailyRewardDay::customAvatar)
        .Field("useCustomAvatar", &DailyRewardDay::useCustomAvatar);
}

DailyRewardDayData::DailyRewardDayData(int day, const TRXItemConfig& trxItem)
    : dayNumber(day), rewards{trxItem} {}

DailyRewardDayData::DailyRewardDayData(int day, const std::vector<TRXItemConfig>& items,
                                       Picture customAvatarSprite, bool useCustomAvatarFlag)
    : dayNumber(day), rewards(items), customAvatar(std::move(customAvatarSprite)),
      useCustomAvatar(useCustomAvatarFlag) {}

// With amounts 10 and 50 this shows the picture of the 10, while the configured day would show
// that of the 50.
Picture DailyRewardDayData::GetEffectiveAvatar() const {
    if (useCustomAvatar && customAvatar) return customAvatar;
    return rewards.empty() ? nullptr : rewards.front().Avatar();
}

// Switching the flag on with a null picture is allowed; GetEffectiveAvatar then still falls back
// to the first reward.
void DailyRewardDayData::SetCustomAvatar(Picture avatar, bool useCustom) {
    customAvatar = std::move(avatar);
    useCustomAvatar = useCustom;
}

void DailyRewardDayData::ClearCustomAvatar() {
    customAvatar = nullptr;
    useCustomAvatar = false;
}

bool DailyRewardDayData::RemoveReward(const TRXItemConfig& reward) {
    return RemoveFrom(rewards, reward);
}

int DailyRewardDayData::GetTotalRewardCount() const {
    return SumOfAmounts(rewards);
}

const TRXItemConfig* DailyRewardDayData::GetReward(int index) const {
    return At(rewards, index);
}

} // namespace RerozEvavLiveOps::Models
