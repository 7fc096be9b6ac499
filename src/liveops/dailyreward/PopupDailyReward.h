/*
 * Declares the panel class and the small preview cell used by milestone markers. The panel joins
 * three kinds of state: the shared configs, the day models in currentRewardData, and the lists of
 * cards and markers that show them. Other code reaches the panel through the static accessors and
 * asks for claims or refreshes through the public methods, while loading, lookup and dirty
 * tracking stay private. Work that can span frames is written as functions returning
 * engine::Sequence, and the panel keeps two handles for such sequences.
 */
#pragma once
// The reward calendar, a live-ops panel: one card per day of the cycle, the milestone markers with
// the milestone progress bar, a countdown to local midnight and the claim and close buttons. A claim
// goes through the daily-reward manager; only what it actually granted is saved, listed in the claim
// popup and shown as claimed. Reached milestones claim themselves, each at most once per opening.

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "liveops/dailyreward/DailyRewardDay.h"
#include "liveops/dailyreward/configs/DailyRewardConfig.h"
#include "liveops/panels/UIPanel.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {
// Names are enough here because the members hold these types through Ref. A source file that uses
// their methods has to include the full headers itself.
class Button;
class CanvasGroup;
class Image;
class Registry;
class SceneObject;
class Text;
} // namespace engine

namespace RerozEvavLiveOps::DailyReward::UI {
// These must be declared in the namespace that defines them. A declaration inside
// RerozEvavLiveOps::UI would create a different type and clash with the using lines below.
class DailyRewardItemUI;
class MilestoneRewardUI;
} // namespace RerozEvavLiveOps::DailyReward::UI

namespace RerozEvavLiveOps::UI {

using DailyReward::Configs::DailyRewardConfig;
using DailyReward::Configs::MilestoneReward;
using DailyReward::Configs::MilestoneRewardConfig;
using DailyReward::UI::DailyRewardItemUI;
using DailyReward::UI::MilestoneRewardUI;
using Models::DailyRewardDayData;
using Models::TRXItemConfig;

// The icon-and-amount cell of a milestone marker's preview bubble.
class PreviewItem : public engine::Component {
public:
    engine::Ref<engine::Image> avatar;
    engine::Ref<engine::Text> amountText;

    void SetupPreview(const TRXItemConfig& itemConfig);
    // Switches the whole owning object, not just the icon and the text, so anything else placed on
    // that object appears and disappears with them.
    void ShowPreview() { Owner().SetActive(true); }
    void HidePreview() { Owner().SetActive(false); }

    static void Register(engine::Registry& r);
};

class PopupDailyReward : public UIPanel {
public:
    static constexpr float TIMER_UPDATE_INTERVAL = 0.1f;

    // Empty until a panel has been stored in s_instance, so callers have to check the result for
    // null before using it.
    static PopupDailyReward* Instance() { return s_instance.Get(); }
    // Null, with the reason logged, when there is no panel manager or no calendar template.
    static PopupDailyReward* Show();
    static bool IsPopupOpen() { return static_cast<bool>(s_instance); }
    static void ForceRefreshFromEditor();
    // Whole seconds from now to the next local midnight.
    static int64_t GetRemainTime();

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::SceneObject> dailyRewardContainer;
    engine::Ref<engine::SceneObject> milestoneContainer;
    engine::Ref<engine::Text> nextRewardTimerText;
    engine::Ref<engine::Image> streakProgressImage;
    engine::Ref<engine::Button> claimNormalBtn;
    engine::Ref<engine::Button> claimExtraBtn;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::CanvasGroup> claimNormalCG;
    engine::Ref<engine::CanvasGroup> claimExtraCG;

    UiPanelType GetId() const override { return UiPanelType::PopupDailyReward; }
    void OnAppear() override;
    void OnDisappear() override;
    void RegisterEvent() override;
    void UnregisterEvent() override;

    void ClaimNormal();
    void ClaimExtra(bool success);
    void SkipDay(bool success);
    void ClosePopup() {}
    void OnDailyItemClicked(const DailyRewardDayData& dayData);
    void OnDailyRewardClaimed(const std::vector<TRXItemConfig>& items);
    void OnMilestoneAutoClaimTriggered(const MilestoneReward& milestoneReward);
    void RefreshRewardData();
    void RefreshDisplay() { UpdateDisplay(); }
    void ForceRefreshAllItems();
    void RefreshDailyRewardItem(int dayNumber);
    void RefreshDailyRewardItemStatus(DailyRewardItemUI* itemUI, const DailyRewardDayData& dayData);
    void CheckForDayAdvancement();
    void HideAllPreviewMilestoneItems(const MilestoneRewardUI* excludeItem);
    bool CanClaimToday() const;
    // Gives the position inside the cycle, from the same private calculation the panel uses, so
    // outside callers and the panel cannot disagree about the day.
    int GetCurrentDay() const { return GetCurrentDayInCycle(); }
    bool IsMilestoneClaimed(int dayThreshold) const;
    // Returns the live list rather than a copy. Do not keep the reference or an iterator across a
    // call that may refill the list.
    const std::vector<engine::Ref<DailyRewardItemUI>>& GetDailyRewardItems() const {
        return dailyRewardItems;
    }
    const std::vector<engine::Ref<MilestoneRewardUI>>& GetMilestoneItems() const { return milestoneItems; }
    const std::vector<DailyRewardDayData>& CurrentRewardData() const { return currentRewardData; }
    void ClearAllClaimedStatuses();
    void CheatNextDayRuntime();

    static void Register(engine::Registry& r);

protected:
    void OnFrame() override;

private:
    void Init();
    void LoadConfigurationData();
    void SetupUI();
    void SetupButtons();
    void EnhanceButtonSizes();
    void LoadRewardData();
    // Being const, it cannot replace currentRewardData itself; the new list comes back by value
    // and the caller has to store it.
    std::vector<DailyRewardDayData> CreateRewardDataFromConfig() const;
    int GetCurrentDayInCycle() const;
    bool IsRewardClaimedForDay(int day) const;
    bool CheckDailyRewardClaimedInSaveData(int day) const;
    void FindExistingDailyRewardUiItems();
    void FindExistingMileStonedUiItems();
    void LoadDataToUIItems();
    void BuildDayDataLookup();
    void LoadDataToDailyRewardItems();
    void LoadDataToMilestoneItems();
    void UpdateDisplay();
    void UpdateTimer();
    void UpdateClaimButtons();
    void UpdateDailyRewardItems();
    void UpdateMilestoneItems();
    // The pointer is not const, so a change made through it lands in the model itself and not in a
    // copy.
    DailyRewardDayData* FindModel(int dayNumber);
    void ClaimSpecificDay(int dayNumber);
    void SaveDailyRewardClaimedStatus(int dayNumber);
    void ShowClaimedRewards(const std::vector<TRXItemConfig>& granted);
    void OnClaimPopupClosed();
    void MarkDailyItemDirty(DailyRewardItemUI* item);
    void MarkMilestoneItemDirty(MilestoneRewardUI* item);
    engine::Sequence RefreshPopupAfterClaim();
    void OptimizedRefreshAfterClaim();
    void RefreshRewardDataOptimized();
    void RefreshDirtyItemsOnly();
    void ProcessMilestoneAutoClaim(const MilestoneReward& milestone);
    engine::Sequence RefreshMilestonesAfterClaim();
    engine::Sequence UpdateMilestoneItemsSpread();
    void LoadStreakProgress(bool isInit);
    engine::Sequence AnimateStreakProgress(float target);
    int LastMilestoneThreshold() const;
    int MilestoneCount() const;

    // One slot shared by the whole program: storing a second panel here makes Instance and
    // IsPopupOpen forget the first.
    static engine::Ref<PopupDailyReward> s_instance;

    std::vector<engine::Ref<DailyRewardItemUI>> dailyRewardItems;
    std::vector<engine::Ref<MilestoneRewardUI>> milestoneItems;
    std::vector<DailyRewardDayData> currentRewardData;
    // Shared and read-only: the panel keeps the config object alive for as long as it holds it,
    // but cannot alter it through this pointer.
    std::shared_ptr<const DailyRewardConfig> dailyRewardConfig;
    std::shared_ptr<const MilestoneRewardConfig> milestoneRewardConfig;
    bool isProcessingAutoClaim = false;
    // A set, so recording the same number twice leaves a single entry.
    std::set<int> autoClaimProcessedThisSession;
    bool isRefreshInProgress = false;
    // Kept apart from progressCoroutine so that a refresh and the progress bar animation can be
    // tracked independently.
    engine::SequenceHandle refreshCoroutine;
    engine::SequenceHandle progressCoroutine;
    // Raw pointers that own nothing. Any that point into currentRewardData dangle once that vector
    // is reassigned or grows, so the lookup must be rebuilt after such a change.
    std::map<int, DailyRewardDayData*> dayDataLookup;
    // A vector does not filter duplicates; an item added twice is visited twice unless the code
    // that adds it checks first.
    std::vector<engine::Ref<DailyRewardItemUI>> dirtyDailyItems;
    std::vector<engine::Ref<MilestoneRewardUI>> dirtyMilestoneItems;
    // Starts below zero so that a clock reading of 0 is already 1.0 past it, well beyond the 0.1
    // of TIMER_UPDATE_INTERVAL.
    double lastTimerUpdate = -1.0;
};

} // namespace RerozEvavLiveOps::UI
