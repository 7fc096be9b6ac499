#pragma once
// The physics world of one engine World, on Bullet. Each physics step it brings bodies and colliders
// up to date from their transforms (new, moved, rescaled or re-layered objects, kinematic moves),
// simulates one fixed step, writes dynamic bodies back to their transforms, and sends the contact and
// trigger calls of the pairs that started or stopped touching. Queries go through `Physics`.

#include "engine/core/WorldSystem.h"
#include "engine/math/Math.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsSettings.h"

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class btCollisionObject;
class btCollisionWorld;
class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btTransform;
struct btOverlapFilterCallback;

namespace engine {

class World;
class Collider;
class RigidBody;
class BallJoint;
class Transform;
struct PhysicsObject;

class PhysicsSystem final : public WorldSystem {
public:
    PhysicsSystem(World& world, const PhysicsSettings& settings);
    ~PhysicsSystem() override;

    // The physics system of the current world; null when there is none.
    static PhysicsSystem* Current();

    void OnSimulate(float step) override;

    Vec3 Gravity() const { return _gravity; }
    void SetGravity(const Vec3& gravity);
    bool LayersCollide(int a, int b) const;
    void SetLayersCollide(int a, int b, bool collide);
    bool QueriesHitTriggers() const { return _queriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { _queriesHitTriggers = hit; }
    // Physics steps simulated so far.
    int64_t StepCount() const { return _steps; }

    // Brings the physics world up to date with the scene, so queries see colliders added or moved
    // since the last step. Queries call it themselves.
    void SyncTransforms();
    btCollisionWorld& CollisionWorld();

    // Whether two collision objects may touch at all: not parts of one body, not both static, and on
    // layers that collide.
    bool ObjectsMayTouch(const PhysicsObject& a, const PhysicsObject& b) const;

    // Called by the components as they are enabled and disabled.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddBody(RigidBody& body);
    void RemoveBody(RigidBody& body);
    void AddJoint(BallJoint& joint);
    void RemoveJoint(BallJoint& joint);
    void MarkStructureDirty() { _structureDirty = true; }

private:
    void Sync(bool forStep);
    void CheckMovedColliders();
    void RebuildStructure();
    RigidBody* FindBody(const Collider& collider) const;
    void BuildBody(RigidBody& body, std::vector<Collider*> solid);
    void ApplyBodySettings(RigidBody& body);
    void BuildOwnObject(Collider& collider);
    void DestroyOwnObject(const Collider& collider);
    void AddToWorld(PhysicsObject& object);
    void RemoveFromWorld(PhysicsObject& object);
    void SyncBody(RigidBody& body, bool forStep);
    void SyncOwnObject(Collider& collider, bool always);
    void SyncJoints();
    void RemoveJointsOf(const RigidBody& body);
    void WriteBack();
    void WakeTouching(btCollisionObject& object);
    btTransform ChildPose(const Transform& bodyTransform, const Collider& collider, const Vec3& offset,
                          const Quat& rotation) const;

    World& _world;
    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _dynamics;
    std::unique_ptr<btOverlapFilterCallback> _filter;

    std::vector<Collider*> _colliders; // in registration order
    std::vector<RigidBody*> _bodies;   // parents before children after each rebuild
    std::vector<BallJoint*> _joints;
    std::unordered_map<const RigidBody*, std::unique_ptr<PhysicsObject>> _bodyObjects;
    std::unordered_map<const Collider*, std::unique_ptr<PhysicsObject>> _ownObjects;
    ContactTracker _contacts;

    std::array<uint32_t, 32> _matrix{};
    Vec3 _gravity;
    bool _queriesHitTriggers = true;
    bool _structureDirty = false;
    int64_t _steps = 0;
};

} // namespace engine
