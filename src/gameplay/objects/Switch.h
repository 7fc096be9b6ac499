#pragma once
// A lever that the rope toggles; its callbacks drive doors and the like.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/math/Math.h"

namespace engine {
class Registry;
class SceneObject;
} // namespace engine

namespace GameResources::Scripts::GamePlay::Objects {

class Switch : public engine::Component {
public:
    engine::Event<> OnSwitchOn;
    engine::Event<> OnSwitchOff;
    // A turn takes 1/rotationSpeed s.
    float rotationSpeed = 1.0f;
    // Local Euler angles of the lever in each state.
    engine::Vec3 angleOn{-90.0f, -90.0f, 0.0f};
    engine::Vec3 angleOff{-90.0f, -90.0f, 0.0f};
    // The lever that turns.
    engine::Ref<engine::SceneObject> toggle;
    bool _isOn = false;

    bool IsOn() const { return _isOn; }
    void TurnOn();
    void TurnOff();
    void Toggle();

    static void Register(engine::Registry& r);

private:
    // A new turn does not stop one still running.
    engine::Sequence Turn(engine::Vec3 end);
};

} // namespace GameResources::Scripts::GamePlay::Objects
