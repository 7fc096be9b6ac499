#pragma once
// The win-streak settings asset (assets/LiveOps/WinStreakConfig.json, named by the live-ops root
// settings): the feature switch, when it first appears, the counting and reset rules and the
// milestones, kept sorted by the streak they need. A milestone's index is its place in that list.

#include "liveops/winstreak/WinStreakMilestone.h"

#include <string>
#include <vector>

namespace RerozEvavLiveOps::WinStreak::Configs {

using Models::WinStreakDisplayMode;
using Models::WinStreakMilestone;
using Models::WinStreakResetCondition;

class WinStreakConfig {
public:
    bool enabled = true;
    int firstAppearanceLevel = 5;
    WinStreakDisplayMode displayMode = WinStreakDisplayMode::LevelStartPopup;
    WinStreakResetCondition resetCondition = WinStreakResetCondition::Both;
    bool allowReplayingOldLevels = false;
    bool countSkipLevelWithAd = true;
    int maxMilestoneLevel = 10;
    std::vector<WinStreakMilestone> milestones;
    bool showInPausePopup = true;
    bool showInWinPopup = true;
    bool showInExitPopup = true;
    bool showInFailPopup = true;
    bool showOnLevelButton = true;
    bool enableAnalytics = true;
    std::string analyticsCategory = "WinStreak";

    const std::vector<WinStreakMilestone>& Milestones() const { return milestones; }

    // Null for an index outside the list.
    const WinStreakMilestone* GetMilestone(int index) const;
    // The milestone with the greatest level not above the streak (the first of equals); null when none.
    const WinStreakMilestone* GetMilestoneForStreak(int streakLevel) const;
    // The milestone with the smallest level above the streak (the first of equals); null when none.
    const WinStreakMilestone* GetNextMilestone(int currentStreak) const;
    std::vector<const WinStreakMilestone*> GetUnlockedMilestones(int currentStreak) const;
    // The milestones' levels in ascending order; duplicates stay.
    std::vector<int> GetMilestoneLevels() const;
    int GetMilestoneCount() const { return static_cast<int>(milestones.size()); }
    // 0 without milestones.
    int GetHighestMilestoneLevel() const;
    bool ShouldAppearAtLevel(int currentLevel) const {
        return enabled && currentLevel >= firstAppearanceLevel;
    }
    bool ShouldCountLevel(int levelCompleted, int lastCompletedLevel) const {
        return allowReplayingOldLevels || lastCompletedLevel < levelCompleted;
    }

    // Appends and sorts.
    void AddMilestone(const WinStreakMilestone& milestone);
    // By identity: true when the milestone was in the list.
    bool RemoveMilestone(const WinStreakMilestone* milestone);
    bool RemoveMilestone(int index);
    void SortMilestones();
    // Four milestones without rewards: 3, 5, 7 and 10.
    void CreateDefaultMilestones();
    // True for a disabled feature; otherwise false, with a warning, for a first appearance below 1, no
    // milestones or two milestones of one level.
    bool ValidateConfig() const;
    // What an edit of the asset leaves: levels of at least 1, the list sorted, defaults for no list.
    void OnValidate();

    static void Register(engine::Registry& r);
};

} // namespace RerozEvavLiveOps::WinStreak::Configs
