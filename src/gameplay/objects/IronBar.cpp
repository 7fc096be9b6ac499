/*
 * Takes a bar apart by turning off its own collider and body, freeing the bodies of its child
 * objects and scheduling the bar's removal.
 */
#include "gameplay/objects/IronBar.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace {
constexpr float LifeAfterBreak = 3.0f;
} // namespace

void IronBar::Break() {
    // Also keeps a second call from scheduling another removal.
    if (isBreak) return;
    isBreak = true;
    if (engine::Collider* c = Owner().GetComponent<engine::Collider>()) c->SetEnabled(false);
    // The bar itself is held still, so only its parts fall.
    if (engine::RigidBody* body = Owner().GetComponent<engine::RigidBody>()) body->SetIsKinematic(true);
    for (engine::Transform* child : GetTransform().Children()) {
        engine::SceneObject& part = child->Owner();
        // A child without a body or collider is accepted; whichever it has is switched.
        if (engine::RigidBody* body = part.GetComponent<engine::RigidBody>()) body->SetIsKinematic(false);
        if (engine::Collider* c = part.GetComponent<engine::Collider>()) c->SetEnabled(true);
    }
    GetWorld().Destroy(&Owner(), LifeAfterBreak);
}

void IronBar::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, IronBar).Field("isBreak", &IronBar::isBreak).Method("Break", &IronBar::Break);
}
