/*
 * Builds a milestone's texts, measures a streak against it, picks its picture and registers its
 * fields. The constructor, CreateDefault and GetFormattedDescription share one fallback sentence,
 * so a milestone without a text of its own reads the same whichever way it was made.
 */
#include "liveops/winstreak/WinStreakMilestone.h"

#include "engine/core/Registry.h"
#include "engine/render/Sprite.h"

#include <algorithm>

namespace RerozEvavLiveOps::WinStreak::Models {

namespace {
std::string CompleteLevelsText(int levels) {
    return "Complete " + std::to_string(levels) + " consecutive levels";
}
} // namespace

// Only a missing description gets the fallback here. An empty one is stored as it is and replaced
// later by GetFormattedDescription.
WinStreakMilestone::WinStreakMilestone(int levels, std::string name, std::optional<std::string> desc)
    : levelsRequired(levels), milestoneName(std::move(name)),
      description(desc ? std::move(*desc) : CompleteLevelsText(levels)) {}

// Fields not set here keep the defaults of the class, so the result has no rewards yet.
WinStreakMilestone WinStreakMilestone::CreateDefault(int levelsRequired, std::optional<std::string> name) {
    WinStreakMilestone m;
    m.levelsRequired = levelsRequired;
    m.milestoneName = name ? std::move(*name) : "Milestone " + std::to_string(levelsRequired);
    m.description = CompleteLevelsText(levelsRequired);
    return m;
}

float WinStreakMilestone::GetProgress(int currentStreak) const {
    // Also keeps the division below from dividing by zero.
    if (levelsRequired <= 0) return 1.0f;
    // With 4 levels required, a streak of 3 gives 0.75 and a streak of 6 is held at 1.
    return std::clamp(static_cast<float>(currentStreak) / static_cast<float>(levelsRequired), 0.0f, 1.0f);
}

// Removes only the first equal reward, so a duplicate stays in the list; false means that none
// matched.
bool WinStreakMilestone::RemoveReward(const TRXItemConfig& reward) {
    auto it = std::find(rewards.begin(), rewards.end(), reward);
    if (it == rewards.end()) return false;
    rewards.erase(it);
    return true;
}

Picture WinStreakMilestone::Avatar() const {
    // An override that is switched on but has no picture falls through to the first reward.
    if (useCustomAvatarOverride && customAvatarOverride) return customAvatarOverride;
    if (const TRXItemConfig* reward = GetPrimaryReward()) return reward->Avatar();
    return nullptr;
}

std::string WinStreakMilestone::GetFormattedDescription() const {
    if (description.empty()) return CompleteLevelsText(levelsRequired);
    const std::string token = "{levels}";
    const std::string levels = std::to_string(levelsRequired);
    std::string text = description;
    // The search goes on behind the inserted number, so each token is replaced once and the loop
    // ends. With 5 levels, "Win {levels} of {levels}" becomes "Win 5 of 5".
    for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + levels.size()))
        text.replace(at, token.size(), levels);
    return text;
}

void WinStreakMilestone::Register(engine::Registry& r) {
    ENGINE_ENUM(r, WinStreakResetCondition, FailLevel, KillApp, Both);
    ENGINE_ENUM(r, WinStreakDisplayMode, LevelStartPopup, InGameplay, Both);
    ENGINE_ENUM(r, WinStreakRewardCategory, Currency, Booster, Time, Special);
    ENGINE_RECORD(r, WinStreakMilestone)
        .Field("levelsRequired", &WinStreakMilestone::levelsRequired)
        .Field("milestoneName", &WinStreakMilestone::milestoneName)
        .Field("description", &WinStreakMilestone::description)
        .Field("rewards", &WinStreakMilestone::rewards)
        .Field("milestoneIcon", &WinStreakMilestone::milestoneIcon)
        .Field("backgroundColor", &WinStreakMilestone::backgroundColor)
        .Field("hasSpecialEffect", &WinStreakMilestone::hasSpecialEffect)
        .Field("customAvatarOverride", &WinStreakMilestone::customAvatarOverride)
        .Field("useCustomAvatarOverride", &WinStreakMilestone::useCustomAvatarOverride);
}

} // namespace RerozEvavLiveOps::WinStreak::Models
