#pragma once
// Switches a body between animated (kinematic bones, colliders off) and ragdoll (dynamic bones,
// colliders on). Used by the enemies and the character.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <vector>

namespace engine {
class Registry;
class RigidBody;
class Collider;
} // namespace engine

class RagdollController : public engine::Component {
public:
    // The bones' bodies and colliders.
    std::vector<engine::Ref<engine::RigidBody>> ragdollRigidbodies;
    std::vector<engine::Ref<engine::Collider>> ragdollColliders;

    void SetRagdollActive(bool active);
    // For animation events.
    void SetRagdollActiveTrue() { SetRagdollActive(true); }
    void SetRagdollActiveFalse() { SetRagdollActive(false); }
    // Impulse hitForce x mass squared on every bone; hitPoint is not used.
    void GetHit(engine::Vec3 hitPoint, engine::Vec3 hitForce);
    void SetInterpolate();
    void SetNone();
    // Collects the bodies and colliders of the children (not of the object itself), enables those
    // colliders and makes those bodies kinematic.
    void GetData();

    static void Register(engine::Registry& r);

protected:
    // Sets the time scale to 1.
    void OnEnable() override;
};
