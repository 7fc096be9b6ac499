/*
 * Opens the two win-streak panels, fills them and refits their layout when the tooltip is toggled.
 * Each Show gets the panel from TarvoGuiManager, publishes it as the current instance and calls
 * OnAppear, which leads to the virtual Init. The base class runs the shared strip and tooltip
 * steps; the large popup hooks in its title through Init and ToggleTitle.
 */
#include "liveops/winstreak/ui/PopupWinStreak.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticState.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "liveops/panels/TarvoGuiManager.h"
#include "liveops/winstreak/ui/WinStreakDisplayButtons.h"

namespace RerozEvavLiveOps::UI {

engine::Ref<PopupWinStreakLarge> PopupWinStreakLarge::s_instance;
engine::Ref<PopupWinStreakSmall> PopupWinStreakSmall::s_instance;

// The panel's own appearance work runs first, then Init, which a derived popup can extend.
void PopupWinStreakBase::OnAppear() {
    UIPanel::OnAppear();
    Init();
}

void PopupWinStreakBase::Init() {
    if (auto* strip = winStreakDisplayButtons.Get()) strip->Initialize(false);
}

// Stopping the old run keeps two runs from switching the same layout components at once. The new
// run begins with ToggleTitle, so each press flips the title, even when it interrupts a run.
void PopupWinStreakBase::ToggleTooltip() {
    if (engine::detail::IsSequenceRunning(_toggleTooltipSequence.id)) StopSequence(_toggleTooltipSequence);
    _toggleTooltipSequence = StartSequence(TooltipSequence());
}

// content and popup choose which pair of components is touched; enabled is the state they get. A
// reference that is not set is skipped.
void PopupWinStreakBase::SetLayout(bool enabled, bool content, bool popup) {
    if (content) {
        if (contentCsf) contentCsf->SetEnabled(enabled);
        if (contentVlg) contentVlg->SetEnabled(enabled);
    }
    if (popup) {
        if (popupCs) popupCs->SetEnabled(enabled);
        if (popupVlg) popupVlg->SetEnabled(enabled);
    }
}

// The title changes first, then the content is fitted, and the popup around it one wait later,
// since its size depends on the content. The last step switches all four components off again, so
// they work only while something has changed.
engine::Sequence PopupWinStreakBase::TooltipSequence() {
    ToggleTitle();
    co_await engine::Wait::EndOfFrame();
    SetLayout(true, true, false);
    co_await engine::Wait::EndOfFrame();
    SetLayout(true, false, true);
    co_await engine::Wait::EndOfFrame();
    SetLayout(false, true, true);
    // Keeps the sequence running until this frame ends, so a press before then still counts as an
    // interruption.
    co_await engine::Wait::EndOfFrame();
}

void PopupWinStreakBase::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, PopupWinStreakBase)
        .Base<UIPanel>()
        .Field("contentCsf", &PopupWinStreakBase::contentCsf)
        .Field("popupCs", &PopupWinStreakBase::popupCs)
        .Field("contentVlg", &PopupWinStreakBase::contentVlg)
        .Field("popupVlg", &PopupWinStreakBase::popupVlg)
        .Field("winStreakDisplayButtons", &PopupWinStreakBase::winStreakDisplayButtons)
        .Method("ToggleTooltip", &PopupWinStreakBase::ToggleTooltip);
}

// When no panel can be opened, the previous instance stays published.
PopupWinStreakLarge* PopupWinStreakLarge::Show(const std::string& titleOverride) {
    auto* popup = TarvoGuiManager::OpenPanelOf<PopupWinStreakLarge>(UiPanelType::PopupWinStreakLarge,
                                                                    "PopupWinStreakLarge");
    if (!popup) return nullptr;
    s_instance = popup;
    // Must be set before OnAppear, because Init reads it there.
    popup->_titleOverride = titleOverride;
    popup->OnAppear();
    return popup;
}

void PopupWinStreakLarge::Init() {
    // An empty override keeps the title as it was.
    if (titleText && !_titleOverride.empty()) titleText->SetText(_titleOverride);
    PopupWinStreakBase::Init();
}

void PopupWinStreakLarge::ToggleTitle() {
    // Flips the title object's own active flag, whatever the state of its parents.
    if (titleText) titleText->Owner().SetActive(!titleText->Owner().ActiveSelf());
}

void PopupWinStreakLarge::Register(engine::Registry& r) {
    // Drops the static reference on a reset, so no popup of an earlier run stays published.
    engine::StaticState::AddReset("PopupWinStreakLarge", [] { s_instance = {}; });
    ENGINE_COMPONENT(r, PopupWinStreakLarge)
        .Base<PopupWinStreakBase>()
        .Field("titleText", &PopupWinStreakLarge::titleText);
}

// Works like the large popup's Show but has no text to hand over, so the base Init is enough.
PopupWinStreakSmall* PopupWinStreakSmall::Show() {
    auto* popup = TarvoGuiManager::OpenPanelOf<PopupWinStreakSmall>(UiPanelType::PopupWinStreakSmall,
                                                                    "PopupWinStreakSmall");
    if (!popup) return nullptr;
    s_instance = popup;
    popup->OnAppear();
    return popup;
}

void PopupWinStreakSmall::Register(engine::Registry& r) {
    engine::StaticState::AddReset("PopupWinStreakSmall", [] { s_instance = {}; });
    ENGINE_COMPONENT(r, PopupWinStreakSmall).Base<PopupWinStreakBase>();
}

} // namespace RerozEvavLiveOps::UI
