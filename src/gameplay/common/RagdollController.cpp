/*
 * Keeps two lists, the bones' bodies and their colliders, and switches them together between
 * animation and physics. GetData fills the lists from the children; the other methods walk them
 * and skip entries whose object is gone. To throw a body, SetRagdollActive(true) has to come
 * before GetHit, because kinematic bones do not respond to an impulse.
 */
#include "gameplay/common/RagdollController.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidBody.h"

void RagdollController::SetRagdollActive(bool active) {
    for (const engine::Ref<engine::RigidBody>& entry : ragdollRigidbodies)
        if (engine::RigidBody* body = entry.Get()) body->SetIsKinematic(!active);
    for (const engine::Ref<engine::Collider>& entry : ragdollColliders)
        if (engine::Collider* collider = entry.Get()) collider->SetEnabled(active);
    // Runs for both states, so interpolation turned off by SetNone comes back with the next
    // switch.
    SetInterpolate();
}

// An impulse changes the speed by impulse divided by mass, so the squared mass leaves a speed
// change of hitForce times mass. With a force of 3, a bone of mass 1 gains 3 and a bone of mass 2
// gets an impulse of 12 and gains 6.
void RagdollController::GetHit(engine::Vec3 hitPoint, engine::Vec3 hitForce) {
    (void)hitPoint;
    // Mass squared: heavier bones are thrown harder, not just as hard.
    for (const engine::Ref<engine::RigidBody>& entry : ragdollRigidbodies)
        if (engine::RigidBody* body = entry.Get())
            body->AddForce(hitForce * body->Mass() * body->Mass(), engine::ForceMode::Impulse);
}

void RagdollController::SetInterpolate() {
    for (const engine::Ref<engine::RigidBody>& entry : ragdollRigidbodies)
        if (engine::RigidBody* body = entry.Get())
            body->SetInterpolation(engine::RigidBodyInterpolation::Interpolate);
}

void RagdollController::SetNone() {
    for (const engine::Ref<engine::RigidBody>& entry : ragdollRigidbodies)
        if (engine::RigidBody* body = entry.Get())
            body->SetInterpolation(engine::RigidBodyInterpolation::None);
}

void RagdollController::GetData() {
    // Emptied first, so that a repeated call does not list a bone twice.
    ragdollRigidbodies.clear();
    ragdollColliders.clear();
    for (engine::RigidBody* body : GetComponentsInChildren<engine::RigidBody>(true)) {
        // The object's own body stays out of the list, so switching the ragdoll never changes it.
        if (&body->Owner() == &Owner()) continue;
        body->SetIsKinematic(true);
        ragdollRigidbodies.emplace_back(body);
    }
    for (engine::Collider* collider : GetComponentsInChildren<engine::Collider>(true)) {
        if (&collider->Owner() == &Owner()) continue;
        // The colliders stay on here although the bodies are kinematic; SetRagdollActive(false)
        // turns them off.
        collider->SetEnabled(true);
        ragdollColliders.emplace_back(collider);
    }
}

void RagdollController::OnEnable() {
    // The time scale is global, so enabling one of these components also ends a slow motion
    // started elsewhere.
    engine::Time::SetTimeScale(1.0f);
}

void RagdollController::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, RagdollController)
        .Field("ragdollRigidbodies", &RagdollController::ragdollRigidbodies)
        .Field("ragdollColliders", &RagdollController::ragdollColliders)
        .Method("SetRagdollActive", &RagdollController::SetRagdollActive)
        .Method("SetRagdollActiveTrue", &RagdollController::SetRagdollActiveTrue)
        .Method("SetRagdollActiveFalse", &RagdollController::SetRagdollActiveFalse)
        .Method("SetInterpolate", &RagdollController::SetInterpolate)
        .Method("SetNone", &RagdollController::SetNone)
        .Method("GetData", &RagdollController::GetData);
}
