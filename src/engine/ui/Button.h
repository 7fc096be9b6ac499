#pragma once
// A Selectable that raises onClick when the pointer is pressed and released over it while it is
// interactable. Live-ops buttons derive from it.

#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    static void Register(Registry& r);

    UiEvent<> onClick;

    void OnPointerClick(PointerEventData& data) override;
    // Raises onClick as a click would (when interactable).
    void Press();
};

} // namespace engine
