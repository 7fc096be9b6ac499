/*
 * Holds an on/off state and swings a lever to match it. TurnOn and TurnOff ignore a repeated
 * request, flip _isOn, raise their event and then start the Turn coroutine, so listeners act
 * before the lever begins to move. Without a lever the state and the events still work and only
 * the turn is skipped.
 */
#include "gameplay/objects/Switch.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace GameResources::Scripts::GamePlay::Objects {

void Switch::TurnOn() {
    if (_isOn) return;
    // Set before the event, so a listener that reads IsOn() or calls TurnOn() again meets the new
    // state.
    _isOn = true;
    OnSwitchOn.Raise();
    StartSequence(Turn(angleOn));
}

void Switch::TurnOff() {
    if (!_isOn) return;
    _isOn = false;
    OnSwitchOff.Raise();
    StartSequence(Turn(angleOff));
}

void Switch::Toggle() {
    if (_isOn)
        TurnOff();
    else
        TurnOn();
}

// Starts from wherever the lever stands and blends each Euler angle linearly: from 0 to 90, t =
// 0.5 gives 45.
engine::Sequence Switch::Turn(engine::Vec3 end) {
    engine::SceneObject* lever = toggle.Get();
    if (!lever) {
        engine::Log::Warning("Switch on '", GetTransform().Path(), "': no lever to turn");
        co_return;
    }
    const engine::Vec3 start = lever->transform.LocalEulerAngles();
    float t = 0.0f;
    while (t < 1.0f) {
        t += engine::Time::DeltaTime() * rotationSpeed;
        // Looked up again each frame, because the lever can go away during the wait; the count
        // then runs on without writing.
        if (engine::SceneObject* l = toggle.Get())
            l->transform.SetLocalEulerAngles(start + (end - start) * std::clamp(t, 0.0f, 1.0f));
        co_await engine::Wait::NextFrame();
    }
}

void Switch::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, Switch)
        .Field("rotationSpeed", &Switch::rotationSpeed)
        .Field("angleOn", &Switch::angleOn)
        .Field("angleOff", &Switch::angleOff)
        .Field("toggle", &Switch::toggle)
        .Field("_isOn", &Switch::_isOn)
        .Method("TurnOn", &Switch::TurnOn)
        .Method("TurnOff", &Switch::TurnOff)
        .Method("Toggle", &Switch::Toggle);
}

} // namespace GameResources::Scripts::GamePlay::Objects
