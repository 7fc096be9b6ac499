/*
 * Runs a strip of milestone buttons through sequences that fill, show and hide it. Initialize has
 * to find the manager before anything can be filled; it then builds the buttons and starts a fill,
 * which reads the saved streak and updates the buttons one by one. Manager events in between
 * change the progress text or play a single button's animation without starting a new fill. One
 * handle holds the current fill and another the current show or hide, and each is stopped before
 * its successor starts.
 */
#include "liveops/winstreak/ui/WinStreakDisplayButtons.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "liveops/winstreak/WinStreakData.h"
#include "liveops/winstreak/WinStreakManager.h"
#include "liveops/winstreak/ui/WinStreakMilestoneUI.h"
#include "liveops/winstreak/ui/WinStreakTweens.h"

#include <algorithm>

namespace RerozEvavLiveOps::WinStreak::UI {

using Managers::WinStreakManager;
using Models::WinStreakData;

// The events are static, so subscribing works before Initialize has found a manager; the refresh
// then simply returns.
void WinStreakDisplayButtons::OnEnable() {
    WinStreakManager::OnStreakChanged.Add(this, &WinStreakDisplayButtons::OnStreakChanged);
    WinStreakManager::OnMilestoneReached.Add(this, &WinStreakDisplayButtons::OnMilestoneReached);
    WinStreakManager::OnStreakLost.Add(this, &WinStreakDisplayButtons::OnStreakLost);
    RefreshDisplay(false);
}

void WinStreakDisplayButtons::OnDisable() {
    WinStreakManager::OnStreakChanged.Remove(this, &WinStreakDisplayButtons::OnStreakChanged);
    WinStreakManager::OnMilestoneReached.Remove(this, &WinStreakDisplayButtons::OnMilestoneReached);
    WinStreakManager::OnStreakLost.Remove(this, &WinStreakDisplayButtons::OnStreakLost);
}

void WinStreakDisplayButtons::Initialize(bool isInitFailed) {
    winStreakManager = WinStreakManager::Instance();
    if (!winStreakManager) {
        engine::Log::Warning("WinStreakDisplay: WinStreakManager not found!");
        return;
    }
    // The buttons must exist before the refresh, because the fill works on the list built here.
    SetupMilestoneUI();
    RefreshDisplay(isInitFailed);
}

// With 8 milestones and a maximum of 5, the first 5 get buttons. An instance without a
// WinStreakMilestoneUI is left out of the list but stays under the parent until the next clear.
void WinStreakDisplayButtons::SetupMilestoneUI() {
    if (!showMilestones || !milestoneParent || !milestoneTemplate) return;
    ClearMilestoneUI();
    const Configs::WinStreakConfig* config = winStreakManager ? winStreakManager->Config() : nullptr;
    if (!config) return;
    const int count = std::min(config->GetMilestoneCount(), maxVisibleMilestones);
    for (int i = 0; i < count; ++i) {
        engine::SceneObject* button = GetWorld().Instantiate(*milestoneTemplate, &milestoneParent->transform);
        auto* ui = button ? button->GetComponent<WinStreakMilestoneUI>() : nullptr;
        if (!ui) continue;
        ui->Setup(*config->GetMilestone(i), i);
        milestoneUIElements.emplace_back(ui);
    }
}

// Destroys every child of the parent, including any not built here, so the parent should hold
// nothing but milestone buttons.
void WinStreakDisplayButtons::ClearMilestoneUI() {
    milestoneUIElements.clear();
    if (!milestoneParent) return;
    engine::Transform& parent = milestoneParent->transform;
    // Runs from the last child to the first, so that removing one does not shift the indexes still
    // to be visited.
    for (int i = parent.ChildCount() - 1; i >= 0; --i)
        GetWorld().DestroyNow(&parent.Child(i)->Owner());
}

// A sequence may have ended by itself, so it is stopped only if still running. The handle is reset
// either way, so that no old id stays behind.
void WinStreakDisplayButtons::StopRunning(engine::SequenceHandle& handle) {
    if (engine::detail::IsSequenceRunning(handle.id)) StopSequence(handle);
    handle = {};
}

// Stopping the earlier fill keeps two fills from updating the same buttons in turns. Nothing
// starts while the strip is inactive; OnEnable and Show ask for a fresh fill.
void WinStreakDisplayButtons::RefreshDisplay(bool isInitFailed) {
    if (!winStreakManager || !Owner().ActiveInHierarchy()) return;
    StopRunning(_updateStreakSequence);
    _updateStreakSequence = StartSequence(UpdateMilestoneDisplay(isInitFailed));
}

engine::Sequence WinStreakDisplayButtons::UpdateMilestoneDisplay(bool isInitFailed) {
    if (!showMilestones || !winStreakManager) co_return;
    const int streak = WinStreakData::CurrentStreak();
    // A copy, because the strip can be rebuilt while this sequence waits, which would invalidate
    // iteration over the member list. Buttons destroyed meanwhile show up as empty Refs and are
    // skipped.
    std::vector<engine::Ref<WinStreakMilestoneUI>> buttons = milestoneUIElements;
    for (auto& button : buttons)
        if (button) button->ResetDisplay(true);
    for (auto& button : buttons) {
        if (button) button->UpdateDisplay(streak, false);
        if (isInitFailed)
            co_await engine::Wait::NextFrame();
        else
            co_await engine::Wait::RealSeconds(0.1f);
    }
    // A normal fill of 5 buttons takes about 0.5 s and sets the text last. After a failed one the
    // buttons are emptied over another 0.5 s and the text ends at 0.
    if (!isInitFailed) {
        UpdateStreakDisplay(streak);
        co_return;
    }
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        if (*it) (*it)->ResetDisplay(false);
        co_await engine::Wait::RealSeconds(0.1f);
    }
    UpdateStreakDisplay(0);
}

// The shown number is capped at the highest milestone: a streak of 12 with a top of 10 reads
// "10/10", while _lastDisplayedStreak keeps 12.
void WinStreakDisplayButtons::UpdateStreakDisplay(int streak) {
    const int top = winStreakManager ? winStreakManager->HighestMilestoneLevel() : 0;
    if (progressText)
        progressText->SetText(std::to_string(std::min(streak, top)) + "/" + std::to_string(top));
    _lastDisplayedStreak = streak;
}

void WinStreakDisplayButtons::OnStreakChanged(int newStreak) {
    UpdateStreakDisplay(newStreak);
}

void WinStreakDisplayButtons::OnStreakLost() {
    UpdateStreakDisplay(0);
}

WinStreakMilestoneUI* WinStreakDisplayButtons::GetMilestoneUI(int milestoneLevel) const {
    for (const auto& button : milestoneUIElements)
        if (button && button->MilestoneLevel() == milestoneLevel) return button.Get();
    return nullptr;
}

// Does nothing when the level has no button in the strip, as with a milestone beyond
// maxVisibleMilestones.
void WinStreakDisplayButtons::OnMilestoneReached(int milestoneLevel, const Models::WinStreakMilestone&) {
    if (WinStreakMilestoneUI* button = GetMilestoneUI(milestoneLevel); button && button->HasRewardPreview())
        button->PlayReachedAnimation();
}

void WinStreakDisplayButtons::Show(bool animate) {
    StopRunning(_showHideSequence);
    // Activation comes before the refresh, which ignores an inactive strip.
    Owner().SetActive(true);
    // A show always ends at full size, also after a hide that scaled the strip down.
    Owner().transform.SetLocalScale(engine::Vec3::One());
    if (animate) _showHideSequence = StartSequence(ShowSequence());
    RefreshDisplay(false);
}

engine::Sequence WinStreakDisplayButtons::ShowSequence() {
    Owner().transform.SetLocalScale(engine::Vec3::Zero());
    co_await ScaleTo(engine::Ref<engine::SceneObject>(&Owner()), engine::Vec3::One(), animationDuration,
                     EaseOf(engine::Ease::OutElastic));
    if (!showMilestones) co_return;
    // The buttons enter only once the strip has reached full size, 0.08 s apart; the fifth starts
    // 0.32 s after the first.
    for (size_t i = 0; i < milestoneUIElements.size(); ++i)
        if (auto& button = milestoneUIElements[i])
            button->StartSequence(SingleMilestoneEntrance(engine::Ref<engine::SceneObject>(&button->Owner()),
                                                          static_cast<float>(i) * 0.08f));
}

engine::Sequence WinStreakDisplayButtons::SingleMilestoneEntrance(engine::Ref<engine::SceneObject> button,
                                                                  float delay) {
    if (delay > 0.0f) co_await engine::Wait::RealSeconds(delay);
    if (!button) co_return;
    // The resting pose is read before the button is shrunk and raised, since both tweens need it
    // as their target.
    const engine::Vec3 scale = button->transform.LocalScale();
    const engine::Vec3 position = button->transform.LocalPosition();
    button->transform.SetLocalScale(engine::Vec3::Zero());
    button->transform.SetLocalPosition(position + engine::Vec3(0.0f, 50.0f, 0.0f));
    auto* host = button->GetComponent<WinStreakMilestoneUI>();
    if (!host) co_return;
    // The scale runs as its own sequence on the button, so it plays alongside the move awaited
    // below; both last 0.4 s. The move's curve starts and ends gently: at t = 0.25 it gives about
    // 0.16.
    host->StartSequence(ScaleTo(button, scale, 0.4f, EaseOf(engine::Ease::OutElastic)));
    co_await MoveTo(button, position, 0.4f, [](float t) { return t * t * (3.0f - 2.0f * t); });
}

// Stops a running show first, so that the two do not both drive the scale.
void WinStreakDisplayButtons::Hide(bool animate) {
    StopRunning(_showHideSequence);
    if (!animate) {
        Owner().SetActive(false);
        return;
    }
    _showHideSequence = StartSequence(HideSequence());
}

engine::Sequence WinStreakDisplayButtons::HideSequence() {
    co_await ScaleTo(engine::Ref<engine::SceneObject>(&Owner()), engine::Vec3::Zero(), animationDuration,
                     EaseOf(engine::Ease::InBack));
    // Deactivation waits until the scaling is done; the scale stays at zero until Show resets it.
    Owner().SetActive(false);
}

// Starts a new fill but builds no buttons; ForceRefresh does that.
void WinStreakDisplayButtons::ConfigureDisplay(bool showProgress, bool showMiles, bool showGlow) {
    showProgressBar = showProgress;
    showMilestones = showMiles;
    showGlowEffect = showGlow;
    RefreshDisplay(false);
}

// Uses the manager found by Initialize; without one the old buttons are cleared and no new ones
// are built.
void WinStreakDisplayButtons::ForceRefresh() {
    SetupMilestoneUI();
    RefreshDisplay(false);
}

void WinStreakDisplayButtons::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, WinStreakDisplayButtons)
        .Field("progressText", &WinStreakDisplayButtons::progressText)
        .Field("milestoneParent", &WinStreakDisplayButtons::milestoneParent)
        .Field("milestoneTemplate", &WinStreakDisplayButtons::milestoneTemplate)
        .Field("animationDuration", &WinStreakDisplayButtons::animationDuration)
        .Field("autoAnimateChanges", &WinStreakDisplayButtons::autoAnimateChanges)
        .Field("showProgressBar", &WinStreakDisplayButtons::showProgressBar)
        .Field("showGlowEffect", &WinStreakDisplayButtons::showGlowEffect)
        .Field("showMilestones", &WinStreakDisplayButtons::showMilestones)
        .Field("maxVisibleMilestones", &WinStreakDisplayButtons::maxVisibleMilestones);
}

} // namespace RerozEvavLiveOps::WinStreak::UI
