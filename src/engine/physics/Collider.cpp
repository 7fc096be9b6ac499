/*
 * Connects a collider to the PhysicsSystem: enabling adds it, disabling removes it, and a changed
 * field has it replaced through ShapeChanged. Without a PhysicsSystem in the world these steps are
 * skipped.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

void Collider::Register(Registry& r) {
    ENGINE_COMPONENT(r, Collider)
        .Field("isTrigger", &Collider::_isTrigger)
        .Field("center", &Collider::_center);
}

void Collider::SetIsTrigger(bool trigger) {
    // Setting the same value again returns early, which spares a needless replacement of the
    // shape.
    if (_isTrigger == trigger) return;
    _isTrigger = trigger;
    ShapeChanged();
}

void Collider::SetCenter(const Vec3& center) {
    _center = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    // Fields set while the collider is not registered are just stored; there is no placed shape to
    // replace.
    if (_registered)
        if (auto* system = GetWorld().FindSystem<PhysicsSystem>()) system->Replace(*this);
}

void Collider::OnEnable() {
    if (auto* system = GetWorld().FindSystem<PhysicsSystem>()) system->AddCollider(*this);
}

void Collider::OnDisable() {
    if (auto* system = GetWorld().FindSystem<PhysicsSystem>()) system->RemoveCollider(*this);
}

} // namespace engine
