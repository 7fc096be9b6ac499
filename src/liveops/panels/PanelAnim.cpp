/*
 * Plays a panel's open and close by cross-fading its animator into named states. Closing starts
 * CloseWait, which watches the animator frame by frame and ends in OnAnimOutComplete, where the
 * event fires and the target is hidden. The flag _closing and the handle currentAnimRoutine
 * describe that one wait and are cleared together. Setup has to name the panel before a close, or
 * there is nothing to hide.
 */
#include "liveops/panels/PanelAnim.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "liveops/panels/UIPanel.h"

#include <functional>

namespace RerozEvavLiveOps::UI {

void PanelAnim::OnCreate() {
    if (!panelAnimator) panelAnimator = GetComponent<engine::Animator>();
    AnimatorInStateHash = static_cast<int>(std::hash<std::string>{}(animInState));
    AnimatorOutStateHash = static_cast<int>(std::hash<std::string>{}(animOutState));
}

// Drops a waiting close without completing it: neither the event nor the target's Hide follows.
void PanelAnim::OnDisable() {
    StopCloseWait();
}

void PanelAnim::Setup(UIPanel* target) {
    _target = target;
}

void PanelAnim::StartAnimIn() {
    StopCloseWait();
    engine::Animator* animator = panelAnimator.Get();
    if (!animator) {
        engine::Log::Warning("No Animator component found for panel animation");
        // With nothing to play, the open counts as complete at once.
        OnAnimInComplete();
        return;
    }
    animator->CrossFadeInFixedTime(animInState, crossfadeTime, 0);
}

void PanelAnim::StartAnimOut() {
    engine::Animator* animator = panelAnimator.Get();
    if (!animator) {
        engine::Log::Warning("No Animator component found for panel animation");
        OnAnimOutComplete();
        return;
    }
    animator->CrossFadeInFixedTime(animOutState, crossfadeTime, 0);
    // A second close replaces the wait of the first, so they do not both complete.
    StopCloseWait();
    if (!Owner().ActiveInHierarchy()) {
        // Nothing can wait on an inactive object: the panel is as good as hidden already.
        OnAnimOutComplete();
        return;
    }
    _closing = true;
    currentAnimRoutine = StartSequence(CloseWait());
}

void PanelAnim::StopCloseWait() {
    if (_closing) StopSequence(currentAnimRoutine);
    currentAnimRoutine = {};
    _closing = false;
}

engine::Sequence PanelAnim::CloseWait() {
    // Measured in real time, so a change of game speed does not stretch it: a close begun at 10.0
    // with a timeout of 1.0 gives up at 11.0.
    const double deadline = engine::Time::RealtimeSinceStartup() + animationTimeout;
    bool seen = false;
    while (engine::Time::RealtimeSinceStartup() < deadline) {
        engine::Animator* animator = panelAnimator.Get();
        if (!animator) break;
        // The state is checked by name because another state can still be current during the
        // cross-fade, and its normalized time says nothing about the close. A value of 1 means the
        // close state has played through once.
        const bool inOut = animator->GetCurrentStateName(0) == animOutState;
        if (inOut) seen = true;
        if (seen && inOut && animator->GetNormalizedTime(0) >= 1.0f) break;
        co_await engine::Wait::NextFrame();
    }
    co_await engine::Wait::EndOfFrame();
    // Cleared before completing, so that if hiding the panel disables this component, OnDisable
    // finds no wait to stop while this sequence is still running.
    currentAnimRoutine = {};
    _closing = false;
    OnAnimOutComplete();
}

void PanelAnim::OnAnimInComplete() {
    animInCompletedEvent.Invoke();
}

void PanelAnim::OnAnimOutComplete() {
    // Listeners run before the target is hidden here.
    animOutCompletedEvent.Invoke();
    CancelInvoke();
    if (UIPanel* target = _target.Get()) target->Hide();
}

void PanelAnim::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, PanelAnim)
        .Field("panelAnimator", &PanelAnim::panelAnimator)
        .Field("animInState", &PanelAnim::animInState)
        .Field("animOutState", &PanelAnim::animOutState)
        .Field("crossfadeTime", &PanelAnim::crossfadeTime, 0.0f, 60.0f)
        .Field("animationTimeout", &PanelAnim::animationTimeout, 0.0f, 60.0f)
        .Field("animInCompletedEvent", &PanelAnim::animInCompletedEvent)
        .Field("animOutCompletedEvent", &PanelAnim::animOutCompletedEvent)
        .Field("rootGraphic", &PanelAnim::rootGraphic)
        .Method("StartAnimIn", &PanelAnim::StartAnimIn)
        .Method("StartAnimOut", &PanelAnim::StartAnimOut);
}

} // namespace RerozEvavLiveOps::UI
