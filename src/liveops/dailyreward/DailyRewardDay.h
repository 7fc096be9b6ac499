#pragma once
// One configured day of the daily reward (an entry of the settings' day list), and the runtime
// model of one calendar card built from it.

#include "engine/math/Math.h"
#include "liveops/items/TRXItemConfig.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Registry;
}

namespace RerozEvavLiveOps::Models {

class DailyRewardDayData;

class DailyRewardDay {
public:
    int dayNumber = 1;
    std::string dayName = "Day 1";
    std::vector<TRXItemConfig> rewards;
    bool isSpecialDay = false;
    engine::Color dayBackgroundColor = engine::Color::White();
    Picture dayBackgroundSprite;
    Picture customAvatar;
    bool useCustomAvatar = false;

    DailyRewardDay() = default;
    explicit DailyRewardDay(int day);
    DailyRewardDay(int day, const TRXItemConfig& reward);
    DailyRewardDay(int day, const std::vector<TRXItemConfig>& rewardList);

    // An item equal to one already listed is not added again.
    void AddReward(const TRXItemConfig& reward);
    bool RemoveReward(const TRXItemConfig& reward);
    void ClearRewards() { rewards.clear(); }
    void SetRewards(const std::vector<TRXItemConfig>& newRewards) { rewards = newRewards; }
    int GetTotalRewardValue() const;
    bool HasRewards() const { return !rewards.empty(); }
    int GetRewardCount() const { return static_cast<int>(rewards.size()); }
    const TRXItemConfig* GetReward(int index) const;
    // The largest amount, the earliest of equal ones.
    const TRXItemConfig* GetPrimaryReward() const;
    bool HasRewardType(const std::string& itemId) const;
    std::vector<TRXItemConfig> GetRewardsByType(const std::string& itemId) const;
    DailyRewardDayData ToRuntimeData() const;
    Picture GetEffectiveAvatar() const;
    bool IsValid() const;
    void Validate();

    static void Register(engine::Registry& r);
};

class DailyRewardDayData {
public:
    int dayNumber = 1;
    std::vector<TRXItemConfig> rewards;
    bool isClaimed = false;
    bool isCurrentDay = false;
    bool isAvailable = false;
    Picture customAvatar;
    bool useCustomAvatar = false;

    DailyRewardDayData() = default;
    DailyRewardDayData(int day, const TRXItemConfig& trxItem);
    DailyRewardDayData(int day, const std::vector<TRXItemConfig>& items, Picture customAvatarSprite = nullptr,
                       bool useCustomAvatarFlag = false);

    const TRXItemConfig* Reward() const { return rewards.empty() ? nullptr : &rewards.front(); }
    // The custom picture when on, else the first reward's (not the largest).
    Picture GetEffectiveAvatar() const;
    void SetCustomAvatar(Picture avatar, bool useCustom);
    void ClearCustomAvatar();
    void AddReward(const TRXItemConfig& reward) { rewards.push_back(reward); }
    bool RemoveReward(const TRXItemConfig& reward);
    void ClearRewards() { rewards.clear(); }
    void SetRewards(const std::vector<TRXItemConfig>& newRewards) { rewards = newRewards; }
    int GetTotalRewardCount() const;
    bool HasRewards() const { return !rewards.empty(); }
    int GetRewardCount() const { return static_cast<int>(rewards.size()); }
    const TRXItemConfig* GetReward(int index) const;
};

} // namespace RerozEvavLiveOps::Models
