#pragma once
// A bridge plank that falls when the character or a dumbbell touches it and knocks its
// neighbours loose two frames later with half the push; it shrinks away after 2 s.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/math/Math.h"

namespace engine {
class Registry;
class RigidBody;
struct Collision;
} // namespace engine

class WoodBridge : public engine::Component {
public:
    // Neighbouring planks; either may be empty.
    engine::Ref<WoodBridge> woodBridgeRight;
    engine::Ref<WoodBridge> woodBridgeLeft;
    engine::Ref<engine::RigidBody> rigidbody;
    float impactForce = 30.0f;
    // Local scale lost per second while shrinking.
    float shrinkScaleSpeed = 2.0f;
    bool isImpacted = false;

    void Impact(engine::Vec3 impactPoint, engine::Vec3 impactDirection);

    static void Register(engine::Registry& r);

protected:
    void OnContactEnter(const engine::Collision& collision) override;

private:
    engine::Sequence ImpactNeighbour(engine::Ref<WoodBridge> neighbour, engine::Vec3 point,
                                     engine::Vec3 push);
    engine::Sequence ShrinkAway();
};
