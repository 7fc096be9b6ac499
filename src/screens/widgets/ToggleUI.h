#pragma once
// An on/off switch on a button: a knob image that shows one sprite per state and slides between
// two anchored x positions. Clicking flips the state, moves the knob over 0.2 s (the button takes
// no clicks meanwhile) and reports the new state through OnSwitch.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiEvent.h"

#include <memory>

namespace engine {
class Button;
class Image;
class Registry;
} // namespace engine

class ToggleUI : public engine::Component {
public:
    static constexpr float SwitchDuration = 0.2f; // seconds of a clicked move

    engine::Ref<engine::Image> imageSwitch;
    std::shared_ptr<const engine::Sprite> spriteOn;
    std::shared_ptr<const engine::Sprite> spriteOff;
    // The knob's anchored x when off and when on.
    float minPositionXSwitch = 0.0f;
    float maxPositionXSwitch = 0.0f;
    engine::UiEvent<bool> OnSwitch;
    // On until SetUI says otherwise, whatever the saved setting.
    bool isOn = true;

    // Sets the state and puts the knob there at once.
    void SetUI(bool on);
    // Shows the on sprite and moves the knob to the on position over `duration` real seconds
    // (at once for 0).
    void SetUIOn(float duration);
    void SetUIOff(float duration);
    // The switch's click.
    void OnClickSwitch();

    static void Register(engine::Registry& r);

private:
    void MoveKnob(float x, float duration);
};
