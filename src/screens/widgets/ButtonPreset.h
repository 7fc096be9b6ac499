#pragma once
// How a GButton reacts to a press: it shrinks to `scaleDown` of its scale over `duration`, eased by
// `curve`, and grows back the same way on release. A settings asset shared by many buttons.

#include "engine/animation/AnimationCurve.h"

namespace engine {
class Registry;
}

struct ButtonPreset {
    float scaleDown = 0.8f; // pressed scale, as a factor of the button's own scale
    float duration = 0.2f;  // seconds of one press or release
    // Easing over [0, 1]; its value is clamped to [0, 1].
    engine::AnimationCurve curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    static void Register(engine::Registry& r);
};
