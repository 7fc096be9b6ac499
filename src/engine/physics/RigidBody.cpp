/*
 * Holds a body's settings, velocities and waiting pushes, and passes them to its Bullet body while
 * it has one. Changed settings are stored and marked dirty, then ApplySettings writes them to
 * Bullet together and clears the mark. Forces take one route, through Push, which applies them at
 * once or keeps them in _pending. Velocities are read from Bullet while _bt is set and from the
 * stored fields otherwise.
 */
#include "engine/physics/RigidBody.h"

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsObject.h"
#include "engine/physics/PhysicsSystem.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <cmath>

namespace engine {

namespace {
// Bullet damping keeps (1 - d)^dt of the velocity per step; drag keeps 1 / (1 + drag x dt).
float DampingFor(float drag) {
    if (drag <= 0.0f) return 0.0f;
    const float dt = Time::PhysicsStep();
    // Solves (1 - d)^dt = 1 / (1 + drag x dt) for d. With drag 1 and a step of 0.02, d is 1 -
    // 1.02^-50, about 0.63.
    return Mathf::Clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

// Bullet scales velocity changes by this factor, axis by axis: 0 for a frozen axis, 1 for a free
// one. Freezing only y gives (1, 0, 1).
btVector3 Factor(RigidBodyConstraints c, RigidBodyConstraints x, RigidBodyConstraints y,
                 RigidBodyConstraints z) {
    auto free = [&](RigidBodyConstraints axis) {
        return (c & axis) == RigidBodyConstraints::None ? 1.0f : 0.0f;
    };
    return {free(x), free(y), free(z)};
}

} // namespace

void RigidBody::Register(Registry& r) {
    ENGINE_ENUM(r, ForceMode, Force, Impulse, VelocityChange, Acceleration);
    ENGINE_ENUM(r, RigidBodyInterpolation, None, Interpolate, Extrapolate);
    ENGINE_COMPONENT(r, RigidBody)
        .Field("mass", &RigidBody::_mass)
        .Field("drag", &RigidBody::_drag)
        .Field("angularDrag", &RigidBody::_angularDrag)
        .Field("useGravity", &RigidBody::_useGravity)
        .Field("isKinematic", &RigidBody::_isKinematic)
        .Field("constraints", &RigidBody::_constraints)
        .Field("interpolation", &RigidBody::_interpolation)
        .Method("WakeUp", &RigidBody::WakeUp)
        .Method("Sleep", &RigidBody::Sleep);
}

void RigidBody::SettingsChanged() {
    _settingsDirty = true;
}

void RigidBody::SetMass(float mass) {
    // Bullet takes a mass of 0 to mean a static object, so zero and negative values become a tiny
    // positive mass.
    _mass = std::max(mass, 1e-7f);
    SettingsChanged();
}
void RigidBody::SetDrag(float drag) {
    _drag = std::max(drag, 0.0f);
    SettingsChanged();
}
void RigidBody::SetAngularDrag(float drag) {
    _angularDrag = std::max(drag, 0.0f);
    SettingsChanged();
}
void RigidBody::SetUseGravity(bool use) {
    if (_useGravity == use) return;
    _useGravity = use;
    SettingsChanged();
}
void RigidBody::SetIsKinematic(bool kinematic) {
    if (_isKinematic == kinematic) return;
    _isKinematic = kinematic;
    SettingsChanged();
    // Whether it belongs in the Bullet world may change with it.
    if (_registered)
        if (auto* system = GetWorld().FindSystem<PhysicsSystem>()) system->Replace(*this);
}
void RigidBody::SetConstraints(RigidBodyConstraints constraints) {
    _constraints = constraints;
    SettingsChanged();
}

Vec3 RigidBody::Velocity() const {
    return _bt ? FromBullet(_bt->getLinearVelocity()) : _velocity;
}

void RigidBody::SetVelocity(const Vec3& velocity) {
    _velocity = velocity;
    if (!_bt) return;
    // The factor zeroes the frozen axes, because Bullet's setLinearVelocity does not apply it.
    _bt->setLinearVelocity(ToBullet(velocity) * _bt->getLinearFactor());
    // A zero velocity does not wake a sleeping body.
    if (velocity.SqrLength() > 0.0f) _bt->activate(true);
}

Vec3 RigidBody::AngularVelocity() const {
    return _bt ? FromBullet(_bt->getAngularVelocity()) : _angularVelocity;
}

void RigidBody::SetAngularVelocity(const Vec3& velocity) {
    _angularVelocity = velocity;
    if (!_bt) return;
    _bt->setAngularVelocity(ToBullet(velocity) * _bt->getAngularFactor());
    if (velocity.SqrLength() > 0.0f) _bt->activate(true);
}

// A pose written to the transform since the last physics update is where the body is now: the next
// step teleports it there, so a move computed from Position() starts from it.
Vec3 RigidBody::Position() const {
    bool current = _bt && GetTransform().ChangeCount() == _seenChange;
    return current ? FromBullet(_bt->getWorldTransform().getOrigin()) : GetTransform().Position();
}

Quat RigidBody::Rotation() const {
    bool current = _bt && GetTransform().ChangeCount() == _seenChange;
    return current ? FromBullet(_bt->getWorldTransform().getRotation()) : GetTransform().Rotation();
}

void RigidBody::MovePosition(const Vec3& position) {
    // A second call before the move is carried out replaces the first. Position and rotation are
    // held apart, so either can be given alone.
    _movePosition = position;
    QueueMove();
}

void RigidBody::MoveRotation(const Quat& rotation) {
    _moveRotation = rotation.Normalized();
    QueueMove();
}

void RigidBody::QueueMove() {
    if (_registered && !_bt)
        if (auto* system = GetWorld().FindSystem<PhysicsSystem>()) system->QueueMove(*this);
}

void RigidBody::AddForce(const Vec3& force, ForceMode mode) {
    Push({force, {}, mode, PendingForce::Linear});
}

void RigidBody::AddRelativeForce(const Vec3& force, ForceMode mode) {
    // Turned to world space at the time of the call, so a push that has to wait keeps this
    // direction even if the body turns meanwhile.
    Push({Rotation() * force, {}, mode, PendingForce::Linear});
}

void RigidBody::AddTorque(const Vec3& torque, ForceMode mode) {
    Push({torque, {}, mode, PendingForce::Torque});
}

void RigidBody::AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode) {
    Push({force, position, mode, PendingForce::AtPosition});
}

void RigidBody::AddExplosionForce(float force, const Vec3& center, float radius, float upwardsModifier,
                                  ForceMode mode) {
    Vec3 position = Position();
    float distance = Vec3::Distance(position, center);
    if (radius > 0.0f && distance > radius) return;
    // With force 100 and radius 10, a body 4 away gets 60 and one at the edge gets 0. A radius of
    // 0 or less gives the full force at any distance.
    float strength = radius > 0.0f ? force * (1.0f - distance / radius) : force;
    // With the centre at the origin and a modifier of 2, a body at (3, 0, 0) is pushed along (3,
    // 2, 0). The fall-off above still uses the real centre.
    Vec3 direction = (position - (center - Vec3::Up() * upwardsModifier)).Normalized();
    // A body exactly at the lowered centre has no direction away from it, so it is pushed straight
    // up.
    if (direction.SqrLength() == 0.0f) direction = Vec3::Up();
    AddForce(direction * strength, mode);
}

// A push on a kinematic body is dropped on both paths, not saved for when it turns dynamic. After
// SetIsKinematic(false) a push is kept, since _isKinematic has already changed while the settings
// are still dirty.
void RigidBody::Push(const PendingForce& f) {
    // Forces wait while the body is not in the physics world or has settings not yet applied
    // (made dynamic in the same frame, say), so they act on the body as it will be.
    if (_bt && !_settingsDirty)
        ApplyNow(f);
    else if (!_isKinematic)
        _pending.push_back(f);
}

// Bullet gathers forces and torques and applies them over the next step, while impulses and
// velocity changes act at once.
void RigidBody::ApplyNow(const PendingForce& f) {
    if (_isKinematic || !_bt) return;
    btRigidBody& b = *_bt;
    const btVector3 v = ToBullet(f.force);
    const float step = Time::PhysicsStep();
    switch (f.kind) {
    case PendingForce::Linear:
        switch (f.mode) {
        case ForceMode::Force:
            b.applyCentralForce(v);
            break;
        case ForceMode::Acceleration:
            // The mass cancels Bullet's division by it: an acceleration of 3 on mass 2 becomes a
            // force of 6, which gives 3 again.
            b.applyCentralForce(v * _mass);
            break;
        case ForceMode::Impulse:
            b.applyCentralImpulse(v);
            break;
        case ForceMode::VelocityChange:
            b.setLinearVelocity(b.getLinearVelocity() + v * b.getLinearFactor());
            break;
        }
        break;
    case PendingForce::Torque:
        switch (f.mode) {
        case ForceMode::Force:
            b.applyTorque(v);
            break;
        case ForceMode::Impulse:
            b.applyTorqueImpulse(v);
            break;
        case ForceMode::Acceleration:
            // Written straight to the velocity, so the body's inertia plays no part: 10 with a
            // step of 0.02 adds 0.2 radians per second.
            b.setAngularVelocity(b.getAngularVelocity() + v * step * b.getAngularFactor());
            break;
        case ForceMode::VelocityChange:
            b.setAngularVelocity(b.getAngularVelocity() + v * b.getAngularFactor());
            break;
        }
        break;
    case PendingForce::AtPosition: {
        // Bullet expects the point relative to the body's origin, along world axes.
        const btVector3 arm = ToBullet(f.position) - b.getWorldTransform().getOrigin();
        switch (f.mode) {
        case ForceMode::Force:
            b.applyForce(v, arm);
            break;
        case ForceMode::Acceleration:
            b.applyForce(v * _mass, arm);
            break;
        case ForceMode::Impulse:
            b.applyImpulse(v, arm);
            break;
        case ForceMode::VelocityChange:
            b.applyImpulse(v * _mass, arm);
            break;
        }
        break;
    }
    }
    // Bullet does not wake a body when a force is applied, so without this a sleeping one would
    // stay where it is.
    b.activate(true);
}

// Needs both _bt and _object, which are used without a null check.
void RigidBody::ApplySettings(const Vec3& gravity) {
    const PhysicsObject* o = _object;
    // Read before the flags change, since the kinematic branch needs the earlier state.
    bool wasKinematic = _bt->isKinematicObject();
    int flags = _bt->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (_isKinematic) {
        _bt->setMassProps(0.0f, btVector3(0, 0, 0));
        // Must follow setMassProps, which marks a body of mass 0 as static. Writing back the flags
        // saved earlier removes that mark and leaves the body kinematic.
        _bt->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // It sleeps like any body once it stops; a move or a teleport wakes it, and Bullet then wakes
        // what it touches.
        if (_bt->getActivationState() == DISABLE_DEACTIVATION) _bt->forceActivationState(ACTIVE_TAG);
        // Forced, because activate otherwise ignores kinematic objects.
        _bt->activate(true);
        // Starts from rest where it is, so the switch itself is no motion.
        if (!wasKinematic) _bt->setInterpolationWorldTransform(_bt->getWorldTransform());
    } else {
        btVector3 inertia(0, 0, 0);
        const float mass = std::max(_mass, 1e-7f);
        // A lone shape gives its own inertia, which is closer than a compound's, since Bullet
        // estimates that from the bounding box.
        if (o->colliders.size() == 1 && o->shapes.size() == 1) {
            o->shapes[0].shape->calculateLocalInertia(mass, inertia);
            // The child may sit away from the body's origin.
            btVector3 d = o->ChildTransform(0).getOrigin();
            // The parallel axis rule: mass 2 at an offset of (0, 3, 0) adds (18, 0, 18).
            inertia += btVector3(d.y() * d.y() + d.z() * d.z(), d.x() * d.x() + d.z() * d.z(),
                                 d.x() * d.x() + d.y() * d.y()) *
                       mass;
        } else if (!o->colliders.empty()) {
            o->object->getCollisionShape()->calculateLocalInertia(mass, inertia);
        } else {
            // The inertia of a solid sphere of radius 1, so mass 5 gives 2 on each axis. With zero
            // inertia Bullet would not let torques turn the body.
            inertia = btVector3(0.4f, 0.4f, 0.4f) * mass;
        }
        _bt->setMassProps(mass, inertia);
        _bt->setCollisionFlags(flags);
        // A plain activate cannot leave DISABLE_DEACTIVATION, and a body left in that state would
        // never fall asleep.
        if (_bt->getActivationState() == DISABLE_DEACTIVATION || _bt->getActivationState() == ISLAND_SLEEPING)
            _bt->forceActivationState(ACTIVE_TAG);
        _bt->activate(true);
    }
    // Brings the world-space inertia in line with the new mass properties and the current
    // rotation.
    _bt->updateInertiaTensor();
    // Without this flag, adding the body to the world would replace the gravity set on the next
    // line with the world's own, and _useGravity would have no effect.
    _bt->setFlags(_bt->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    _bt->setGravity(_useGravity && !_isKinematic ? ToBullet(gravity) : btVector3(0, 0, 0));
    _bt->setDamping(DampingFor(_drag), DampingFor(_angularDrag));
    using C = RigidBodyConstraints;
    _bt->setLinearFactor(Factor(_constraints, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ));
    _bt->setAngularFactor(Factor(_constraints, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ));
    // The body may fall asleep once both its linear and angular speeds stay below 0.1 for long
    // enough.
    _bt->setSleepingThresholds(0.1f, 0.1f);
    // From here on Push applies forces directly again.
    _settingsDirty = false;
}

bool RigidBody::IsSleeping() const {
    // A body without a Bullet body counts as awake.
    return _bt && !_bt->isActive();
}

void RigidBody::Sleep() {
    if (!_bt || _isKinematic) return;
    // Stopped first, so that no old motion resumes when something wakes the body.
    _bt->setLinearVelocity(btVector3(0, 0, 0));
    _bt->setAngularVelocity(btVector3(0, 0, 0));
    _bt->forceActivationState(ISLAND_SLEEPING);
}

void RigidBody::WakeUp() {
    if (_bt) _bt->activate(true);
}

std::vector<Collider*> RigidBody::AttachedColliders() const {
    std::vector<Collider*> out;
    // Searched anew on each call. A collider under a nested body is skipped, because its
    // AttachedRigidBody is that other body.
    for (Collider* c : GetComponentsInChildren<Collider>())
        if (c->AttachedRigidBody() == this) out.push_back(c);
    return out;
}

void RigidBody::OnEnable() {
    // In a world without a physics system the body is simply not registered, and its setters and
    // pushes only store their values.
    if (auto* system = GetWorld().FindSystem<PhysicsSystem>()) system->AddBody(*this);
}

void RigidBody::OnDisable() {
    if (auto* system = GetWorld().FindSystem<PhysicsSystem>()) system->RemoveBody(*this);
}

} // namespace engine
