#pragma once
// Switches a character between its animated pose and a ragdoll. While off, the bone bodies are
// kinematic and follow their transforms (the pose), and the bone colliders are off unless
// `collidersWhenOff`; switched on, the bodies turn dynamic and fall, their colliders on. The bones are the
// authored lists, or when both are empty every body and collider on the children (not on this object itself).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/physics/ForceMode.h"

#include <vector>

namespace engine {

class Registry;
class RigidBody;
class Collider;

class Ragdoll : public Component {
public:
    static void Register(Registry& r);

    bool RagdollEnabled() const { return _ragdollEnabled; }
    void SetRagdollEnabled(bool enabled);
    void EnableRagdoll() { SetRagdollEnabled(true); }
    void DisableRagdoll() { SetRagdollEnabled(false); }
    // The same push for every bone.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Impulse);

    const std::vector<Ref<RigidBody>>& Bodies() const { return _bodies; }
    const std::vector<Ref<Collider>>& Colliders() const { return _colliders; }

protected:
    void OnCreate() override;

private:
    std::vector<Ref<RigidBody>> _bodies;
    std::vector<Ref<Collider>> _colliders;
    bool _enabledAtStart = false;
    bool _collidersWhenOff = false;
    bool _ragdollEnabled = false;
};

} // namespace engine
