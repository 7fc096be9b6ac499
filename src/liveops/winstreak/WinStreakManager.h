#pragma once
// The win streak's rules. A host reports each level's life through the four level hooks (nothing in
// this codebase calls them); the manager counts wins in a row, resets the streak on a failure or
// when the app was closed during a level, grants the rewards of the milestones a streak crosses
// through the item manager, and announces every change through its static events. It takes its
// settings from the live-ops root settings when it first starts. The first manager made is
// published; later ones stay alive and do nothing of their own.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/system/DateTime.h"
#include "liveops/winstreak/WinStreakConfig.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace RerozEvavLiveOps::WinStreak::Managers {

using Configs::WinStreakConfig;
using Models::TRXItemConfig;
using Models::WinStreakMilestone;

class WinStreakManager : public engine::Component {
public:
    static WinStreakManager* Instance() { return s_instance.Get(); }

    static inline engine::SafeEvent<int> OnStreakChanged;
    static inline engine::SafeEvent<int, const WinStreakMilestone&> OnMilestoneReached;
    static inline engine::SafeEvent<const WinStreakMilestone&, const std::vector<TRXItemConfig>&>
        OnMilestoneRewardsClaimed;
    static inline engine::SafeEvent<> OnStreakLost;
    static inline engine::SafeEvent<int> OnLevelCompleted;
    static inline engine::SafeEvent<bool> OnWinStreakVisibilityChanged;
    static inline engine::SafeEvent<int> OnNewHighestStreak;

    // Null until the manager has started with settings.
    const WinStreakConfig* Config() const { return _winStreakConfig.get(); }
    // For hosts and tests that hand the manager settings of their own before it starts.
    void SetConfig(std::shared_ptr<const WinStreakConfig> config) { _winStreakConfig = std::move(config); }
    bool IsInitialized() const { return isInitialized; }
    int CurrentLevel() const { return currentLevel; }
    bool IsInLevel() const { return isInLevel; }
    int CurrentStreak() const;
    int HighestStreak() const;
    bool IsWinStreakVisible() const { return ShouldShowWinStreak(); }
    // The saved streak against the top milestone, within 0..1; 0 when off or without milestones.
    float CurrentProgress() const;
    int HighestMilestoneLevel() const;

    // Level hooks; each does nothing while the feature is off.
    void OnLevelStart(int levelIndex);
    void OnLevelComplete(int levelIndex, bool wasSkippedWithAd);
    void OnLevelFailed(int levelIndex, bool usedRevive);
    void OnSkipLevelWithAd(int levelIndex);
    // Runs the app-kill handling when the saved level never ended.
    void CheckToResetStreakByLevelNotComplete();

    bool IsFeatureEnabled() const;
    bool ShouldShowWinStreak() const;
    bool ShouldCountLevelCompletion(int levelIndex, bool wasSkippedWithAd) const;
    bool ShouldResetOnFailure() const;
    bool ShouldResetOnAppKill() const;
    void OnAppPausedDuringLevel();
    void IncrementStreak(int levelIndex);
    void ResetStreak(const std::string& reason);
    void CheckAndTriggerMilestones(int previousStreak, int newStreak);
    // False, recording nothing, when the milestone is out of reach or none of its rewards was granted.
    bool TryClaimMilestoneRewards(int milestoneIndex, std::vector<TRXItemConfig>& claimedRewards);
    // False for an invalid item and when no item manager can grant it.
    bool TryClaimSingleItem(const TRXItemConfig* trxItem, TRXItemConfig& actualTrxItemGranted);
    std::vector<const WinStreakMilestone*> GetUnclaimedMilestones() const;
    const WinStreakMilestone* GetCurrentMilestone() const;
    const WinStreakMilestone* GetNextMilestone() const;
    // The saved streak against the top milestone, not limited; 0 without milestones.
    float GetCurrentProgress() const;
    void ForceResetStreak();
    void ForceAddToStreak(int amount);

    static void Register(engine::Registry& r);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void Initialize();

    static std::mutex _lock;
    static engine::Ref<WinStreakManager> s_instance;

    std::shared_ptr<const WinStreakConfig> _winStreakConfig;
    bool isInitialized = false;
    int currentLevel = 1;
    bool isInLevel = false;
    engine::DateTime levelStartTime;
};

} // namespace RerozEvavLiveOps::WinStreak::Managers
