#include "engine/core/EngineSetup.h"

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/physics/BallJoint.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void RegisterPhysicsTypes(Registry& registry) {
    PhysicsSettings::Register(registry);
    Collider::Register(registry); // before the colliders that take its fields
    BoxCollider::Register(registry);
    SphereCollider::Register(registry);
    CapsuleCollider::Register(registry);
    MeshCollider::Register(registry);
    RigidBody::Register(registry);
    BallJoint::Register(registry);
    Ragdoll::Register(registry);
}

void InstallPhysicsSystem(World& world) {
    // Layer names are needed before any template is read, so they are set as the world is made.
    PhysicsSettings settings = PhysicsSettings::Load();
    settings.ApplyLayerNames();
    world.AddSystem(std::make_unique<PhysicsSystem>(world, settings));
}

} // namespace engine
