#pragma once
// The colour fade of a screen: every listed image and text goes from its current colour to its
// shown colour (entrance) or to transparent (exit) over `duration`, eased by `curve`. The interface
// takes no input while a fade runs.

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <functional>
#include <vector>

namespace engine {
class EventSystem;
class Image;
class Registry;
class Text;
} // namespace engine

class UIAnimation : public engine::Component {
public:
    std::vector<engine::Ref<engine::Image>> listImage;
    std::vector<engine::Ref<engine::Text>> listText;
    // The colour of each image and text when fully shown, by index.
    std::vector<engine::Color> listColorImage;
    std::vector<engine::Color> listColorText;
    // Easing over [0, 1]; its value is clamped to [0, 1].
    engine::AnimationCurve curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float duration = 0.2f; // seconds of one fade
    std::function<void()> OnShowFinish;
    std::function<void()> OnCloseFinish;

    // Stops any fade and fades in.
    void Show();
    // Stops any fade and fades out; nothing while the object is inactive.
    void Close();
    // Switches the scene's input event system (all touch input of the interface) on or off.
    void SetActivateEventSystem(bool on);
    // Authoring aid: lists the active images and texts on the object and beneath it, with their
    // current colours as the shown ones.
    void Setup();

    static void Register(engine::Registry& r);

private:
    engine::Sequence Fade(bool entrance);

    engine::Ref<engine::EventSystem> _eventSystem;
};
