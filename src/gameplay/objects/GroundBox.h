#pragma once
// A ground block that the rope breaks; it breaks its neighbours 0.05 s later, so a chain spreads
// through connected blocks and stops at the ones already broken.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

#include <vector>

namespace engine {
class Registry;
class RigidBody;
class Collider;
} // namespace engine

class GroundBox : public engine::Component {
public:
    std::vector<engine::Ref<GroundBox>> sideGroundBoxes;
    std::vector<engine::Ref<engine::RigidBody>> childRigidbodies;
    std::vector<engine::Ref<engine::Collider>> childColliders;
    engine::Ref<engine::RigidBody> _rigidbody;
    engine::Ref<engine::Collider> collider;
    // Explosion force on the pieces.
    float force = 100.0f;
    bool isBreak = false;

    void Break();

    static void Register(engine::Registry& r);

private:
    engine::Sequence BreakNeighbours();
};
