#pragma once
// Base of the widgets that take the pointer (Button, Slider): the interactable flag, the press
// state and the colour-tint transition of a target graphic.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Graphic;
class Registry;

enum class Transition { None, ColorTint };

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f; // seconds; tints change at once here
};

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    static void Register(Registry& r);

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    // The graphic the transition tints; the object's own graphic when not set.
    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    // Interactable, active and enabled, and no canvas group above forbids interaction.
    bool IsInteractable() const;
    void SetInteractable(bool value);
    // Held down by the pointer since a press on it.
    bool IsPressed() const { return _pressed; }
    // Applies the tint for the current state; the UI system calls it every frame.
    void RefreshTint();

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _pressed = false;
};

} // namespace engine
