/*
 * Takes the character from aim through shot and travel to landing. Aim events pose the character
 * and slow time; release just requests a shot, which the next physics step fires and turns into a
 * landing point. The rope's tension callback then starts the travel, physics steps move the body,
 * and the late frame ends it. Hits and falls take over the physics step through isHit and isFall.
 * currentPlaneDirection is the surface held now and targetPlaneDirection the one ahead; clips and
 * offsets are looked up by them.
 */
#include "gameplay/player/PlayerController.h"

#include "core/actors/EffectPools.h"
#include "core/common/Animation.h"
#include "core/common/AudioController.h"
#include "core/common/GameSound.h"
#include "core/common/Method.h"
#include "core/common/VibrateUtil.h"
#include "core/data/GameData.h"
#include "core/events/EventDispatcherExtension.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "gameplay/common/HealthController.h"
#include "gameplay/common/RagdollController.h"
#include "gameplay/level/ControllerTimeScale.h"
#include "gameplay/level/GamePlayData.h"
#include "gameplay/player/AnimPlayerController.h"
#include "gameplay/player/GrapplingGun.h"
#include "gameplay/player/InputPlayer.h"
#include "gameplay/player/PlaneChecker.h"
#include "gameplay/player/PlayerConfigure.h"
#include "gameplay/player/PlayerPoint.h"

#include <cmath>
#include <cstdint>

using GameResources::Scripts::Common::Animation;
using GameResources::Scripts::Common::Method;

namespace {
// Used on all three axes; facing left negates the x scale alone.
constexpr float ModelScale = 1.2f;
// Time scale while the player aims.
constexpr float AimTimeScale = 0.1f;
// Seconds of the turn to a new facing, counted in physics steps.
constexpr float TurnSeconds = 0.2f;

// A surface without an entry adds no offset.
engine::Vec3 Lookup(const std::map<PlaneDirection, engine::Vec3>& table, PlaneDirection plane) {
    auto it = table.find(plane);
    return it == table.end() ? engine::Vec3::Zero() : it->second;
}

// Where a surface's normal says the character will cling; slanted surfaces count as a ceiling.
PlaneDirection PlaneOfNormal(engine::Vec3 normal) {
    // The small tolerance absorbs rounding in the normal. A slope such as (0.7, 0.7, 0) matches
    // none of the four tests and ends as Down.
    if (std::fabs(normal.y - 1.0f) < 1e-4f) return PlaneDirection::Up;
    if (std::fabs(normal.y + 1.0f) < 1e-4f) return PlaneDirection::Down;
    if (std::fabs(normal.x - 1.0f) < 1e-4f) return PlaneDirection::Right;
    if (std::fabs(normal.x + 1.0f) < 1e-4f) return PlaneDirection::Left;
    return PlaneDirection::Down;
}

// Takes an effect from a pool and puts it at `position`; null (logged) when the pool is missing.
engine::SceneObject* TakeEffect(ObjectProvider* pool, const char* poolName, engine::Vec3 position) {
    if (!pool) {
        engine::Log::Warning("PlayerController: no ", poolName, " in the scene; the effect is skipped");
        return nullptr;
    }
    // The effect is placed here but not activated; callers finish setting it up and then show it.
    engine::SceneObject* effect = pool->GetPooledObject();
    if (effect) effect->transform.SetPosition(position);
    return effect;
}
} // namespace

PlayerController::PlayerController() {
    // None has an aim clip but no idle clip: the character can aim in mid-air, while PlayAnimIdle
    // leaves the running clip alone there.
    animAims = {{PlaneDirection::Up, Animation::Player::GroundAim},
                {PlaneDirection::Down, Animation::Player::CeilingAim},
                {PlaneDirection::Left, Animation::Player::WallAim},
                {PlaneDirection::Right, Animation::Player::WallAim},
                {PlaneDirection::None, Animation::Player::AirAnim}};
    animIdles = {{PlaneDirection::Up, Animation::Player::GroundIdle},
                 {PlaneDirection::Down, Animation::Player::CeilingIdle},
                 {PlaneDirection::Left, Animation::Player::WallIdle},
                 {PlaneDirection::Right, Animation::Player::WallIdle}};
    // Distance from the landing point at which the bounce clip starts, by target surface: a
    // ceiling bounce starts 2 units out, a wall bounce half a unit.
    distanceToReboundAnimation = {{PlaneDirection::Up, 1.0f},
                                  {PlaneDirection::Down, 2.0f},
                                  {PlaneDirection::Left, 0.5f},
                                  {PlaneDirection::Right, 0.5f}};
}

// ---------------------------------------------------------------- lifecycle

void PlayerController::OnCreate() {
    GetTransform().SetLocalScale({ModelScale, ModelScale, ModelScale});
    Instance = this;
    _rig = GetComponent<engine::RigidBody>();
    if (!_rig)
        engine::Log::Error("PlayerController on '", GetTransform().Path(),
                           "': no RigidBody on the character; it cannot travel, be knocked back or fall");
}

// Each missing component is logged and costs just its own ability. Every Add here has its Remove
// in OnDisable; keep the two in step.
void PlayerController::OnEnable() {
    if (InputPlayer* input = inputPlayer.Get()) {
        input->OnStartAim.Add(this, &PlayerController::OnStarAnimWithAngle);
        input->OnStayAim.Add(this, &PlayerController::OnStayAnimWithAngle);
        input->OnEndAim.Add(this, &PlayerController::OnEndAnimWithAngle);
    } else {
        engine::Log::Error("PlayerController on '", GetTransform().Path(),
                           "': no InputPlayer; it cannot aim");
    }
    if (GrapplingGun* gun = grapplingGun.Get())
        gun->OnTensioned.Add(this, &PlayerController::OnRopeTensioned);
    else
        engine::Log::Error("PlayerController on '", GetTransform().Path(),
                           "': no GrapplingGun; it cannot shoot");
    if (HealthController* health = healthController.Get())
        health->OnTakeDamage.Add(this, &PlayerController::OnHealthChanged);
    else
        engine::Log::Error("PlayerController on '", GetTransform().Path(),
                           "': no HealthController; it takes no damage");
}

void PlayerController::OnDisable() {
    if (InputPlayer* input = inputPlayer.Get()) {
        input->OnStartAim.Remove(this, &PlayerController::OnStarAnimWithAngle);
        input->OnStayAim.Remove(this, &PlayerController::OnStayAnimWithAngle);
        input->OnEndAim.Remove(this, &PlayerController::OnEndAnimWithAngle);
    }
    if (GrapplingGun* gun = grapplingGun.Get())
        gun->OnTensioned.Remove(this, &PlayerController::OnRopeTensioned);
    if (HealthController* health = healthController.Get())
        health->OnTakeDamage.Remove(this, &PlayerController::OnHealthChanged);
}

void PlayerController::OnStart() {
    CrossFade(Animation::Player::GroundIdle);
}

void PlayerController::OnPhysicsStep() {
    // The body moves first. A shot requested by an input event waits until here, so its rays are
    // cast in the physics step.
    MoveUpdate();
    if (requestShoot) Shoot();
}

void PlayerController::OnLateFrame() {
    // A hit or fall owns the body, so a travel can't land while one is in progress.
    if (isHit || isFall || !isMove) return;
    const engine::Vec3 landing = moveTargetPosition();
    if (engine::Vec3::Distance(BodyPosition(), landing) >= offsetRebound) return;
    // The state is already that of a landed character when letting go of the rope raises the gun's
    // callbacks. The final SetPosition closes the remaining gap, which is less than offsetRebound.
    isMove = false;
    currentPlaneDirection = targetPlaneDirection;
    if (GrapplingGun* gun = grapplingGun.Get()) gun->RopeDisable(false);
    GetTransform().SetPosition(landing);
}

// ---------------------------------------------------------------- health and mode

int PlayerController::GetCurrentHealth() const {
    return healthController ? healthController->CurrentHealth() : 0;
}

int PlayerController::GetMaxHealth() const {
    return healthController ? healthController->MaxHealth() : 0;
}

void PlayerController::SetMaxHealth(int maxHealth, int currentHealth) {
    // The label follows in the special mode alone, but the event below is posted in every mode.
    if (GamePlayData::isSpecialMode)
        if (PlayerPoint* label = playerPoint.Get()) label->SetPoint(currentHealth);
    if (HealthController* health = healthController.Get()) health->SetMaxHealth(maxHealth, currentHealth);
    EventDispatcherExtension::PostEvent(this, EventID::PlayerChangePoint, currentHealth);
}

void PlayerController::SetModeSpecialWithHealth(int health) {
    // This flag is separate from GamePlayData::isSpecialMode and makes OnHealthChanged refresh the
    // label. The health is set before the label reads it back.
    isModeSpecial = true;
    if (HealthController* h = healthController.Get()) h->SetMaxHealth(health, health);
    if (PlayerPoint* label = playerPoint.Get()) label->SetPoint(GetCurrentHealth());
}

// ---------------------------------------------------------------- aim and shot

engine::SceneObject* PlayerController::GetPointHand() const {
    // On the ground the rope leaves from the left point, anywhere else, mid-air included, from the
    // right. Without an assigned point the character itself serves, so callers need no null check.
    const engine::Ref<engine::SceneObject>& hand =
        currentPlaneDirection == PlaneDirection::Up ? gunPointLeft : gunPointRight;
    return hand ? hand.Get() : &Owner();
}

float PlayerController::AimFraction(int angle) const {
    // Facing left mirrors the pose table: angle 90 gives 0.25 when facing right and 270 / 360 =
    // 0.75 when facing left.
    return faceDirection == ::Direction::Left ? (360.0f - static_cast<float>(angle)) / 360.0f
                                              : static_cast<float>(angle) / 360.0f;
}

void PlayerController::PlayAimWithAngle(int angle) {
    PlayAnimAim(AimFraction(angle));
}

void PlayerController::PlayAnimAim(float normalizedTime) {
    AnimPlayerController* anim = animationController.Get();
    auto clip = animAims.find(currentPlaneDirection);
    if (!anim || clip == animAims.end()) return;
    // Speed 0 holds the frame: the aim clip is a pose table indexed by degree.
    anim->Play(clip->second, 0, normalizedTime, 0.0f);
}

void PlayerController::PlayAnimIdle() {
    if (currentPlaneDirection == PlaneDirection::None) return;
    auto clip = animIdles.find(currentPlaneDirection);
    if (clip != animIdles.end()) CrossFade(clip->second);
}

void PlayerController::UpdateArrow(int angle) {
    engine::SceneObject* arrow = directionArrow.Get();
    if (!arrow) return;
    arrow->transform.SetPosition(GetPointHand()->transform.Position());
    arrow->transform.SetEulerAngles({0.0f, 0.0f, static_cast<float>(angle)});
}

void PlayerController::OnStarAnimWithAngle(int angle) {
    // Since isAim stays false, the rest of a drag begun during a knock-back is ignored too.
    if (isHit) return;
    // An aim can interrupt the last stretch to a ceiling, when the bounce clip already plays but
    // the old surface is still recorded; the body is then lowered by 1. This test must come before
    // the surface is reset to None below, or a travel from ceiling to ceiling would be lowered as
    // well.
    if (currentPlaneDirection != PlaneDirection::Down && animationController &&
        animationController->CurrentAnim() == Animation::Player::CeilingBounce)
        GetTransform().Translate({0.0f, -1.0f, 0.0f}, true);
    if (isMove) {
        // A new aim during the travel drops the character from mid-air.
        isMove = false;
        isFall = true;
        currentPlaneDirection = PlaneDirection::None;
    }
    // The rope of the previous shot is let go before the new aim begins.
    RopeDisable(false);
    isAim = true;
    if (engine::SceneObject* arrow = directionArrow.Get()) arrow->SetActive(true);
    UpdateArrow(angle);
    PlayAimWithAngle(angle);
    SetTimeScale(AimTimeScale);
}

void PlayerController::OnStayAnimWithAngle(int angle) {
    if (!isAim) return;
    UpdateArrow(angle);
    PlayAimWithAngle(angle);
}

void PlayerController::OnEndAnimWithAngle(int) {
    // When a hit has ended the aim, lifting the finger fires nothing.
    if (!isAim) return;
    StopAiming();
    // The shot itself is left to the next physics step.
    requestShoot = true;
}

void PlayerController::StopAiming() {
    // Release, hit and death all end an aim through here, so the arrow and the slow motion go
    // together.
    if (engine::SceneObject* arrow = directionArrow.Get()) arrow->SetActive(false);
    isAim = false;
    SetTimeScale(1.0f);
}

void PlayerController::Shoot() {
    // Cleared first, so a shot without a gun or a target isn't tried again on the next step.
    requestShoot = false;
    GrapplingGun* gun = grapplingGun.Get();
    if (!gun) {
        PlayAnimIdle();
        return;
    }
    const engine::Vec3 direction = inputPlayer ? inputPlayer->Direction().Normalized() : engine::Vec3::Zero();
    // The gun reuses one record for its shots, so this holds the latest hit, or null after a miss.
    // OnRopeTensioned and MoveDirection both check for that null.
    shootData = gun->Shoot(direction, GetPointHand(), GetCurrentHealth());
    if (!shootData) {
        PlayAnimIdle();
        return;
    }
    isShooting = true;
    // The surface must be known before CalculateMoveTarget, which looks up its offsets by it.
    targetPlaneDirection = PlaneOfNormal(shootData->normalPlane);
    CalculateMoveTarget(*shootData);
    AudioController::PlaySound(GameSound::SpiderShoot);
    EventDispatcherExtension::PostEvent(this, EventID::PlayerShoot);
}

void PlayerController::OnRopeTensioned(engine::Collider*) {
    // A new tension re-arms the bounce clip for the coming travel.
    isShooting = false;
    isRebound = false;
    if (!shootData) return;
    switch (shootData->typeTarget) {
    case TypeObject::Switch:
    case TypeObject::GroundBox:
        // The target reacts; the character stays where it is.
        PlayAnimIdle();
        RopeDisable(false);
        return;
    // These targets get no web on their surface, but the character still travels.
    case TypeObject::Box:
    case TypeObject::Enemy:
    case TypeObject::Heavy:
        break;
    default:
        PlaceWebEffect();
        break;
    }
    // A taut rope catches a falling character; with isFall still set, MoveUpdate would go on
    // dropping it.
    isFall = false;
    // Angles count counter-clockwise from up, so 181 to 359 lie on the right. Straight up (0) and
    // straight down (180) face left.
    SetFaceDirection(inputPlayer && inputPlayer->Angle() > 180 ? ::Direction::Right : ::Direction::Left);
    // The height difference picks the clip, and anything within xa counts as level. If xa were 1,
    // a landing 1.5 higher would play CeilingSwing and one 0.5 higher would count as level, where
    // a box or enemy gets the attack clip without a blend.
    const float dy = moveTargetPosition().y - GetTransform().Position().y;
    isMove = true;
    if (dy > xa)
        CrossFade(Animation::Player::CeilingSwing);
    else if (dy < -xa)
        CrossFade(Animation::Player::GroundSwing);
    else if (shootData->typeTarget == TypeObject::Box || shootData->typeTarget == TypeObject::Enemy)
        CrossFade(Animation::Player::Attack1, 0.0f);
    else
        CrossFade(Animation::Player::WallSwing);
}

void PlayerController::PlaceWebEffect() {
    // The web sits at the hit point, which can differ from the stop point the character travels
    // to.
    engine::SceneObject* web =
        TakeEffect(FxSpiderWebProvider::Instance.Get(), "FxSpiderWebProvider", shootData->hitPosition);
    if (!web) return;
    engine::Transform& t = web->transform;
    // The effect is turned to suit the surface, and small shifts such as 0.08 upwards on the
    // ground move it off that surface.
    switch (targetPlaneDirection) {
    case PlaneDirection::Up:
        t.SetEulerAngles({-90.0f, -90.0f, 0.0f});
        t.Translate({0.0f, 0.08f, 0.0f}, true);
        break;
    case PlaneDirection::Down:
        t.SetEulerAngles({-90.0f, -90.0f, 0.0f});
        t.Translate({0.0f, -0.05f, 0.0f}, true);
        break;
    case PlaneDirection::Right:
        t.SetEulerAngles({0.0f, -90.0f, 0.0f});
        t.Translate({0.05f, 0.0f, 0.0f}, true);
        break;
    case PlaneDirection::Left:
        t.SetEulerAngles({0.0f, -90.0f, 0.0f});
        break;
    case PlaneDirection::None:
        break;
    }
    // Shown last, once it is placed and turned.
    web->SetActive(true);
}

void PlayerController::RopeDisable(bool isBrokenRope) {
    if (GrapplingGun* gun = grapplingGun.Get()) gun->RopeDisable(isBrokenRope);
}

engine::Vec3 PlayerController::MoveDirection() const {
    // Zero after a miss, because the record is then null.
    return shootData ? shootData->direction.Normalized() : engine::Vec3::Zero();
}

// ---------------------------------------------------------------- travel, knock-back and fall

engine::Vec3 PlayerController::moveTargetPosition() {
    // A stop object destroyed during the travel leaves the landing point where it last was.
    if (engine::SceneObject* target = moveTarget.Get()) {
        // The position is read afresh on each call, so a stop object that moves takes the landing
        // point with it. Setting z to 0 keeps the travel in one plane.
        const engine::Vec3 p = target->transform.Position();
        moveTargetPositionTemp = engine::Vec3(p.x + offsetMoveTarget.x, p.y + offsetMoveTarget.y, 0.0f);
    }
    return moveTargetPositionTemp;
}

engine::Vec3 PlayerController::BodyPosition() const {
    return _rig ? _rig->Position() : GetTransform().Position();
}

void PlayerController::MoveBody(engine::Vec3 position) {
    // Without a rigid body nothing travels, is knocked back or falls; BodyPosition still answers
    // from the transform.
    if (engine::RigidBody* body = _rig.Get()) body->MovePosition(position);
}

void PlayerController::MoveUpdate() {
    if (isHit || isFall) {
        FallUpdate();
        return;
    }
    if (!isMove) return;
    const engine::Vec3 landing = moveTargetPosition();
    // The kinematic move takes effect in the simulation: until then the body is where it was.
    const engine::Vec3 body = BodyPosition();
    // MoveTowards stops at the landing point and can't overshoot it. At a pullSpeed of 50 and a
    // step of 0.02 seconds, the body advances by at most 1 unit.
    MoveBody(
        engine::Vec3::MoveTowards(body, landing, static_cast<float>(pullSpeed) * engine::Time::DeltaTime()));
    // The bounce clip starts once per travel; the next rope tension clears the flag.
    if (isRebound) return;
    auto reboundAt = distanceToReboundAnimation.find(targetPlaneDirection);
    // A surface without an entry gets distance 0, so its bounce waits until the body is at the
    // landing point.
    const float reboundDistance = reboundAt == distanceToReboundAnimation.end() ? 0.0f : reboundAt->second;
    if (engine::Vec3::Distance(body, landing) > reboundDistance) return;
    isRebound = true;
    switch (targetPlaneDirection) {
    case PlaneDirection::Up:
        CrossFade(Animation::Player::GroundBounce);
        break;
    case PlaneDirection::Down:
        CrossFade(Animation::Player::CeilingBounce, 0.2f);
        break;
    case PlaneDirection::Left:
    case PlaneDirection::Right:
        CrossFade(Animation::Player::WallBounce);
        break;
    case PlaneDirection::None:
        break;
    }
}

void PlayerController::FallUpdate() {
    const float step = engine::Time::DeltaTime();
    // A hit sets both flags, and this branch returns first: the knock-back runs to its end and the
    // fall follows.
    if (isHit) {
        MoveBody(BodyPosition() + hitForce * hitSpeed * step);
        timeHit += step * accForce;
        // The force fades evenly from its first value to zero as timeHit goes from 0 to 1. With an
        // accForce of 2 that takes half a second.
        hitForce = engine::Vec3::Lerp(hitForceMax, engine::Vec3::Zero(), engine::Mathf::Clamp01(timeHit));
        // A hit without force, as from Fall, is at zero at once; the second condition still holds
        // the frozen pose until timeHit passes 0.5.
        if (hitForce.SqrLength() < 1e-10f && timeHit > 0.5f) SetHitIsFalse();
        return;
    }
    if (!isFall) return;
    // Touching ground ends the fall and makes it the held surface. Without a checker the character
    // keeps falling.
    if (bottomPlaneChecker && bottomPlaneChecker->GetData()) {
        CrossFade(Animation::Player::GroundIdle);
        currentPlaneDirection = PlaneDirection::Up;
        isFall = false;
        return;
    }
    // The fall has a constant speed; nothing accelerates it.
    MoveBody(BodyPosition() + engine::Vec3::Down() * fallSpeed * step);
}

// ---------------------------------------------------------------- hits and death

void PlayerController::Fall() {
    // Falling is a hit with no force. It doesn't go through the health component's damage, so
    // outside the special mode it costs no health.
    GetHit(engine::Vec3::Zero(), engine::Vec3::Zero(), Method::Fall);
}

void PlayerController::SetHitIsTrue(engine::Vec3 force) {
    // A hit ends an aim in progress, slow motion and arrow included.
    if (isAim) StopAiming();
    isHit = true;
    isFall = true;
    // Lowers the body away from the ceiling. GetHit resets the surface to None only after this
    // call, because this test needs the old value.
    if (currentPlaneDirection == PlaneDirection::Down)
        GetTransform().Translate({0.0f, -distanceToFall, 0.0f}, true);
    // Protection lasts until SetHitIsFalse, that is, for the knock-back but not for the fall after
    // it.
    if (HealthController* health = healthController.Get()) health->SetProtected(true);
    timeHit = 0.0f;
    // hitForceMax keeps the starting force that FallUpdate fades from, while hitForce is the
    // current one.
    hitForceMax = hitForce = force;
    RopeDisable(false);
    isMove = false;
    // The pose freezes during the knock-back.
    if (AnimPlayerController* anim = animationController.Get()) anim->SetEnabled(false);
}

void PlayerController::SetHitIsFalse() {
    if (AnimPlayerController* anim = animationController.Get()) anim->SetEnabled(true);
    // isFall stays set, so the next physics step begins the drop.
    isHit = false;
    if (HealthController* health = healthController.Get()) health->SetProtected(false);
}

void PlayerController::GetHit(engine::Vec3 hitPoint, engine::Vec3 force, const std::string& method) {
    (void)hitPoint;
    // The clip is started before SetHitIsTrue, which switches the animation off.
    CrossFade(Animation::Player::GetHit);
    SetHitIsTrue(force);
    currentPlaneDirection = PlaneDirection::None;
    if (!GamePlayData::isSpecialMode) return;

    // In the special mode every hit costs a star; the last star costs the character's life.
    GamePlayData::starsClaimed -= 1;
    const engine::Vec3 center = bodyCenter ? bodyCenter->transform.Position() : GetTransform().Position();
    if (engine::SceneObject* star = TakeEffect(FxMinusOneStar::Instance.Get(), "FxMinusOneStar",
                                               center + engine::Vec3(0.0f, 1.0f, -2.0f))) {
        star->SetActive(true);
        if (auto* particles = star->GetComponent<engine::ParticleSystem>()) particles->Play();
    }
    if (GamePlayData::starsClaimed > 0) return;
    // SetHitIsTrue has just switched protection on, so it is lifted for the final damage. Taking
    // the whole current health leads OnHealthChanged to the death branch.
    if (HealthController* health = healthController.Get()) {
        health->SetProtected(false);
        health->TakeDamage(center, engine::Vec3::Zero(), health->CurrentHealth(), method);
    }
}

void PlayerController::OnHealthChanged(engine::Vec3 hitPoint, engine::Vec3 force, int health,
                                       const std::string& method) {
    // The new health is stored for both outcomes, before either branch runs.
    GameData::SetCurrentHealth(health);
    if (health < 1) {
        const engine::Vec3 center = bodyCenter ? bodyCenter->transform.Position() : GetTransform().Position();
        if (engine::SceneObject* blood =
                TakeEffect(FxBloodProvider::Instance.Get(), "FxBloodProvider", center)) {
            // The blood is turned along the force: (0, 1) gives 90 degrees, and no force gives 0.
            blood->transform.SetEulerAngles(
                {0.0f, 0.0f, std::atan2(force.y, force.x) * engine::Mathf::Rad2Deg});
            blood->SetActive(true);
        }
        Death(method);
    } else {
        GetHit(hitPoint, force, method);
    }
    // Read back after GetHit, which in the special mode can itself take the remaining health.
    if (isModeSpecial)
        if (PlayerPoint* label = playerPoint.Get()) label->SetPoint(GetCurrentHealth());
    AudioController::PlaySound(GameSound::PlayerGetHit);
    VibrateUtil::VibrateHeavyImpact();
}

void PlayerController::Death(const std::string& method) {
    // Rope and aim are ended before the component is disabled, because OnDisable detaches the
    // input handlers that would otherwise end the aim.
    RopeDisable(false);
    if (isAim) StopAiming();
    isDeath = true;
    // The animation is switched off before the ragdoll takes over, so the two don't both drive the
    // pose.
    if (AnimPlayerController* anim = animationController.Get()) anim->SetEnabled(false);
    SetEnabled(false);
    if (RagdollController* ragdoll = ragdollController.Get())
        ragdoll->SetRagdollActive(true);
    else
        engine::Log::Warning("PlayerController on '", GetTransform().Path(),
                             "': no RagdollController; no ragdoll");
    // Posted last, so listeners find the character already dead and disabled.
    EventDispatcherExtension::PostEvent(this, EventID::PlayerDied, method);
}

// ---------------------------------------------------------------- facing and animation

void PlayerController::SetFaceDirection(::Direction face) {
    faceDirection = face;
    // The mirroring takes effect at once, while the rotation follows over several physics steps.
    const float sign = face == ::Direction::Left ? -1.0f : 1.0f;
    GetTransform().SetLocalScale({sign * ModelScale, ModelScale, ModelScale});
    // Stopping the earlier turn keeps two sequences from writing the rotation at the same time.
    StopSequence(_turnSequence);
    _turnSequence = StartSequence(TurnToFace(face));
}

engine::Sequence PlayerController::TurnToFace(::Direction face) {
    co_await engine::Wait::PhysicsStep();
    co_await engine::Wait::PhysicsStep();
    // The start rotation is read after the two waits, so the blend begins from what the character
    // shows by then.
    const engine::Quat from = GetTransform().LocalRotation();
    const engine::Quat to = engine::Quat::Euler(0.0f, face == ::Direction::Right ? 90.0f : 270.0f, 0.0f);
    float elapsed = 0.0f;
    while (elapsed < TurnSeconds) {
        // Counted in fixed steps: with a step of 0.02 seconds the turn takes about 10 of them.
        elapsed += engine::Time::PhysicsStep();
        GetTransform().SetLocalRotation(
            engine::Quat::Slerp(from, to, engine::Mathf::Clamp01(elapsed / TurnSeconds)));
        co_await engine::Wait::PhysicsStep();
    }
    GetTransform().SetLocalRotation(to);
    // The handle is emptied so the next change of facing doesn't stop a finished sequence.
    _turnSequence = {};
}

void PlayerController::CrossFade(const std::string& clip, float transition) {
    if (AnimPlayerController* anim = animationController.Get()) anim->CrossFade(clip, 1.0f, transition);
}

void PlayerController::SetTimeScale(float scale) {
    if (ControllerTimeScale* time = ControllerTimeScale::Instance.Get())
        time->SetTimeScale(scale);
    else
        engine::Log::Warning("PlayerController: no ControllerTimeScale; the time scale stays ",
                             engine::Time::TimeScale());
}

// ---------------------------------------------------------------- landing point

const PlayerController::CornerTable& PlayerController::cornerOffSet() const {
    // A shared empty table lets a reference be returned without a configuration; every corner
    // offset is then zero.
    static const CornerTable none;
    return _playerConfigure ? _playerConfigure->cornerOffSet : none;
}

engine::Vec3 PlayerController::CornerOffset(Corner corner, PlaneDirection plane) const {
    const CornerTable& table = cornerOffSet();
    auto row = table.find(corner);
    return row == table.end() ? engine::Vec3::Zero() : Lookup(row->second, plane);
}

engine::Vec3 PlayerController::BodyOffsetWithCorner(Corner corner, PlaneDirection plane, engine::Vec3 origin,
                                                    engine::Vec3 direction) {
    // Layers set in layerNotPlane are passed through; without a gun the probe tests all layers.
    const uint32_t mask = grapplingGun ? ~static_cast<uint32_t>(grapplingGun->layerNotPlane) : ~0u;
    // No surface along the ray means nothing to push away from.
    if (!engine::Physics::Raycast(origin, direction, hit, 1000.0f, mask)) return engine::Vec3::Zero();
    // With an offset of (0, -1, 0) the probe runs upwards. A surface 0.4 away gives (0, 0.4, 0) +
    // (0, -1, 0) = (0, -0.6, 0), which restores the full distance of 1.
    const engine::Vec3 offset = CornerOffset(corner, plane);
    const engine::Vec3 d = hit.point - origin;
    // Closer than the offset's length: push the body off by what is missing.
    return d.Length() < offset.Length() ? d + offset : engine::Vec3::Zero();
}

void PlayerController::CalculateMoveTarget(const ShootData& shot) {
    moveTarget = shot.targetStop;
    const engine::Vec3 dir = shot.direction.Normalized();
    const engine::Vec3 origin = shot.stopPosition + Lookup(pointCheckCornerOffSet, targetPlaneDirection);
    auto probe = [&](Corner corner) {
        // The ray runs against the corner's offset, towards the surface that the offset would move
        // the body from. The result is false when no push is needed.
        const engine::Vec3 v = CornerOffset(corner, targetPlaneDirection).Normalized();
        offsetMoveTarget = BodyOffsetWithCorner(corner, targetPlaneDirection, origin, -v);
        return offsetMoveTarget.SqrLength() >= 1e-10f;
    };
    // The shot's direction picks the corners. Upward shots try the top corner and go on to the
    // bottom one if it needs no push; downward shots test the bottom corner alone. Each probe
    // overwrites offsetMoveTarget, so one corner's push at most is kept.
    if (dir.x >= 0.0f && dir.y >= 0.0f) {
        if (!probe(Corner::TopRight)) probe(Corner::BottomRight);
    } else if (dir.x >= 0.0f) {
        probe(Corner::BottomRight);
    } else if (dir.y >= 0.0f) {
        if (!probe(Corner::TopLeft)) probe(Corner::BottomLeft);
    } else {
        probe(Corner::BottomLeft);
    }
    // The offset is stored relative to the stop object so the landing point can follow it. With a
    // stop point at x = 5, the object at x = 3 and no other offsets, it is 2; if the object moves
    // to x = 4, the landing moves to 6. Without an object the anchor is zero and the offset is the
    // landing point itself.
    const engine::SceneObject* stopObject = shot.targetStop.Get();
    const engine::Vec3 anchor = stopObject ? stopObject->transform.Position() : engine::Vec3::Zero();
    offsetMoveTarget += Lookup(offSetBody, targetPlaneDirection) + shot.stopPosition - anchor;
    // Known from now on, even when the stop object is gone before the rope is taut.
    moveTargetPositionTemp = engine::Vec3(anchor.x + offsetMoveTarget.x, anchor.y + offsetMoveTarget.y, 0.0f);
}

// ---------------------------------------------------------------- registration

void PlayerController::Register(engine::Registry& r) {
    // The strings are the names the registry knows these members by; renaming a member in C++
    // doesn't change them.
    ENGINE_COMPONENT(r, PlayerController)
        .Field("isModeSpecial", &PlayerController::isModeSpecial)
        .Field("playerPoint", &PlayerController::playerPoint)
        .Field("inputPlayer", &PlayerController::inputPlayer)
        .Field("animationController", &PlayerController::animationController)
        .Field("healthController", &PlayerController::healthController)
        .Field("grapplingGun", &PlayerController::grapplingGun)
        .Field("pullSpeed", &PlayerController::pullSpeed)
        .Field("bottomPlaneChecker", &PlayerController::bottomPlaneChecker)
        .Field("gunPointLeft", &PlayerController::gunPointLeft)
        .Field("gunPointRight", &PlayerController::gunPointRight)
        .Field("directionArrow", &PlayerController::directionArrow)
        .Field("offSetBody", &PlayerController::offSetBody)
        .Field("pointCheckCornerOffSet", &PlayerController::pointCheckCornerOffSet)
        .Field("ragdollController", &PlayerController::ragdollController)
        .Field("_playerConfigure", &PlayerController::_playerConfigure)
        .Field("distanceToReboundAnimation", &PlayerController::distanceToReboundAnimation)
        .Field("currentPlaneDirection", &PlayerController::currentPlaneDirection)
        .Field("faceDirection", &PlayerController::faceDirection)
        .Field("bodyCenter", &PlayerController::bodyCenter)
        .Field("offsetRebound", &PlayerController::offsetRebound)
        .Field("accForce", &PlayerController::accForce)
        .Field("hitSpeed", &PlayerController::hitSpeed)
        .Field("animAims", &PlayerController::animAims)
        .Field("animIdles", &PlayerController::animIdles)
        .Field("distanceToFall", &PlayerController::distanceToFall)
        .Field("fallSpeed", &PlayerController::fallSpeed)
        .Field("xa", &PlayerController::xa)
        .Method("Fall", &PlayerController::Fall)
        .Method("Stop", &PlayerController::Stop)
        .Method("RopeDisable", &PlayerController::RopeDisable)
        .Method("PlayAnimIdle", &PlayerController::PlayAnimIdle)
        .Method("PlayAimWithAngle", &PlayerController::PlayAimWithAngle)
        .Method("SetModeSpecialWithHealth", &PlayerController::SetModeSpecialWithHealth);
    // Instance is static and would outlive the character, so it is cleared whenever static state
    // is reset.
    engine::StaticState::AddReset("PlayerController", [] { Instance.Reset(); });
}
