/*
 * Ties the joint's place in the PhysicsSystem to its enabled state: enabling adds it, disabling
 * removes it, and a new connected body is reported while it is registered. In a world without a
 * PhysicsSystem nothing is reported.
 */
#include "engine/physics/BallJoint.h"

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>

namespace engine {

BallJoint::BallJoint() = default;
BallJoint::~BallJoint() = default;

void BallJoint::Register(Registry& r) {
    ENGINE_COMPONENT(r, BallJoint)
        .Field("connectedBody", &BallJoint::_connectedBody)
        .Field("anchor", &BallJoint::_anchor);
}

void BallJoint::SetConnectedBody(RigidBody* body) {
    _connectedBody = body;
    // The body is stored before this, so the system finds the new one when it is told of the
    // change.
    if (_registered)
        if (auto* system = GetWorld().FindSystem<PhysicsSystem>()) system->JointChanged();
}

void BallJoint::OnEnable() {
    if (auto* system = GetWorld().FindSystem<PhysicsSystem>()) system->AddJoint(*this);
}

void BallJoint::OnDisable() {
    if (auto* system = GetWorld().FindSystem<PhysicsSystem>()) system->RemoveJoint(*this);
}

} // namespace engine
