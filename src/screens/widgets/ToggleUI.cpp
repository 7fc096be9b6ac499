/*
 * Keeps the switch's state, knob sprite and knob position in step. SetUI and OnClickSwitch set
 * isOn, then go through SetUIOn or SetUIOff, which swap the sprite at once and leave the movement
 * to MoveKnob. Only a click raises OnSwitch, so setting the state from code does not notify
 * listeners.
 */
#include "screens/widgets/ToggleUI.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

void ToggleUI::SetUI(bool on) {
    isOn = on;
    if (on)
        SetUIOn(0.0f);
    else
        SetUIOff(0.0f);
}

// Changes the look alone: isOn stays as it was, so a caller that means to change the state uses
// SetUI.
void ToggleUI::SetUIOn(float duration) {
    if (engine::Image* knob = imageSwitch.Get()) knob->sprite = spriteOn;
    MoveKnob(maxPositionXSwitch, duration);
}

void ToggleUI::SetUIOff(float duration) {
    if (engine::Image* knob = imageSwitch.Get()) knob->sprite = spriteOff;
    MoveKnob(minPositionXSwitch, duration);
}

void ToggleUI::OnClickSwitch() {
    isOn = !isOn;
    if (isOn)
        SetUIOn(SwitchDuration);
    else
        SetUIOff(SwitchDuration);
    // Listeners run while the knob is still sliding, but isOn already holds the new state.
    OnSwitch.Invoke(isOn);
}

void ToggleUI::MoveKnob(float x, float duration) {
    engine::Image* knob = imageSwitch.Get();
    if (!knob) {
        engine::Log::Error("ToggleUI on '", GetTransform().Path(), "' has no knob image");
        return;
    }
    engine::RectTransform& rect = engine::RectTransform::Ensure(knob->Owner());
    if (duration <= 0.0f) {
        rect.SetAnchoredPosition({x, rect.AnchoredPosition().y});
        return;
    }
    engine::Ref<engine::Button> button = GetComponent<engine::Button>();
    // A second click during the move would start an opposing tween on the same knob. The tween
    // uses unscaled time, so the button comes back even while game time is stopped.
    if (button) button->SetInteractable(false);
    engine::UiTweens::AnchorPosX(rect, x, duration)
        .SetEase(engine::Ease::Linear)
        .SetUnscaledTime()
        .OnComplete([button] {
            if (button) button->SetInteractable(true);
        });
}

void ToggleUI::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, ToggleUI)
        .Field("imageSwitch", &ToggleUI::imageSwitch)
        .Field("spriteOn", &ToggleUI::spriteOn)
        .Field("spriteOff", &ToggleUI::spriteOff)
        .Field("minPositionXSwitch", &ToggleUI::minPositionXSwitch)
        .Field("maxPositionXSwitch", &ToggleUI::maxPositionXSwitch)
        .Field("OnSwitch", &ToggleUI::OnSwitch)
        .Field("isOn", &ToggleUI::isOn)
        .Method("SetUI", &ToggleUI::SetUI)
        .Method("SetUIOn", &ToggleUI::SetUIOn)
        .Method("SetUIOff", &ToggleUI::SetUIOff)
        .Method("OnClickSwitch", &ToggleUI::OnClickSwitch);
}
