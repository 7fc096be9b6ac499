#pragma once
// One direction (entrance or exit) of a UIAutoAnimation: per channel (alpha, position, scale,
// rotation) whether it runs, its delay, its length, the extra delay of each next element, the
// offset state and the easing; and what to start by itself afterwards.

#include "engine/animation/AnimationCurve.h"
#include "engine/math/Math.h"

namespace engine {
class Registry;
}

struct SOAnimationPresets {
    enum class AutoTrigger { DoNothing = 0, TriggerEntranceAnimation = 1, TriggerExitAnimation = 2 };

    bool useAlphaAnimation = true;
    float alphaDelay = 0.0f;           // seconds
    float alphaDuration = 0.5f;        // seconds
    float delayPerElementAlpha = 0.2f; // seconds
    engine::AnimationCurve curveAlpha = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    bool usePositionAnimation = true;
    float positionDelay = 0.0f;
    float positionDuration = 0.5f;
    float delayPerElementPosition = 0.2f;
    engine::Vec2 offsetPosition{0.0f, 0.0f}; // added to the anchored position
    engine::AnimationCurve curvePosition = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);

    bool useScaleAnimation = true;
    float scaleDelay = 0.0f;
    float scaleDuration = 0.5f;
    float delayPerElementScale = 0.2f;
    engine::Vec2 offsetScale{1.0f, 1.0f}; // multiplies the local scale's x and y
    engine::AnimationCurve curveScale = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);

    bool useRotationAnimation = false;
    float rotationDelay = 0.0f;
    float rotationDuration = 0.5f;
    float delayPerElementRotation = 0.2f;
    engine::Vec3 offsetRotation{0.0f, 0.0f, 0.0f}; // Euler degrees added to the local rotation
    engine::AnimationCurve curveRotation = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);

    AutoTrigger autoTrigger = AutoTrigger::DoNothing;
    float autoTriggerTimer = 5.0f; // seconds after the longest channel would end

    static void Register(engine::Registry& r);
};
