/*
 * Runs an endless coroutine that swings the object from one rotation to the other and back.
 * OnStart converts the two Euler angles to quaternions once and starts Loop, which awaits each
 * swing and each pause in turn, so they do not overlap. Later edits to the angles do not reach the
 * running loop.
 */
#include "gameplay/objects/RotateLoopWithPause.h"

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>

void RotateLoopWithPause::OnStart() {
    fromRotation = engine::Quat::Euler(angleStart);
    toRotation = engine::Quat::Euler(angleEnd);
    StartSequence(Loop());
}

engine::Sequence RotateLoopWithPause::Loop() {
    while (true) {
        co_await Swing(fromRotation, toRotation);
        co_await engine::Wait::Seconds(pauseDuration);
        co_await Swing(toRotation, fromRotation);
        co_await engine::Wait::Seconds(pauseDuration);
    }
}

// The clamp makes the last write land on the end rotation: with steps of 0.3, t ends at 1.2 and is
// used as 1. rotationSpeed must be positive, or the swing does not end.
engine::Sequence RotateLoopWithPause::Swing(engine::Quat from, engine::Quat to) {
    float t = 0.0f;
    while (t < 1.0f) {
        t += engine::Time::DeltaTime() * rotationSpeed;
        GetTransform().SetRotation(engine::Quat::Slerp(from, to, std::clamp(t, 0.0f, 1.0f)));
        co_await engine::Wait::NextFrame();
    }
}

void RotateLoopWithPause::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, RotateLoopWithPause)
        .Field("rotationSpeed", &RotateLoopWithPause::rotationSpeed)
        .Field("pauseDuration", &RotateLoopWithPause::pauseDuration)
        .Field("angleStart", &RotateLoopWithPause::angleStart)
        .Field("angleEnd", &RotateLoopWithPause::angleEnd);
}
