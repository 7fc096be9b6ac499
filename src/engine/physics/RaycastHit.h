#pragma once
// The result of a ray, sphere or box cast.

#include "engine/math/Math.h"

namespace engine {

class Collider;
class RigidBody;
class Transform;

struct RaycastHit {
    Vec3 point;            // where the cast touches the collider
    Vec3 normal;           // the surface normal there, facing the cast
    float distance = 0.0f; // along the cast direction from its origin
    Collider* collider = nullptr;
    RigidBody* rigidBody = nullptr; // the collider's body, if it has one
    // The body's transform when the collider has a body, otherwise the collider's.
    Transform* transform = nullptr;
};

} // namespace engine
