/*
 * Builds the Bullet shape of a collision object from its colliders' shapes and maps Bullet's child
 * indices back to colliders. Shapes, compound children and colliders share one index order, which
 * the lookups and pose changes rely on. The layer bits and trigger flag are cached from the
 * colliders and must be refreshed when those change.
 */
#include "engine/physics/PhysicsObject.h"

#include "engine/core/SceneObject.h"

#include <cmath>

namespace engine {

// Allows an offset of about a millionth of a unit. The absolute value of w is used because a
// quaternion and its negative are the same rotation.
bool IsIdentityPose(const btTransform& pose) {
    return pose.getOrigin().length2() < 1e-12f && std::fabs(std::fabs(pose.getRotation().w()) - 1.0f) < 1e-7f;
}

Collider* PhysicsObject::ColliderAt(int child) const {
    if (colliders.size() == 1) return colliders.front();
    if (child < 0 || child >= static_cast<int>(colliders.size())) return nullptr;
    return colliders[static_cast<size_t>(child)];
}

int PhysicsObject::ChildIndex(const btCollisionObjectWrapper* w) {
    if (!w->m_parent) return 0;
    // Stops one level below the top: from a triangle's wrapper it climbs to the child shape's,
    // whose parent is the object's own.
    while (w->m_parent->m_parent)
        w = w->m_parent;
    return w->m_index;
}

// Needs object and colliders to be set already, and one pose per shape. The new shape is attached
// before the old ones are freed, so object does not point at a dead shape.
void PhysicsObject::BuildShape(std::vector<BuiltShape> built, const std::vector<btTransform>& poses) {
    std::unique_ptr<btCompoundShape> fresh;
    if (built.size() == 1 && IsIdentityPose(poses.front())) {
        object->setCollisionShape(built.front().shape.get());
    } else {
        fresh = std::make_unique<btCompoundShape>(true, static_cast<int>(built.size()));
        for (size_t i = 0; i < built.size(); ++i)
            fresh->addChildShape(poses[i], built[i].shape.get());
        object->setCollisionShape(fresh.get());
    }
    // The old compound goes before the old child shapes it points at.
    compound = std::move(fresh);
    shapes = std::move(built);
    UpdateLayerBits();
}

btTransform PhysicsObject::ChildTransform(int child) const {
    return compound ? compound->getChildTransform(child) : btTransform::getIdentity();
}

bool PhysicsObject::SetChildTransform(int child, const btTransform& pose) {
    if (!compound) return IsIdentityPose(pose);
    compound->updateChildTransform(child, pose, true);
    return true;
}

// Layers 0 and 3 give bits 9. A layer outside 0 to 31 adds no bit.
void PhysicsObject::UpdateLayerBits() {
    layerBits = 0;
    trigger = !colliders.empty();
    for (Collider* c : colliders) {
        if (!c) continue;
        int layer = c->Owner().Layer();
        if (layer >= 0 && layer < 32) layerBits |= 1u << layer;
        trigger = trigger && c->IsTrigger();
    }
}

} // namespace engine
