#pragma once
// Shatters an object: throws its pre-cut pieces outward and shrinks them away.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <vector>

namespace engine {
class Registry;
class RigidBody;
} // namespace engine

class Breakable : public engine::Component {
public:
    // Impulse per piece.
    float force = 5.0f;
    std::vector<engine::Ref<engine::RigidBody>> rigidbodies;
    bool broken = false;
    // Offset of Vo's push.
    engine::Vec3 vector3;

    // Once: each piece is pushed along (piece - own position + d), then shrinks away after 3 s.
    void Break(engine::Vec3 d);
    void Vo() { Break(GetTransform().Position() + vector3); }

    static void Register(engine::Registry& r);
};
