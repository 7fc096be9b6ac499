#pragma once
// One Bullet collision object and what it stands for: a body's solid colliders, a body's trigger
// collider, or a static collider. Owned by the physics system. A lone shape that sits at the
// object's origin is the object's shape itself; a compound holds several shapes or one that needs a
// pose of its own.

#include "engine/physics/Collider.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

struct PhysicsObject {
    enum class Kind : uint8_t { Static, Body, BodyTrigger };

    Kind kind = Kind::Static;
    RigidBody* body = nullptr;        // the body it moves with (Body, BodyTrigger)
    std::vector<Collider*> colliders; // shape i is colliders[i]
    std::vector<BuiltShape> shapes;
    std::unique_ptr<btCompoundShape> compound;      // null when the one shape is the object's shape
    std::unique_ptr<btCollisionObject> object;      // a btRigidBody for Kind::Body
    btTransform local = btTransform::getIdentity(); // BodyTrigger: its pose in the body's frame
    uint32_t layerBits = 0;                         // layers of its colliders' objects
    bool trigger = false;                           // every collider is a trigger
    bool inWorld = false;

    static PhysicsObject* From(const btCollisionObject* o) {
        return o ? static_cast<PhysicsObject*>(o->getUserPointer()) : nullptr;
    }
    // The collider behind a shape index as Bullet reports it (a mesh reports its triangle instead,
    // so an object of one shape always answers its one collider).
    Collider* ColliderAt(int child) const;
    // The compound child a contact wrapper belongs to: Bullet reports it on the wrapper just below the
    // object's own (deeper wrappers, a mesh's triangles, carry their own indices).
    static int ChildIndex(const btCollisionObjectWrapper* wrapper);
    // Makes the object's shape from the colliders' shapes; `poses` are their poses in the object's
    // frame.
    void BuildShape(std::vector<BuiltShape> built, const std::vector<btTransform>& poses);
    // Shape i's pose in the object's frame.
    btTransform ChildTransform(int child) const;
    // Moves shape i within the object; false when the lone shape would need a compound for it.
    bool SetChildTransform(int child, const btTransform& pose);
    void UpdateLayerBits();
};

// Near enough to the identity that a shape needs no compound to sit there.
bool IsIdentityPose(const btTransform& pose);

} // namespace engine
