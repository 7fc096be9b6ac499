/*
 * Turns show, hide and press requests into triggers on a button's animator. The animator, the
 * button and the canvas group are looked up at creation, and a step whose reference is empty is
 * skipped.
 */
#include "liveops/panels/ButtonAnim.h"

#include "engine/animation/Animator.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "liveops/panels/TarvoButton.h"

namespace RerozEvavLiveOps::UI {

void ButtonAnim::OnCreate() {
    if (!buttonAnimator) buttonAnimator = GetComponent<engine::Animator>();
    _trxBtn = GetComponent<TarvoButton>();
    _canvasGroup = GetComponent<engine::CanvasGroup>();
}

// Makes the button fully opaque on enabling, whatever alpha it was left with.
void ButtonAnim::OnEnable() {
    if (engine::CanvasGroup* group = _canvasGroup.Get()) group->alpha = 1.0f;
}

// Looks the button up itself, so it does not depend on OnCreate having run.
void ButtonAnim::Reset() {
    _trxBtn = GetComponent<TarvoButton>();
    if (TarvoButton* button = _trxBtn.Get()) {
        button->buttonAnim = this;
        button->transition = engine::Transition::None;
    }
}

void ButtonAnim::ShowAnim(std::function<void()> onComplete) {
    if (engine::CanvasGroup* group = _canvasGroup.Get()) group->alpha = 1.0f;
    if (engine::Animator* animator = buttonAnimator.Get()) animator->SetTrigger(Show);
    // Called as soon as the trigger is set, not when the animation ends, and also when there is no
    // animator. HideAnim does the same.
    if (onComplete) onComplete();
}

void ButtonAnim::HideAnim(std::function<void()> onComplete) {
    if (engine::Animator* animator = buttonAnimator.Get()) animator->SetTrigger(Hide);
    if (onComplete) onComplete();
}

void ButtonAnim::OnPointerDown(engine::PointerEventData&) {
    TarvoButton* button = _trxBtn.Get();
    if (!button || !button->IsInteractable()) return;
    if (engine::Animator* animator = buttonAnimator.Get()) animator->SetTrigger(Pressed);
}

void ButtonAnim::OnPointerUp(engine::PointerEventData&) {}

void ButtonAnim::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, ButtonAnim)
        .Field("buttonAnimator", &ButtonAnim::buttonAnimator)
        .Method("Reset", &ButtonAnim::Reset)
        .Implements("IPointerDownHandler")
        .Implements("IPointerUpHandler");
}

} // namespace RerozEvavLiveOps::UI
