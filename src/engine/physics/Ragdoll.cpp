/*
 * Switches a set of bone bodies and colliders between following the animated pose and moving
 * freely. OnCreate settles which bones take part and applies the starting state; later switches go
 * through SetRagdollEnabled, which acts only on a real change.
 */
#include "engine/physics/Ragdoll.h"

#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace engine {

void Ragdoll::Register(Registry& r) {
    ENGINE_COMPONENT(r, Ragdoll)
        .Field("bodies", &Ragdoll::_bodies)
        .Field("colliders", &Ragdoll::_colliders)
        .Field("enabledAtStart", &Ragdoll::_enabledAtStart)
        .Field("collidersWhenOff", &Ragdoll::_collidersWhenOff)
        .Method("EnableRagdoll", &Ragdoll::EnableRagdoll)
        .Method("DisableRagdoll", &Ragdoll::DisableRagdoll);
}

void Ragdoll::OnCreate() {
    if (_bodies.empty() && _colliders.empty()) {
        for (RigidBody* b : GetComponentsInChildren<RigidBody>(true))
            if (&b->Owner() != &Owner()) _bodies.emplace_back(b);
        for (Collider* c : GetComponentsInChildren<Collider>(true))
            if (&c->Owner() != &Owner()) _colliders.emplace_back(c);
    }
    // The opposite state is stored first because SetRagdollEnabled returns early when nothing
    // changes. This way the starting state reaches the bones whatever was authored on them.
    _ragdollEnabled = !_enabledAtStart;
    SetRagdollEnabled(_enabledAtStart);
}

void Ragdoll::SetRagdollEnabled(bool enabled) {
    if (_ragdollEnabled == enabled) return;
    _ragdollEnabled = enabled;
    for (auto& ref : _bodies)
        if (RigidBody* b = ref.Get()) {
            b->SetIsKinematic(!enabled);
            if (enabled) b->WakeUp();
        }
    // With _collidersWhenOff set, the colliders end up enabled in both states.
    for (auto& ref : _colliders)
        if (Collider* c = ref.Get()) c->SetEnabled(enabled || _collidersWhenOff);
}

void Ragdoll::AddForce(const Vec3& force, ForceMode mode) {
    for (auto& ref : _bodies)
        if (RigidBody* b = ref.Get()) b->AddForce(force, mode);
}

} // namespace engine
