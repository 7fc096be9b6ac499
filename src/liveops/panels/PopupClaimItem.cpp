/*
 * Opens the claim popup, reveals its rewards one cell per frame and closes it again after a pause.
 * Show hands over the rewards and title and then calls OnAppear, which leads through Init to the
 * ShowItems sequence. The flag _revealing tells whether that sequence is still to be stopped.
 * PopupWaitToValidate opens in the same way but adds no reveal of its own.
 */
#include "liveops/panels/PopupClaimItem.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticState.h"
#include "engine/ui/Text.h"
#include "liveops/panels/ClaimItem.h"
#include "liveops/panels/TarvoGuiManager.h"

namespace RerozEvavLiveOps::UI {

engine::Ref<PopupClaimItem> PopupClaimItem::s_instance;
engine::Ref<PopupWaitToValidate> PopupWaitToValidate::s_instance;

PopupClaimItem* PopupClaimItem::Show(const std::vector<Models::TRXItemConfig>& rewards,
                                     const std::string& customMessage, std::function<void()> onClosePanel,
                                     const std::string& title) {
    PopupClaimItem* popup =
        TarvoGuiManager::OpenPanelOf<PopupClaimItem>(UiPanelType::PopupClaimItem, "PopupClaimItem");
    // When no panel opens, onClosePanel is dropped without being called and s_instance keeps its
    // value.
    if (!popup) return nullptr;
    s_instance = popup;
    // Title and rewards must be in place before OnAppear, because Init reads both.
    popup->_titleTextValue = title;
    popup->SetupRewards(rewards, customMessage, std::move(onClosePanel));
    popup->OnAppear();
    return popup;
}

void PopupClaimItem::SetupRewards(const std::vector<Models::TRXItemConfig>& rewards, const std::string&,
                                  std::function<void()> onComplete) {
    _currentRewards = rewards;
    OnClosePanel = std::move(onComplete);
}

void PopupClaimItem::OnAppear() {
    // With isInited set, a further call neither repeats the base class's work nor restarts the
    // reveal.
    if (isInited) return;
    UIPanel::OnAppear();
    Init();
}

void PopupClaimItem::Init() {
    // A show over a running reveal starts it over with the new rewards.
    StopReveal();
    // Hides the cells of an earlier show; otherwise those beyond the new reward count would stay
    // visible.
    for (auto& cell : claimItems)
        if (auto* c = cell.Get()) c->Owner().SetActive(false);
    _revealing = true;
    _showItemSequence = StartSequence(ShowItems(_currentRewards));
    if (engine::Text* title = titleText.Get()) {
        title->Owner().SetActive(!_titleTextValue.empty());
        if (!_titleTextValue.empty()) title->SetText(_titleTextValue);
    }
}

// Takes the rewards by value, so the sequence keeps its own copy across the waits and a later
// SetupRewards cannot change the list under it.
engine::Sequence PopupClaimItem::ShowItems(std::vector<Models::TRXItemConfig> rewards) {
    // Ends at the shorter list: with 7 rewards and 5 cells, the first 5 rewards are shown. An
    // empty list goes straight to the pause.
    for (size_t i = 0; i < rewards.size() && i < claimItems.size(); ++i) {
        if (auto* cell = claimItems[i].Get()) {
            cell->Owner().SetActive(true);
            cell->SetupItem(&rewards[i]);
        }
        co_await engine::Wait::NextFrame();
    }
    co_await engine::Wait::Seconds(1.5f);
    // Must be cleared before Close, whose StopReveal would otherwise stop the very sequence that
    // is running this line.
    _revealing = false;
    Close();
}

void PopupClaimItem::StopReveal() {
    if (_revealing) StopSequence(_showItemSequence);
    _revealing = false;
}

void PopupClaimItem::Close() {
    UIPanel::Close();
    // A close during the reveal ends the sequence here, so it does not call Close again later.
    StopReveal();
}

void PopupClaimItem::OnDisappear() {
    UIPanel::OnDisappear();
    // Cleared only if it still refers to this popup, so a newer popup that has taken the place
    // stays registered.
    if (s_instance.Get() == this) s_instance = {};
}

void PopupClaimItem::Register(engine::Registry& r) {
    // The static reference outlives any single popup, so it is given a reset of its own.
    engine::StaticState::AddReset("PopupClaimItem", [] { s_instance = {}; });
    ENGINE_COMPONENT(r, PopupClaimItem)
        .Base<UIPanel>()
        .Field("itemAnimationDelay", &PopupClaimItem::itemAnimationDelay)
        .Field("itemScaleAnimationDuration", &PopupClaimItem::itemScaleAnimationDuration)
        .Field("collectButtonDelay", &PopupClaimItem::collectButtonDelay)
        .Field("useFadeAnimation", &PopupClaimItem::useFadeAnimation)
        .Field("hideAmountForSingleItems", &PopupClaimItem::hideAmountForSingleItems)
        .Field("showBackupItemMessage", &PopupClaimItem::showBackupItemMessage)
        .Field("backupItemPrefix", &PopupClaimItem::backupItemPrefix)
        .Field("claimItems", &PopupClaimItem::claimItems)
        .Field("titleText", &PopupClaimItem::titleText);
}

// Returns null and leaves s_instance alone when no panel opens; otherwise the instance is set
// before OnAppear runs.
PopupWaitToValidate* PopupWaitToValidate::Show() {
    PopupWaitToValidate* popup = TarvoGuiManager::OpenPanelOf<PopupWaitToValidate>(
        UiPanelType::PopupWaitToValidate, "PopupWaitToValidate");
    if (!popup) return nullptr;
    s_instance = popup;
    popup->OnAppear();
    return popup;
}

void PopupWaitToValidate::Register(engine::Registry& r) {
    engine::StaticState::AddReset("PopupWaitToValidate", [] { s_instance = {}; });
    ENGINE_COMPONENT(r, PopupWaitToValidate).Base<UIPanel>();
}

} // namespace RerozEvavLiveOps::UI
