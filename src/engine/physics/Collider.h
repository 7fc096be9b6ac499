#pragma once
// Base of every collider. A collider whose object or a parent has an enabled RigidBody moves with
// that body (several colliders of one body form a compound); one without is static and follows its
// transform when moved. Triggers report OnTriggerEnter/Exit instead of contacts and push nothing.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <memory>
#include <vector>

class btCollisionShape;

namespace engine {

class Registry;
class RigidBody;
class PhysicsSystem;
struct PhysicsObject;

// A Bullet shape made for one world scale, with whatever it points into (mesh data), and its pose
// within the collider's object (the scaled centre and the shape's axis).
struct BuiltShape {
    std::shared_ptr<void> data; // declared first so the shape goes before what it points into
    std::unique_ptr<btCollisionShape> shape;
    Vec3 offset;
    Quat rotation;
};

class Collider : public Component {
public:
    static void Register(Registry& r);

    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);
    // In the object's local space, before its scale.
    Vec3 Center() const { return _center; }
    void SetCenter(const Vec3& center);
    // The body this collider moves with, as of the last physics update; null for a static collider.
    RigidBody* AttachedRigidBody() const { return _body; }

    // Makes the Bullet shape for the object's world scale (absolute values per axis).
    virtual BuiltShape MakeShape(const Vec3& scale) const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Subclasses call this when a shape field changes, so the shape is rebuilt before the next step.
    void ShapeChanged();

private:
    friend class PhysicsSystem;
    friend class ContactTracker;
    friend struct PhysicsObject;

    bool _isTrigger = false;
    Vec3 _center;

    // Placement, kept by the physics system while the collider is registered.
    bool _registered = false;
    bool _queued = false; // waits in the system's list of colliders to place again
    RigidBody* _body = nullptr;
    PhysicsObject* _object = nullptr;
    int _child = 0;
    int _hops = 0; // parents between this object and its body's object
    uint32_t _index = 0;
    uint64_t _joinOrder = 0; // when it joined, counted from the world's start; 0 while out
    int _scanIndex = -1;     // in the system's list of watched colliders
    uint32_t _seenChange = ~0u;
    int _seenLayer = 0;
    Vec3 _builtScale;
    // The contact tracker's pairs this collider is in.
    std::vector<uint32_t> _touches;
};

} // namespace engine
