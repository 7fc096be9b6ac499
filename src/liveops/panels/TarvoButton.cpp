/*
 * Shows and hides a button by switching its owner object on and off, with a ButtonAnim playing
 * around the switch when there is one.
 */
#include "liveops/panels/TarvoButton.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "liveops/panels/ButtonAnim.h"

namespace RerozEvavLiveOps::UI {

void TarvoButton::OnStart() {
    engine::Button::OnStart();
    // Keeps an authored reference, whereas Setup always looks the component up again and replaces
    // it.
    if (!buttonAnim) buttonAnim = GetComponent<ButtonAnim>();
    transition = engine::Transition::None;
}

void TarvoButton::Setup() {
    buttonAnim = GetComponent<ButtonAnim>();
    transition = engine::Transition::None;
}

void TarvoButton::Show(bool instant) {
    // Activation comes first, so the animation starts on an active object.
    Owner().SetActive(true);
    if (instant) return;
    if (ButtonAnim* anim = buttonAnim.Get()) anim->ShowAnim();
}

void TarvoButton::Hide(bool instant) {
    ButtonAnim* anim = buttonAnim.Get();
    if (instant || !anim) {
        Owner().SetActive(false);
        return;
    }
    // The animation may finish after the button is destroyed, so the callback holds a Ref and
    // tests it instead of capturing this.
    engine::Ref<TarvoButton> self(this);
    anim->HideAnim([self] {
        if (TarvoButton* button = self.Get()) button->Owner().SetActive(false);
    });
}

void TarvoButton::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, TarvoButton)
        .Base<engine::Button>()
        .Field("buttonAnim", &TarvoButton::buttonAnim)
        .Method("Setup", &TarvoButton::Setup)
        .Implements("IPointerDownHandler")
        .Implements("IPointerUpHandler")
        .Implements("IPointerClickHandler");
}

} // namespace RerozEvavLiveOps::UI
