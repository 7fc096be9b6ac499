/*
 * Keeps the streak in the saved WinStreakData and turns each change of it into events, analytics
 * calls and item grants. OnLevelStart saves a mark that a level is open; completing, failing or
 * skipping it closes the mark, and Initialize takes a mark still open at start as an app closed
 * during a level. A counted win runs through OnLevelComplete, IncrementStreak and
 * CheckAndTriggerMilestones, which claims the rewards of each milestone just crossed. The streak
 * is stored before anything is announced or claimed, because the claim reads it back from the
 * saved data.
 */
#include "liveops/winstreak/WinStreakManager.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/StaticState.h"
#include "liveops/items/ItemManager.h"
#include "liveops/panels/TarvoGuiManager.h"
#include "liveops/winstreak/WinStreakAnalytics.h"
#include "liveops/winstreak/WinStreakData.h"

#include <algorithm>

namespace RerozEvavLiveOps::WinStreak::Managers {

using Analytics::WinStreakAnalytics;
using Models::WinStreakData;
using Models::WinStreakResetCondition;

// Held while OnCreate and OnDestroy test and change s_instance, so two managers cannot both find
// it empty and publish themselves.
std::mutex WinStreakManager::_lock;
engine::Ref<WinStreakManager> WinStreakManager::s_instance;

void WinStreakManager::OnCreate() {
    std::lock_guard<std::mutex> guard(_lock);
    if (!s_instance) s_instance = this;
}

void WinStreakManager::OnDestroy() {
    std::lock_guard<std::mutex> guard(_lock);
    // Only the published manager withdraws itself; destroying a later one leaves the first in
    // place.
    if (s_instance.Get() == this) s_instance = {};
}

// Works on the published manager, not on this one, so the start of a second manager acts on the
// first. Settings handed over through SetConfig before the start are kept, since the live-ops
// settings are asked only while there are none.
void WinStreakManager::OnStart() {
    WinStreakManager* manager = Instance();
    if (!manager) return;
    if (!manager->_winStreakConfig)
        if (auto config = UI::TarvoGuiManager::LiveOpsConfig("WinStreakManager")) {
            manager->_winStreakConfig = config->winStreakConfig;
            if (!manager->_winStreakConfig)
                engine::Log::Warning("[WinStreakManager] The live-ops settings name no win-streak settings; "
                                     "the win streak is off");
        }
    manager->Initialize();
}

void WinStreakManager::Initialize() {
    // Without settings, or with settings that fail their check, isInitialized stays false, so a
    // later call may try again. Once it is true the app-kill check below is not repeated.
    if (isInitialized || !_winStreakConfig || !_winStreakConfig->ValidateConfig()) return;
    // A level that started but was neither completed, failed nor skipped leaves the saved mark
    // false. This has to be read before the first OnLevelStart, which sets it to false for the new
    // level.
    if (!WinStreakData::IsCurrentLevelCompleted()) OnAppPausedDuringLevel();
    isInitialized = true;
}

int WinStreakManager::CurrentStreak() const {
    return WinStreakData::CurrentStreak();
}

int WinStreakManager::HighestStreak() const {
    return WinStreakData::HighestStreak();
}

bool WinStreakManager::IsFeatureEnabled() const {
    return _winStreakConfig && _winStreakConfig->enabled;
}

bool WinStreakManager::ShouldShowWinStreak() const {
    if (!IsFeatureEnabled()) return false;
    // Once the streak has appeared it stays visible at any level; the level limit matters only
    // until then.
    return WinStreakData::HasAppeared() || currentLevel >= _winStreakConfig->firstAppearanceLevel;
}

// The comparison uses the last counted level, so OnLevelComplete must call this before it stores
// the new one. A level skipped with an ad is refused here unless the settings count such skips.
bool WinStreakManager::ShouldCountLevelCompletion(int levelIndex, bool wasSkippedWithAd) const {
    if (!_winStreakConfig) return false;
    if (wasSkippedWithAd && !_winStreakConfig->countSkipLevelWithAd) return false;
    return _winStreakConfig->ShouldCountLevel(levelIndex, WinStreakData::LastLevelCompleted());
}

// False without settings. Both stands for either cause, so it is tested here and in
// ShouldResetOnAppKill.
bool WinStreakManager::ShouldResetOnFailure() const {
    return _winStreakConfig && (_winStreakConfig->resetCondition == WinStreakResetCondition::FailLevel ||
                                _winStreakConfig->resetCondition == WinStreakResetCondition::Both);
}

bool WinStreakManager::ShouldResetOnAppKill() const {
    return _winStreakConfig && (_winStreakConfig->resetCondition == WinStreakResetCondition::KillApp ||
                                _winStreakConfig->resetCondition == WinStreakResetCondition::Both);
}

void WinStreakManager::OnLevelStart(int levelIndex) {
    if (!IsFeatureEnabled()) return;
    currentLevel = levelIndex;
    isInLevel = true;
    levelStartTime = engine::DateTime::Now();
    // Saved as open at the start of the level, because a killed app gets no chance to write it
    // later.
    WinStreakData::SetIsCurrentLevelCompleted(false);
    // Happens once per save, at the first level started at or past the limit. With
    // firstAppearanceLevel 5, starting level 4 records nothing, and starting level 7 next records
    // 7 as the first appearance.
    if (!WinStreakData::HasAppeared() && levelIndex >= _winStreakConfig->firstAppearanceLevel) {
        WinStreakData::SetHasAppeared(true);
        WinStreakData::SetFirstAppearanceLevel(levelIndex);
        WinStreakAnalytics::TrackFirstAppearance(levelIndex);
    }
    WinStreakData::SaveData();
    // Raised after the appearance is stored, so the value sent already reflects it.
    OnWinStreakVisibilityChanged.Raise(ShouldShowWinStreak());
}

void WinStreakManager::OnLevelComplete(int levelIndex, bool wasSkippedWithAd) {
    if (!IsFeatureEnabled()) return;
    isInLevel = false;
    currentLevel = levelIndex;
    // A completion that does not count leaves the streak and the last counted level as they are;
    // the level is still marked as ended.
    if (ShouldCountLevelCompletion(levelIndex, wasSkippedWithAd)) {
        IncrementStreak(levelIndex);
        WinStreakData::SetIsCurrentLevelCompleted(true);
        // Set only after the counting check and the increment, so the check compares with the
        // previous counted level.
        WinStreakData::SetLastLevelCompleted(levelIndex);
        WinStreakData::SetTotalLevelsCompleted(WinStreakData::TotalLevelsCompleted() + 1);
    } else {
        WinStreakData::SetIsCurrentLevelCompleted(true);
    }
    WinStreakData::SetLastUpdateTime(engine::DateTime::Now());
    WinStreakData::SaveData();
    OnLevelCompleted.Raise(levelIndex);
}

void WinStreakManager::OnLevelFailed(int levelIndex, bool usedRevive) {
    if (!IsFeatureEnabled()) return;
    // Here the mark means that the level has ended, not that it was won. Left false, the next
    // start would treat this failure as an app closed during a level.
    WinStreakData::SetIsCurrentLevelCompleted(true);
    isInLevel = false;
    // A revive keeps the streak whatever the reset condition says.
    if (!usedRevive && ShouldResetOnFailure()) ResetStreak("Level Failed");
    WinStreakData::SaveData();
    // The streak sent is the one after a possible reset, so it is 0 when this failure broke the
    // streak; ResetStreak reports the lost length itself.
    WinStreakAnalytics::TrackLevelFailed(levelIndex, WinStreakData::CurrentStreak(), usedRevive);
}

void WinStreakManager::OnSkipLevelWithAd(int levelIndex) {
    if (!IsFeatureEnabled()) return;
    if (_winStreakConfig->countSkipLevelWithAd) {
        // The counted skip takes the normal completion path, so it can raise the streak and claim
        // milestones like a win.
        OnLevelComplete(levelIndex, true);
    } else {
        // The level has ended even though the skip does not count, so the next start does not take
        // it for an app closed during a level.
        isInLevel = false;
        WinStreakData::SetIsCurrentLevelCompleted(true);
        WinStreakData::SaveData();
    }
    WinStreakAnalytics::TrackSkipLevelWithAd(levelIndex, WinStreakData::CurrentStreak());
}

void WinStreakManager::CheckToResetStreakByLevelNotComplete() {
    if (!IsFeatureEnabled()) return;
    if (!WinStreakData::IsCurrentLevelCompleted()) OnAppPausedDuringLevel();
}

void WinStreakManager::OnAppPausedDuringLevel() {
    if (ShouldResetOnAppKill()) ResetStreak("App Closed During Level");
    WinStreakAnalytics::TrackAppKillDuringLevel(currentLevel, WinStreakData::CurrentStreak());
}

// Stores the new streak first, then announces a new record, the change and the milestones, in that
// order. TryClaimMilestoneRewards compares the saved streak with the milestone, so storing it
// later would make the claim for the level just reached fail. From a streak of 4 with a record of
// 4, both become 5 and both events carry 5.
void WinStreakManager::IncrementStreak(int levelIndex) {
    const int previous = WinStreakData::CurrentStreak();
    const int streak = previous + 1;
    WinStreakData::SetCurrentStreak(streak);
    if (streak > WinStreakData::HighestStreak()) {
        WinStreakData::SetHighestStreak(streak);
        OnNewHighestStreak.Raise(streak);
    }
    OnStreakChanged.Raise(streak);
    CheckAndTriggerMilestones(previous, streak);
    WinStreakAnalytics::TrackStreakIncreased(streak, levelIndex);
}

// Does nothing at a streak of 0, so repeated failures raise no events and do not add to the reset
// count. The old length is read before it is overwritten, since analytics needs it at the end.
void WinStreakManager::ResetStreak(const std::string& reason) {
    const int lost = WinStreakData::CurrentStreak();
    if (lost <= 0) return;
    WinStreakData::SetCurrentStreak(0);
    WinStreakData::SetTimesReset(WinStreakData::TimesReset() + 1);
    OnStreakChanged.Raise(0);
    OnStreakLost.Raise();
    WinStreakAnalytics::TrackStreakLost(lost, reason);
}

// Handles the milestones above the previous streak and up to the new one, then the repeat grant of
// the top one. With levels 3 and 5, going from 2 to 3 triggers only 3; going from 4 to 5 triggers
// 5 without a repeat; going from 5 to 6 crosses nothing and repeats 5.
void WinStreakManager::CheckAndTriggerMilestones(int previousStreak, int newStreak) {
    if (!_winStreakConfig) return;
    const std::vector<int> levels = _winStreakConfig->GetMilestoneLevels();
    for (size_t i = 0; i < levels.size(); ++i) {
        const int level = levels[i];
        if (level <= previousStreak || level > newStreak) continue;
        const WinStreakMilestone* milestone = _winStreakConfig->GetMilestoneForStreak(level);
        if (!milestone) continue;
        OnMilestoneReached.Raise(level, *milestone);
        WinStreakAnalytics::TrackMilestoneReached(level, milestone->milestoneName);
        // The position in the list of levels serves as the milestone index, so GetMilestoneLevels
        // and GetMilestone must use the same order. With levels 3, 5 and 10, level 5 gives index
        // 1.
        const auto first = std::find(levels.begin(), levels.end(), level);
        std::vector<TRXItemConfig> claimed;
        TryClaimMilestoneRewards(static_cast<int>(first - levels.begin()), claimed);
    }
    if (levels.empty() || previousStreak >= newStreak) return;
    // Every win while the streak stays past the top milestone grants its rewards again.
    const int top = levels.back();
    // The previous streak must already have been at the top, so the win that first reaches it is
    // not paid twice.
    if (top < 1 || previousStreak < top) return;
    const WinStreakMilestone* milestone = _winStreakConfig->GetMilestoneForStreak(top);
    if (!milestone) return;
    OnMilestoneReached.Raise(top, *milestone);
    WinStreakAnalytics::TrackMilestoneReached(top, milestone->milestoneName + "_repeat");
    // Granted one by one, without TryClaimMilestoneRewards, so a repeat neither marks the
    // milestone as claimed nor raises OnMilestoneRewardsClaimed.
    for (const TRXItemConfig& reward : milestone->rewards) {
        TRXItemConfig granted;
        TryClaimSingleItem(&reward, granted);
    }
}

bool WinStreakManager::TryClaimMilestoneRewards(int milestoneIndex,
                                                std::vector<TRXItemConfig>& claimedRewards) {
    // Cleared before any check, so the caller gets an empty list on an early false.
    claimedRewards.clear();
    if (!IsFeatureEnabled()) return false;
    const WinStreakMilestone* milestone = _winStreakConfig->GetMilestone(milestoneIndex);
    if (!milestone || WinStreakData::CurrentStreak() < milestone->levelsRequired) return false;
    for (const TRXItemConfig& reward : milestone->rewards) {
        TRXItemConfig granted;
        if (TryClaimSingleItem(&reward, granted)) claimedRewards.push_back(granted);
    }
    // One granted reward is enough to claim the milestone: with 1 of 3 granted it is recorded and
    // the list holds that one. A milestone without rewards passes this test too.
    if (!milestone->rewards.empty() && claimedRewards.empty()) {
        // Left unclaimed, so a later claim may still grant it.
        engine::Log::Warning("[WinStreakManager] No reward of milestone ", milestone->milestoneName,
                             " could be granted; it stays unclaimed");
        return false;
    }
    WinStreakData::SetMilestoneClaimed(milestoneIndex);
    WinStreakData::SaveData();
    OnMilestoneRewardsClaimed.Raise(*milestone, claimedRewards);
    const int count = static_cast<int>(claimedRewards.size());
    WinStreakAnalytics::TrackMilestoneRewardsClaimed(milestone->levelsRequired, count);
    // A milestone without rewards has been recorded as claimed by now, yet gives false because
    // nothing was granted.
    return count > 0;
}

bool WinStreakManager::TryClaimSingleItem(const TRXItemConfig* trxItem, TRXItemConfig& actualTrxItemGranted) {
    // The requested item is copied out before the checks, so the output holds it even when the
    // grant is refused.
    if (trxItem) actualTrxItemGranted = *trxItem;
    if (!trxItem) return false;
    // Checked first: without the item manager's registry no item reads as valid.
    ItemSystem::ItemManager* items = ItemSystem::ItemManager::Instance();
    if (!items) {
        engine::Log::Warning("[WinStreakManager] No ItemManager: ", trxItem->registryItemId,
                             " is not granted");
        return false;
    }
    if (!trxItem->IsValid()) return false;
    return items->TryClaimSingleItem(trxItem, actualTrxItemGranted);
}

// The saved data gives indexes, which are turned into pointers here; an index the settings no
// longer know is dropped. The caller does not own the milestones.
std::vector<const WinStreakMilestone*> WinStreakManager::GetUnclaimedMilestones() const {
    std::vector<const WinStreakMilestone*> unclaimed;
    if (!_winStreakConfig) return unclaimed;
    for (int index : WinStreakData::GetUnclaimedMilestones(_winStreakConfig->GetMilestoneLevels()))
        if (const WinStreakMilestone* m = _winStreakConfig->GetMilestone(index)) unclaimed.push_back(m);
    return unclaimed;
}

const WinStreakMilestone* WinStreakManager::GetCurrentMilestone() const {
    return _winStreakConfig ? _winStreakConfig->GetMilestoneForStreak(WinStreakData::CurrentStreak())
                            : nullptr;
}

const WinStreakMilestone* WinStreakManager::GetNextMilestone() const {
    return _winStreakConfig ? _winStreakConfig->GetNextMilestone(WinStreakData::CurrentStreak()) : nullptr;
}

int WinStreakManager::HighestMilestoneLevel() const {
    return _winStreakConfig ? _winStreakConfig->GetHighestMilestoneLevel() : 0;
}

float WinStreakManager::GetCurrentProgress() const {
    const int top = HighestMilestoneLevel();
    // Guards the division when there are no settings or the top level is 0.
    if (top <= 0) return 0.0f;
    return static_cast<float>(WinStreakData::CurrentStreak()) / static_cast<float>(top);
}

float WinStreakManager::CurrentProgress() const {
    if (!IsFeatureEnabled()) return 0.0f;
    // A streak of 12 against a top milestone of 10 gives 1.2 above and 1 here.
    return std::clamp(GetCurrentProgress(), 0.0f, 1.0f);
}

void WinStreakManager::ForceResetStreak() {
    ResetStreak("Manual Reset");
}

// Adds one win at a time, so each step gets its own events and milestone check. From level 10, an
// amount of 3 reports levels 10, 11 and 12; zero or a negative amount does nothing.
void WinStreakManager::ForceAddToStreak(int amount) {
    const int from = currentLevel;
    for (int i = 0; i < amount; ++i)
        IncrementStreak(from + i);
}

void WinStreakManager::Register(engine::Registry& r) {
    // The events are static and outlive any manager, so their handlers must be dropped on a reset.
    // An event added to the class needs its own line here.
    engine::StaticState::AddReset("WinStreakManager", [] {
        s_instance = {};
        OnStreakChanged.Clear();
        OnMilestoneReached.Clear();
        OnMilestoneRewardsClaimed.Clear();
        OnStreakLost.Clear();
        OnLevelCompleted.Clear();
        OnWinStreakVisibilityChanged.Clear();
        OnNewHighestStreak.Clear();
    });
    // Before the widgets, which read it when they start.
    ENGINE_COMPONENT(r, WinStreakManager).Order(-40);
}

} // namespace RerozEvavLiveOps::WinStreak::Managers
