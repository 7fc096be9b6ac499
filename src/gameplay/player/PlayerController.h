#pragma once
// The character's brain: turns the aim input into the aim pose, arrow and slow motion, fires the
// rope, carries the character along it to the landing point and snaps it onto the surface; owns
// the reactions to damage (knock-back, fall, lost star, death) and is the entry through which the
// game reads and sets the character's health.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/math/Math.h"
#include "engine/physics/RaycastHit.h"
#include "gameplay/common/Direction.h"
#include "gameplay/player/Corner.h"
#include "gameplay/player/PlaneDirection.h"
#include "gameplay/player/ShootData.h"

#include <map>
#include <memory>
#include <string>

namespace engine {
class Registry;
class RigidBody;
class Collider;
class SceneObject;
} // namespace engine
class PlayerPoint;
class InputPlayer;
class AnimPlayerController;
class HealthController;
class GrapplingGun;
class PlaneChecker;
class RagdollController;
struct PlayerConfigure;

class PlayerController : public engine::Component {
public:
    using CornerTable = std::map<Corner, std::map<PlaneDirection, engine::Vec3>>;

    // The live character (the newest created); empty once it has been destroyed.
    static inline engine::Ref<PlayerController> Instance;

    // Shows points instead of a health bar.
    bool isModeSpecial = false;
    engine::Ref<PlayerPoint> playerPoint;
    engine::Ref<InputPlayer> inputPlayer;
    engine::Ref<AnimPlayerController> animationController;
    engine::Ref<HealthController> healthController;
    engine::Ref<GrapplingGun> grapplingGun;
    // Travel speed along the rope, units per second.
    int pullSpeed = 50;
    // Ground probe used while falling.
    engine::Ref<PlaneChecker> bottomPlaneChecker;
    // Hand points: left on the ground (Up), right on every other surface and in the air.
    engine::Ref<engine::SceneObject> gunPointLeft;
    engine::Ref<engine::SceneObject> gunPointRight;
    // Aim arrow, shown only while aiming.
    engine::Ref<engine::SceneObject> directionArrow;
    // Body offset from the stop point, per landing surface.
    std::map<PlaneDirection, engine::Vec3> offSetBody;
    // Origin offset of the corner probe, per landing surface.
    std::map<PlaneDirection, engine::Vec3> pointCheckCornerOffSet;
    engine::Ref<RagdollController> ragdollController;
    // Distance to the landing point at which the bounce clip starts (Up 1, Down 2, Left and Right 0.5).
    std::map<PlaneDirection, float> distanceToReboundAnimation;
    // Travelling along the rope.
    bool isMove = false;
    // The object the landing point is attached to.
    engine::Ref<engine::SceneObject> moveTarget;
    // Landing point relative to moveTarget.
    engine::Vec3 offsetMoveTarget;
    // Last computed landing point.
    engine::Vec3 moveTargetPositionTemp;
    PlaneDirection currentPlaneDirection = PlaneDirection::None;
    PlaneDirection targetPlaneDirection = PlaneDirection::None;
    // Result of the last shot: the gun's record, or none after a shot without target.
    std::shared_ptr<ShootData> shootData;
    ::Direction faceDirection = ::Direction::Right;
    bool isAim = false;
    // The rope is flying.
    bool isShooting = false;
    // Knocked back.
    bool isHit = false;
    bool isFall = false;
    // Current and initial knock-back velocity.
    engine::Vec3 hitForce;
    engine::Vec3 hitForceMax;
    // Body centre: effects and enemies aim at it.
    engine::Ref<engine::SceneObject> bodyCenter;
    bool isDeath = false;
    // The bounce clip of the current travel has started.
    bool isRebound = false;
    // Snap distance at arrival.
    float offsetRebound = 0.01f;
    // Knock-back decay rate, per second.
    float accForce = 0.5f;
    // Knock-back speed factor.
    float hitSpeed = 1.0f;
    // Aim clip per surface (a 360-degree pose table).
    std::map<PlaneDirection, std::string> animAims;
    // Idle clip per surface.
    std::map<PlaneDirection, std::string> animIdles;
    // Time since the knock-back began, scaled by accForce.
    float timeHit = 0.0f;
    // Drop applied when hit on the ceiling.
    float distanceToFall = 0.75f;
    // Fall speed, units per second.
    float fallSpeed = 2.0f;
    // Scratch result of the corner probe.
    engine::RaycastHit hit;
    // Vertical distance that selects the swing clip.
    float xa = 3.0f;
    // Set when an aim ends; the shot is fired in the next physics step.
    bool requestShoot = false;

    // Fills the clip tables and the rebound distances.
    PlayerController();

    bool IsDeath() const { return isDeath; }
    bool IsHit() const { return isHit; }
    bool IsMove() const { return isMove; }
    bool IsFall() const { return isFall; }
    // The corner table of the corner-offset asset (empty without one).
    const CornerTable& cornerOffSet() const;
    // moveTarget + offsetMoveTarget with z = 0; also stored in moveTargetPositionTemp.
    engine::Vec3 moveTargetPosition();
    // Normalised shot direction, or zero without a shot; the direction of the character's hits.
    engine::Vec3 MoveDirection() const;

    int GetCurrentHealth() const;
    int GetMaxHealth() const;
    // Shows the points in the special mode, sets the health and posts PlayerChangePoint.
    void SetMaxHealth(int maxHealth, int currentHealth);
    void SetModeSpecialWithHealth(int health);
    // Knock-back without damage; `method` is a Method cause.
    void GetHit(engine::Vec3 hitPoint, engine::Vec3 hitForce, const std::string& method);
    // GetHit with zero force and the cause "Fall".
    void Fall();
    void Stop() { isMove = false; }
    void RopeDisable(bool isBrokenRope);
    void SetCurrentPlaneDirection(PlaneDirection direction) { currentPlaneDirection = direction; }
    // The hand point for the current surface.
    engine::SceneObject* GetPointHand() const;
    // The aim pose for an input angle (0-359, counter-clockwise from screen-up).
    void PlayAimWithAngle(int angle);
    // Sets the x scale at once and turns the body to the facing's yaw over 0.2 s.
    void SetFaceDirection(::Direction face);
    void PlayAnimIdle();
    // Holds the aim clip of the current surface at normalised time t.
    void PlayAnimAim(float normalizedTime);

    // Input handlers.
    void OnStarAnimWithAngle(int angle);
    void OnStayAnimWithAngle(int angle);
    void OnEndAnimWithAngle(int angle);
    // The rope has reached its target.
    void OnRopeTensioned(engine::Collider* collider);
    // After each damage taken.
    void OnHealthChanged(engine::Vec3 hitPoint, engine::Vec3 hitForce, int health, const std::string& method);

    // Landing point: moveTarget and offsetMoveTarget from a shot.
    void CalculateMoveTarget(const ShootData& shot);
    // Push off a corner: (hit - origin) + offset when the probe hits closer than the offset's
    // length, zero otherwise.
    engine::Vec3 BodyOffsetWithCorner(Corner corner, PlaneDirection plane, engine::Vec3 origin,
                                      engine::Vec3 direction);

    static void Register(engine::Registry& r);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnPhysicsStep() override;
    // The arrival check.
    void OnLateFrame() override;
    void OnDisable() override;

private:
    void Shoot();
    void MoveUpdate();
    void FallUpdate();
    void SetHitIsTrue(engine::Vec3 force);
    void SetHitIsFalse();
    void Death(const std::string& method);
    // Places the arrow at the hand point, turned to the angle.
    void UpdateArrow(int angle);
    // Aim fraction of an input angle for the current facing.
    float AimFraction(int angle) const;
    // Hides the arrow and ends the slow motion of an aim.
    void StopAiming();
    // The web splash where the rope landed, turned to the surface.
    void PlaceWebEffect();
    engine::Sequence TurnToFace(::Direction face);
    // The corner table's entry; a missing one reads as zero.
    engine::Vec3 CornerOffset(Corner corner, PlaneDirection plane) const;
    engine::Vec3 BodyPosition() const;
    // A kinematic move in the next simulation.
    void MoveBody(engine::Vec3 position);
    // Through the animation wrapper at speed 1.
    void CrossFade(const std::string& clip, float transition = 0.1f);
    // Through the time-scale service.
    void SetTimeScale(float scale);

    // Corner-offset asset.
    std::shared_ptr<const PlayerConfigure> _playerConfigure;
    // The character's kinematic body, found on the same object when created.
    engine::Ref<engine::RigidBody> _rig;
    engine::SequenceHandle _turnSequence;
};
