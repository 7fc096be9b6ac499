/*
 * Turns presses and the interactable setting into a tint on a target graphic. Enabling, pointer
 * events and SetInteractable end in RefreshTint, which works the colour out afresh from the
 * current state. The component is listed with the UiSystem, when there is one, between enabling
 * and disabling.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Selectable::Register(Registry& r) {
    ENGINE_ENUM(r, Transition, None, ColorTint);
    ENGINE_RECORD(r, ColorBlock)
        .Field("normalColor", &ColorBlock::normalColor)
        .Field("highlightedColor", &ColorBlock::highlightedColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("selectedColor", &ColorBlock::selectedColor)
        .Field("disabledColor", &ColorBlock::disabledColor)
        .Field("colorMultiplier", &ColorBlock::colorMultiplier)
        .Field("fadeDuration", &ColorBlock::fadeDuration);
    ENGINE_COMPONENT(r, Selectable)
        .Field("interactable", &Selectable::interactable)
        .Field("transition", &Selectable::transition)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("colors", &Selectable::colors)
        .Method("SetInteractable", &Selectable::SetInteractable)
        .Implements("IPointerDownHandler")
        .Implements("IPointerUpHandler");
}

void Selectable::OnCreate() {
    RectTransform::Ensure(Owner());
    // An authored target is kept. It may still be null after this, which RefreshTint and OnDisable
    // check for.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    if (auto* ui = GetWorld().FindSystem<UiSystem>()) ui->AddSelectable(*this);
    RefreshTint();
}

void Selectable::OnDisable() {
    // Otherwise a press held while disabling could show the pressed colour on the next enable.
    _pressed = false;
    if (auto* ui = GetWorld().FindSystem<UiSystem>()) ui->RemoveSelectable(*this);
    // White replaces the last state colour, so it does not stay on the graphic.
    if (Graphic* g = targetGraphic.Get(); g && transition == Transition::ColorTint)
        g->SetTint(Color::White());
}

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(Owner());
}

// Writing the field directly would skip both the press reset and the new tint.
void Selectable::SetInteractable(bool value) {
    interactable = value;
    if (!value) _pressed = false;
    RefreshTint();
}

void Selectable::RefreshTint() {
    Graphic* g = targetGraphic.Get();
    if (!g || transition != Transition::ColorTint) return;
    // Disabled is tested first and so wins over pressed.
    Color c = !IsInteractable() ? colors.disabledColor : _pressed ? colors.pressedColor : colors.normalColor;
    float m = colors.colorMultiplier;
    // The multiplier scales alpha too: 2 turns an alpha of 0.5 into 1.
    g->SetTint({c.r * m, c.g * m, c.b * m, c.a * m});
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    _pressed = true;
    RefreshTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Cleared without asking IsInteractable, so a control blocked in mid-press does not stay
    // pressed after release.
    _pressed = false;
    RefreshTint();
}

} // namespace engine
