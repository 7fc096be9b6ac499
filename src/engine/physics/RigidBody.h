#pragma once
// A body the physics world moves: dynamic (gravity, forces, contacts push it) or kinematic (moved by
// MovePosition/MoveRotation, pushing dynamic bodies but never pushed). Its colliders are those on its
// object and on children without a body of their own. Setting the transform teleports a body at the
// next step: a dynamic one keeps its velocity, a kinematic one gets none from the jump (so bones that
// follow an animated pose start a ragdoll at rest). Velocities are in world space, angular velocity
// in radians per second.

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidBodyConstraints.h"

#include <cstdint>
#include <optional>
#include <vector>

class btRigidBody;

namespace engine {

class Registry;
class PhysicsSystem;
class Collider;
class ContactTracker;
struct PhysicsObject;

// Kept for authored data and read back by gameplay; the fixed step is short enough to draw without it.
enum class RigidBodyInterpolation { None, Interpolate, Extrapolate };

class RigidBody : public Component {
public:
    static void Register(Registry& r);

    float Mass() const { return _mass; }
    void SetMass(float mass);
    // Linear drag: the velocity shrinks by 1 / (1 + drag x step) each step.
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool use);
    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool kinematic);
    RigidBodyConstraints Constraints() const { return _constraints; }
    void SetConstraints(RigidBodyConstraints constraints);
    RigidBodyInterpolation Interpolation() const { return _interpolation; }
    void SetInterpolation(RigidBodyInterpolation interpolation) { _interpolation = interpolation; }

    Vec3 Velocity() const;
    void SetVelocity(const Vec3& velocity);
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(const Vec3& velocity);
    // The body's pose in the physics world (its transform's world pose between steps).
    Vec3 Position() const;
    Quat Rotation() const;

    // Kinematic bodies move there in the next physics step, pushing what is in the way; a dynamic
    // body is placed there at the next step.
    void MovePosition(const Vec3& position);
    void MoveRotation(const Quat& rotation);

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    // The force acts at a world point, so it also turns the body about its origin.
    void AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode = ForceMode::Force);
    // A push away from `center` that falls off linearly to nothing at `radius` (0: no fall-off),
    // measured to the body's position. The push direction is taken from a point `upwardsModifier`
    // below the centre, which lifts bodies on the ground.
    void AddExplosionForce(float force, const Vec3& center, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    // Colliders that currently move with this body.
    std::vector<Collider*> AttachedColliders() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;
    friend class ContactTracker;
    struct PendingForce {
        Vec3 force;
        Vec3 position;
        ForceMode mode = ForceMode::Force;
        enum Kind { Linear, Torque, AtPosition } kind = Linear;
    };
    void Push(const PendingForce& f);
    void ApplyNow(const PendingForce& f);
    void SettingsChanged();
    // Moves of a body outside the Bullet world are carried out by the system at the next step.
    void QueueMove();
    // Puts the settings into the Bullet body, which is out of the world meanwhile.
    void ApplySettings(const Vec3& gravity);

    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    RigidBodyConstraints _constraints = RigidBodyConstraints::None;
    RigidBodyInterpolation _interpolation = RigidBodyInterpolation::None;

    // Values held while the body is not in the physics world.
    Vec3 _velocity;
    Vec3 _angularVelocity;
    std::vector<PendingForce> _pending;
    std::optional<Vec3> _movePosition;
    std::optional<Quat> _moveRotation;

    // Kept by the physics system while the body is registered. A kinematic body without solid
    // colliders stays out of the Bullet world (no _bt) unless a joint holds a dynamic body to it.
    bool _registered = false;
    bool _queued = false;     // waits in the system's list of bodies to place again
    bool _shapeDirty = false; // its set of solid colliders changed
    bool _settingsDirty = true;
    bool _moved = false;  // placed by a move in this step, so written back to the transform
    bool _anchor = false; // kinematic, without colliders, but holding a dynamic body by a joint
    btRigidBody* _bt = nullptr;
    PhysicsObject* _object = nullptr;
    std::vector<Collider*> _attached; // colliders that move with it, triggers included
    const Transform* _seenParent = nullptr;
    uint32_t _seenChange = ~0u;
    int _seenLayer = 0;
    uint32_t _index = 0;
    Vec3 _stepVelocity; // before the latest step, for relative velocities of contacts
    int _depth = 0;
    int64_t _followed = -1; // the step after which its triggers last followed it
};

} // namespace engine
