/*
 * Turns a pointer click into onClick; the click handler goes through Press, so clicks and direct
 * calls are both dropped while the button is not interactable.
 */
#include "engine/ui/Button.h"

#include "engine/core/Registry.h"

namespace engine {

void Button::Register(Registry& r) {
    ENGINE_COMPONENT(r, Button)
        .Base<Selectable>()
        .Field("onClick", &Button::onClick)
        .Method("Press", &Button::Press)
        .Implements("IPointerDownHandler")
        .Implements("IPointerUpHandler")
        .Implements("IPointerClickHandler");
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Press() {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

} // namespace engine
