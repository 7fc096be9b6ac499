#pragma once
// A coin that bursts out of a broken box, falls for a while, then flies into the character and
// adds one coin to the saved money. Coins come from the coin pool and go back to it when hidden.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <any>

namespace engine {
class Registry;
class RigidBody;
class Collider;
class SceneObject;
} // namespace engine

class Money : public engine::Component {
public:
    // Flight speed to the character, units per second.
    float speed = 10.0f;
    engine::Ref<engine::RigidBody> rig;
    engine::Ref<engine::Collider> col;
    // Flying to the character.
    bool isMove = false;
    // The live character's body centre.
    engine::Ref<engine::SceneObject> target;
    // Seconds left before the flight.
    float waitTime = 1.5f;

    // Bus handler for LevelLoadDone: hides the coin.
    void OnNewLevel(const std::any& payload);
    // Bus handler for PlayerRevive: flies to the new character.
    void OnRevive(const std::any& payload);

    static void Register(engine::Registry& r);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnPhysicsStep() override;

private:
    void Collect();
};
