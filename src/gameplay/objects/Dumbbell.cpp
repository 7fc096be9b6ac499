/*
 * Releases a hanging weight when an object tagged Player touches this one. The contact leads to
 * ActivateDumbbell, which is also registered as a method and so can be triggered without a
 * contact. It runs once, turning off this object's colliders, fixing the hook and handing the
 * chain links and the weight to physics.
 */
#include "gameplay/objects/Dumbbell.h"

#include "core/common/AudioController.h"
#include "core/common/GameSound.h"
#include "core/common/Tag.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"

using GameResources::Scripts::Common::Tag;

void Dumbbell::OnContactEnter(const engine::Collision& collision) {
    if (collision.collider && collision.collider->Owner().Tag() == Tag::Player) ActivateDumbbell();
}

void Dumbbell::ActivateDumbbell() {
    // Several contacts can arrive before the colliders are off, and only the first may play the
    // sound and release the chain.
    if (isActivated) return;
    isActivated = true;
    AudioController::PlaySound(GameSound::ChainBreak);
    for (engine::Collider* c : Owner().GetComponents<engine::Collider>())
        c->SetEnabled(false);
    // Kinematic keeps the hook in place. It must not be listed in rigRopes too, since the loop
    // below would make it dynamic again.
    if (engine::RigidBody* hook = activateRig.Get()) hook->SetIsKinematic(true);
    for (const engine::Ref<engine::RigidBody>& link : rigRopes) {
        if (engine::RigidBody* body = link.Get()) {
            body->SetConstraints(engine::RigidBodyConstraints::None);
            body->SetIsKinematic(false);
        }
    }
    if (engine::RigidBody* weight = rigDumbbell.Get()) {
        // It swings and falls in the plane of the level.
        weight->SetConstraints(engine::RigidBodyConstraints::FreezePositionZ |
                               engine::RigidBodyConstraints::FreezeRotation);
        weight->SetIsKinematic(false);
    }
}

void Dumbbell::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, Dumbbell)
        .Field("rigRopes", &Dumbbell::rigRopes)
        .Field("rigDumbbell", &Dumbbell::rigDumbbell)
        .Field("activateRig", &Dumbbell::activateRig)
        .Field("isActivated", &Dumbbell::isActivated)
        .Method("ActivateDumbbell", &Dumbbell::ActivateDumbbell);
}
