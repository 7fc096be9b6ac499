#pragma once
// What a contact call receives: the other collider, its body and where the two touch. The pointers
// are valid during the call only; keep a Ref to hold on to anything.

#include "engine/math/Math.h"

#include <vector>

namespace engine {

class Collider;
class RigidBody;
class SceneObject;
class Transform;

struct ContactPoint {
    Vec3 point;              // world position, midway between the two surfaces
    Vec3 normal;             // unit, from the other collider into this one
    float separation = 0.0f; // negative while the shapes overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;   // the other collider
    RigidBody* rigidBody = nullptr; // the other collider's body; null for a static collider
    // The other body's transform and object when it has a body, otherwise the other collider's.
    Transform* transform = nullptr;
    SceneObject* owner = nullptr;
    // Empty in exit calls.
    std::vector<ContactPoint> contacts;
    // Mean contact normal, from the other collider into this one; zero in exit calls.
    Vec3 normal;
    // Velocity of the other side relative to this one, taken before the step that made the contact.
    Vec3 relativeVelocity;

    int ContactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
};

} // namespace engine
