#pragma once
// The physics world of one engine World, on Bullet. Each physics step it brings the Bullet world up
// to date with what changed in the scene (colliders and bodies placed again when added, reshaped,
// re-layered or moved under another body; moved bodies and colliders; kinematic moves), simulates
// one fixed step, writes the bodies that moved back to their transforms, and sends the contact and
// trigger calls of the pairs that started or stopped touching. Queries go through `Physics`.
//
// Only what simulates is in the Bullet world: a kinematic body without solid colliders (a ragdoll
// bone while the ragdoll is off) stays out, and so do joints that hold nothing. Bodies at rest sleep
// as Bullet lets them; static colliders and triggers sleep unless they moved, so pairs of sleeping
// objects cost nothing and keep their contacts.

#include "engine/core/Ref.h"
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
class btRigidBody;
class btTransform;
class btVector3;
struct btOverlapFilterCallback;

namespace engine {

class World;
class SceneObject;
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
    // Empties Bullet's pair cache at once, so the removals that follow do not each search it.
    void OnWorldEnd() override;

    Vec3 Gravity() const { return _gravity; }
    void SetGravity(const Vec3& gravity);
    bool LayersCollide(int a, int b) const;
    void SetLayersCollide(int a, int b, bool collide);
    bool QueriesHitTriggers() const { return _queriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { _queriesHitTriggers = hit; }
    // Physics steps simulated so far.
    int64_t StepCount() const { return _steps; }

    // Brings the physics world up to date with what changed in the scene since the last update, so
    // queries see colliders added or moved since the last step. Queries call it themselves.
    void SyncTransforms();
    btCollisionWorld& CollisionWorld();

    // Whether two collision objects may touch at all: not parts of one body, not both static, and on
    // layers that collide.
    bool ObjectsMayTouch(const PhysicsObject& a, const PhysicsObject& b) const;

    // When the collider joined, counted from the world's start: the same for the same scene made
    // the same way, whatever table slots its objects were given. Contact calls go in this order.
    uint64_t JoinOrder(const Collider& collider) const;

    // Called by the components as they are enabled and disabled, and as they change.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddBody(RigidBody& body);
    void RemoveBody(RigidBody& body);
    void AddJoint(BallJoint& joint);
    void RemoveJoint(BallJoint& joint);
    // The collider's shape or kind changed: it is placed and built again at the next update.
    void Replace(Collider& collider);
    // The body may now belong in the Bullet world or out of it.
    void Replace(RigidBody& body);
    void JointChanged() { _jointsDirty = true; }
    // A move of a body outside the Bullet world, carried out at the next step.
    void QueueMove(RigidBody& body);

private:
    void Sync(bool forStep);
    void DetectChanges();
    void Place();
    void PlaceCollider(Collider& collider);
    void PlaceBody(RigidBody& body);
    void QueueBody(RigidBody& body, bool reshape);
    void Detach(Collider& collider);
    bool WantsWorld(const RigidBody& body) const;
    void UpdateAnchors();
    void BuildBody(RigidBody& body);
    void DropBody(RigidBody& body);
    void BuildOwnObject(Collider& collider);
    void DestroyOwnObject(const Collider& collider);
    void AddToWorld(PhysicsObject& object);
    void RemoveFromWorld(PhysicsObject& object);
    void UpdateScan(Collider& collider);
    void RebuildBodyList();
    void Compact();
    void ApplyBodySettings(RigidBody& body);
    void SyncBody(RigidBody& body, bool forStep);
    void FollowBody(RigidBody& body);
    void UpdateChild(Collider& collider);
    void SyncOwnObject(Collider& collider);
    void SyncJoints();
    void DropConstraints(btRigidBody& body);
    void WriteBack();
    void ApplyOutsideMoves();
    void AwakeForStep(PhysicsObject& object);
    void SleepAgain();
    void WakeBodies(const btVector3& min, const btVector3& max);
    void WakeAround(btCollisionObject& object);
    static RigidBody* RegisteredBodyOn(const SceneObject& object);
    RigidBody* FindBody(const Collider& collider) const;
    bool StillUnder(const Collider& collider, const RigidBody& body) const;
    btTransform ChildPose(const Transform& bodyTransform, const Collider& collider, const Vec3& offset,
                          const Quat& rotation) const;
    btTransform TriggerLocal(const RigidBody& body, const Collider& collider) const;

    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _dynamics;
    std::unique_ptr<btOverlapFilterCallback> _filter;

    // Registered components in registration order; a removed one leaves a null until the next
    // compaction, so removal costs the same for any number of them.
    std::vector<Collider*> _colliders;
    uint64_t _joined = 0;
    std::vector<RigidBody*> _bodies;
    std::vector<BallJoint*> _joints;
    bool _holes = false;
    // Waiting to be placed at the next update.
    std::vector<Ref<Collider>> _queuedColliders;
    std::vector<Ref<RigidBody>> _queuedBodies;
    // Bodies in the Bullet world, parents before children, and those among them under another one.
    std::vector<RigidBody*> _worldBodies;
    std::vector<RigidBody*> _nestedBodies;
    bool _bodyListDirty = false;
    // Colliders whose own transform is watched: static colliders, triggers that do not ride on a
    // body's own object, and child colliders of bodies.
    std::vector<Collider*> _scanned;
    bool _jointsDirty = false;
    // Kinematic bodies pulled into the Bullet world to hold a dynamic body by a joint.
    std::vector<Ref<RigidBody>> _anchors;
    // Static colliders and triggers woken for one step because they moved or were added.
    std::vector<Ref<Collider>> _awake;
    std::vector<Ref<RigidBody>> _outsideMoves;
    std::unordered_map<const RigidBody*, std::unique_ptr<PhysicsObject>> _bodyObjects;
    std::unordered_map<const Collider*, std::unique_ptr<PhysicsObject>> _ownObjects;
    ContactTracker _contacts;

    std::array<uint32_t, 32> _matrix{};
    Vec3 _gravity;
    bool _queriesHitTriggers = true;
    int64_t _steps = 0;
};

} // namespace engine
