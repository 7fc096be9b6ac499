#pragma once
// One milestone of the win streak (an entry of the settings' milestone list): the streak it needs,
// its texts, pictures and the rewards granted when a streak reaches it.

#include "engine/math/Math.h"
#include "liveops/items/TRXItemConfig.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Registry;
}

namespace RerozEvavLiveOps::WinStreak::Models {

using RerozEvavLiveOps::Models::Picture;
using RerozEvavLiveOps::Models::TRXItemConfig;

enum class WinStreakResetCondition { FailLevel = 0, KillApp = 1, Both = 2 };
enum class WinStreakDisplayMode { LevelStartPopup = 0, InGameplay = 1, Both = 2 };
enum class WinStreakRewardCategory { Currency = 0, Booster = 1, Time = 2, Special = 3 };

class WinStreakMilestone {
public:
    int levelsRequired = 3;
    std::string milestoneName = "Milestone";
    std::string description = "Complete consecutive levels to unlock";
    std::vector<TRXItemConfig> rewards;
    Picture milestoneIcon;
    engine::Color backgroundColor = engine::Color::White();
    bool hasSpecialEffect = false;
    Picture customAvatarOverride;
    bool useCustomAvatarOverride = false;

    WinStreakMilestone() = default;
    // Without a description the text is "Complete {levels} consecutive levels".
    WinStreakMilestone(int levels, std::string name, std::optional<std::string> desc);
    // Named "Milestone {levels}" when no name is given.
    static WinStreakMilestone CreateDefault(int levelsRequired,
                                            std::optional<std::string> name = std::nullopt);

    bool IsUnlocked(int currentStreak) const { return currentStreak >= levelsRequired; }
    // 1 for a milestone that needs nothing; else the share of the levels done, within 0..1.
    float GetProgress(int currentStreak) const;
    const TRXItemConfig* GetPrimaryReward() const { return rewards.empty() ? nullptr : &rewards.front(); }
    int GetRewardCount() const { return static_cast<int>(rewards.size()); }
    void AddReward(const TRXItemConfig& reward) { rewards.push_back(reward); }
    bool RemoveReward(const TRXItemConfig& reward);
    void ClearRewards() { rewards.clear(); }
    // The override when it is on and set, else the first reward's picture.
    Picture Avatar() const;
    // "{levels}" in the description becomes the number of levels.
    std::string GetFormattedDescription() const;

    static void Register(engine::Registry& r);
};

} // namespace RerozEvavLiveOps::WinStreak::Models
