#pragma once
// One Bullet collision object and what it stands for: a body's compound of solid colliders, a
// body's trigger collider, or a static collider. Owned by the physics system.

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
    std::vector<Collider*> colliders; // compound child i is colliders[i]
    std::vector<BuiltShape> shapes;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionObject> object; // a btRigidBody for Kind::Body
    uint32_t layerBits = 0;                    // layers of its colliders' objects
    bool trigger = false;                      // every collider is a trigger
    bool inWorld = false;

    static PhysicsObject* From(const btCollisionObject* o) {
        return o ? static_cast<PhysicsObject*>(o->getUserPointer()) : nullptr;
    }
    // The collider behind a compound child index as Bullet reports it (a mesh child reports its
    // triangle instead, so a single-child object always answers its one collider).
    Collider* ColliderAt(int child) const;
    // The compound child a contact wrapper belongs to: Bullet reports it on the wrapper just below the
    // object's own (deeper wrappers, a mesh's triangles, carry their own indices).
    static int ChildIndex(const btCollisionObjectWrapper* wrapper);
    // Builds the compound from the colliders' shapes; `poses` are the children's poses in the
    // object's frame.
    void BuildCompound(std::vector<BuiltShape> built, const std::vector<btTransform>& poses);
    void UpdateLayerBits();
};

} // namespace engine
