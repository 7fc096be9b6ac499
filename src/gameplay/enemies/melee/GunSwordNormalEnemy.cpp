/*
 * Detection areas report the character to the enter and exit handlers, which keep the three
 * isPlayerInArea flags and start or stop one of two clip loops. The loops only play clips; the
 * harm is done in TakeDamage, which the animator's OnTakeDamage event calls and which picks a
 * sword blow or a shot from the flags. Both loops share the handle _attackLoop, so each start goes
 * through StopLoop first. OnEnable and OnDisable add and remove the same handlers, and Death hands
 * the gun over to the level.
 */
#include "gameplay/enemies/melee/GunSwordNormalEnemy.h"

#include "core/common/Animation.h"
#include "core/common/Method.h"
#include "engine/animation/AimSolver.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "gameplay/common/HealthController.h"
#include "gameplay/common/LevelPieces.h"
#include "gameplay/enemies/Detect.h"
#include "gameplay/enemies/EnemyAnimController.h"
#include "gameplay/enemies/shooters/Gun.h"
#include "gameplay/player/PlayerController.h"

using GameResources::Scripts::Common::Animation;
using GameResources::Scripts::Common::Method;

namespace {
constexpr float Transition = 0.1f;
constexpr float TurnSeconds = 0.1f;
// Aim weight of the gun arm while the character is in gun range; leaving that range or entering
// the sword area takes it back to 0.
constexpr float GunAim = 0.75f;
// With the two values below, the shooting clips start 1 s, 6 s and 11 s after the character enters
// gun range: 1 s first, then 1 s of clip and 4 s of pause per round.
constexpr float FirstShot = 1.0f;
constexpr float ClipSeconds = 1.0f;
constexpr float GunPause = 4.0f;
// A sword round is 1 s of clip and 3 s of pause, so blows start at 0 s, 4 s and 8 s.
constexpr float SwordPause = 3.0f;
// Shortest gun-to-target distance that is still divided by its own length.
constexpr float MinLength = 1e-5f;

// An area that isn't set is skipped, so callers needn't check for one.
void Enable(Detect* area, bool value) {
    if (area) area->SetEnabled(value);
}
} // namespace

// The same clip OnPlayerExitGunArea goes back to when the character is outside the feel area too.
const std::string& GunSwordNormalEnemy::StandClip() const {
    return Animation::Enemy::Idle_2;
}

// The inherited attackArea is the gun range here, as the handlers bound in OnEnable show.
void GunSwordNormalEnemy::SetCanAttack(bool value) {
    Enable(feelArea.Get(), value);
    Enable(attackArea.Get(), value);
    Enable(swordArea.Get(), value);
}

void GunSwordNormalEnemy::SetWeightIKGun(float weight, engine::SceneObject* target) {
    _blend.Set(*this, animIKGun, weight, timeSetWeightIK, target);
}

// Emptying the handle lets enter and exit handlers call this in any order, even twice, without
// stopping an old sequence again.
void GunSwordNormalEnemy::StopLoop() {
    if (_attackLoop) StopSequence(_attackLoop);
    _attackLoop = {};
}

// No fight loop starts here: the enemy only halts and alerts. The flag is read later, when the
// character leaves gun range, to choose the resting clip.
void GunSwordNormalEnemy::OnFellPlayerEnter() {
    SetMovable(false);
    isPlayerInAreaFeel = true;
    if (EnemyAnimController* anim = animController.Get())
        anim->CrossFade(Animation::Enemy::Idle_Detection, 1.0f, Transition);
    ShowExclamation();
}

void GunSwordNormalEnemy::OnFellPlayerExit() {
    isPlayerInAreaFeel = false;
    // The flag is cleared before this test, so an exit reported while the enemy is disabled still
    // leaves the right state but starts no walk or clip.
    if (!IsActiveAndEnabled()) return;
    SetMovable(true);
    if (EnemyAnimController* anim = animController.Get())
        anim->CrossFade(Animation::Enemy::Idle_Detection, 1.0f, Transition);
}

void GunSwordNormalEnemy::OnPlayerEnterGunArea() {
    SetWeightIKGun(GunAim, CharacterBodyCenter());
    isPlayerInAreaGunAttack = true;
    // Ends a sword or gun loop already running, since _attackLoop can hold only one.
    StopLoop();
    RotateByBodyDirection(TurnSeconds);
    if (EnemyAnimController* anim = animController.Get())
        anim->CrossFade(Animation::Enemy::ShootIdle, 1.0f, Transition);
    _attackLoop = StartSequence(GunLoop());
}

void GunSwordNormalEnemy::OnPlayerExitGunArea() {
    StopLoop();
    isPlayerInAreaGunAttack = false;
    // The loop and the flag are dealt with above even on a disabled enemy; only the aim and the
    // clip are left alone.
    if (!IsActiveAndEnabled()) return;
    SetWeightIKGun(0.0f, nullptr);
    // Falls back by one step: still noticed gives Idle_Detection, out of both areas gives Idle_2.
    if (EnemyAnimController* anim = animController.Get())
        anim->CrossFade(isPlayerInAreaFeel ? Animation::Enemy::Idle_Detection : Animation::Enemy::Idle_2,
                        1.0f, Transition);
}

// The gun flag is left as it is. When both flags are set, TakeDamage tests the sword first, so the
// blow replaces the shot.
void GunSwordNormalEnemy::OnPlayerEnterSwordArea() {
    // The arm relaxes while the sword fights.
    SetWeightIKGun(0.0f, CharacterBodyCenter());
    // Must be set before the loop starts: SwordLoop tests it before its first wait, and a false
    // value would cost a 3 s pause before the first blow.
    isPlayerInAreaSwordAttack = true;
    StopLoop();
    _attackLoop = StartSequence(SwordLoop());
}

void GunSwordNormalEnemy::OnPlayerExitSwordArea() {
    StopLoop();
    isPlayerInAreaSwordAttack = false;
    if (!IsActiveAndEnabled()) return;
    SetWeightIKGun(0.0f, nullptr);
}

// Has no end of its own and runs until its handle is stopped. The first wait gives the aim time to
// blend in before a shot.
engine::Sequence GunSwordNormalEnemy::GunLoop() {
    co_await engine::Wait::Seconds(FirstShot);
    while (true) {
        if (isPlayerInAreaGunAttack) {
            if (EnemyAnimController* anim = animController.Get())
                anim->CrossFade(Animation::Enemy::Shoot, 1.0f, Transition);
            co_await engine::Wait::Seconds(ClipSeconds);
            // The animator is fetched again after the wait because the reference may have become
            // empty in the meantime.
            if (EnemyAnimController* anim = animController.Get())
                anim->CrossFade(Animation::Enemy::ShootIdle, 1.0f, Transition);
        }
        // Stands outside the flag test so that a round without a shot also waits; otherwise the
        // loop would spin without ever yielding.
        co_await engine::Wait::Seconds(GunPause);
    }
}

// Unlike GunLoop it strikes at once, with no opening wait.
engine::Sequence GunSwordNormalEnemy::SwordLoop() {
    while (true) {
        if (isPlayerInAreaSwordAttack) {
            // The zero transition cuts straight into the blow; the return to Idle_Attack is
            // blended.
            if (EnemyAnimController* anim = animController.Get())
                anim->CrossFade(Animation::Enemy::Attack_1, 1.0f, 0.0f);
            co_await engine::Wait::Seconds(ClipSeconds);
            if (EnemyAnimController* anim = animController.Get())
                anim->CrossFade(Animation::Enemy::Idle_Attack, 1.0f, Transition);
        }
        co_await engine::Wait::Seconds(SwordPause);
    }
}

// Works from the flags at the moment of the clip's event, so a character who has left both areas
// by then is not hurt.
void GunSwordNormalEnemy::TakeDamage() {
    PlayerController* player = PlayerController::Instance.Get();
    if (!player) return;
    // The blow pushes the character the way the enemy's body faces, right or left, whatever their
    // relative positions.
    if (isPlayerInAreaSwordAttack) {
        // Unlike the sword enemy, this blow plays no sound.
        if (HealthController* health = player->Owner().GetComponentInParent<HealthController>())
            health->TakeDamage(GetTransform().Position(),
                               bodyDirection == ::Direction::Right ? engine::Vec3::Right()
                                                                   : engine::Vec3::Left(),
                               damage, Method::Sword);
        return;
    }
    if (!isPlayerInAreaGunAttack) return;
    Gun* held = gun.Get();
    engine::SceneObject* center = CharacterBodyCenter();
    if (!held || !center) {
        engine::Log::Warning(Where(), ": no gun to shoot with");
        return;
    }
    // Aims from the gun to the body centre. With the gun at (1, 1, 0) and the centre at (4, 1, 0)
    // the difference is (3, 0, 0), its length 3 and the direction (1, 0, 0).
    engine::Vec3 direction = center->transform.Position() - held->GetTransform().Position();
    // When the two points coincide, the zero vector is passed on instead of a division by zero.
    direction = direction.Length() > MinLength ? direction / direction.Length() : engine::Vec3::Zero();
    held->Fire(direction);
}

void GunSwordNormalEnemy::Death(engine::Vec3 hitPoint, engine::Vec3 direction, const std::string& enemy) {
    // Taken before the base call, so it tells whether the enemy was dead already; the gun is then
    // dropped only at the first death.
    const bool wasDead = isDied;
    BaseNormalEnemyController::Death(hitPoint, direction, enemy);
    if (wasDead) return;
    Gun* held = gun.Get();
    if (!held) return;
    // It drops where it is and stays; under the level, so it goes with the level.
    LevelPieces::MoveToLevel(held->Owner());
    // Hands the gun to physics: no frozen axes, not kinematic, and gravity on, so it falls. A gun
    // without a rigid body just stays where it is.
    if (engine::RigidBody* body = held->GetComponent<engine::RigidBody>()) {
        body->SetConstraints(engine::RigidBodyConstraints::None);
        body->SetIsKinematic(false);
        body->SetUseGravity(true);
    }
}

void GunSwordNormalEnemy::OnEnable() {
    BaseNormalEnemyController::OnEnable();
    if (Detect* area = feelArea.Get()) {
        area->OnTargetDetected.Add(this, &GunSwordNormalEnemy::OnFellPlayerEnter);
        area->OnTargetNotDetected.Add(this, &GunSwordNormalEnemy::OnFellPlayerExit);
    } else {
        // Only a missing feel area is reported; a missing gun or sword area is passed over
        // silently.
        engine::Log::Warning(Where(), ": no feel area; it never notices the character");
    }
    if (Detect* area = attackArea.Get()) {
        area->OnTargetDetected.Add(this, &GunSwordNormalEnemy::OnPlayerEnterGunArea);
        area->OnTargetNotDetected.Add(this, &GunSwordNormalEnemy::OnPlayerExitGunArea);
    }
    if (Detect* area = swordArea.Get()) {
        area->OnTargetDetected.Add(this, &GunSwordNormalEnemy::OnPlayerEnterSwordArea);
        area->OnTargetNotDetected.Add(this, &GunSwordNormalEnemy::OnPlayerExitSwordArea);
    }
    if (EnemyAnimController* anim = animController.Get()) {
        FollowAnimatorDirections(*anim, true);
        anim->OnTakeDamage.Add(this, &GunSwordNormalEnemy::TakeDamage);
    }
    if (engine::AimSolver* arm = animIKGun.Get()) arm->SetEnabled(true);
    // The counterpart of SetMovable(false) in OnDisable: walking follows the enemy's own isMovable
    // setting again.
    SetMovable(isMovable);
}

// Each Remove must name the same object and method as its Add in OnEnable; a handler left behind
// would be called on a disabled enemy and added a second time at the next enable.
void GunSwordNormalEnemy::OnDisable() {
    BaseNormalEnemyController::OnDisable();
    SetMovable(false);
    if (Detect* area = feelArea.Get()) {
        area->OnTargetDetected.Remove(this, &GunSwordNormalEnemy::OnFellPlayerEnter);
        area->OnTargetNotDetected.Remove(this, &GunSwordNormalEnemy::OnFellPlayerExit);
    }
    if (Detect* area = attackArea.Get()) {
        area->OnTargetDetected.Remove(this, &GunSwordNormalEnemy::OnPlayerEnterGunArea);
        area->OnTargetNotDetected.Remove(this, &GunSwordNormalEnemy::OnPlayerExitGunArea);
    }
    if (Detect* area = swordArea.Get()) {
        area->OnTargetDetected.Remove(this, &GunSwordNormalEnemy::OnPlayerEnterSwordArea);
        area->OnTargetNotDetected.Remove(this, &GunSwordNormalEnemy::OnPlayerExitSwordArea);
    }
    if (EnemyAnimController* anim = animController.Get()) {
        FollowAnimatorDirections(*anim, false);
        anim->OnTakeDamage.Remove(this, &GunSwordNormalEnemy::TakeDamage);
    }
    if (engine::AimSolver* arm = animIKGun.Get()) arm->SetEnabled(false);
}

// The gun range, attackArea, is not listed because this class doesn't declare it; inherited
// members come in through Base.
void GunSwordNormalEnemy::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, GunSwordNormalEnemy)
        .Base<BaseNormalEnemyController>()
        .Field("feelArea", &GunSwordNormalEnemy::feelArea)
        .Field("swordArea", &GunSwordNormalEnemy::swordArea)
        .Field("isPlayerInAreaFeel", &GunSwordNormalEnemy::isPlayerInAreaFeel)
        .Field("isPlayerInAreaSwordAttack", &GunSwordNormalEnemy::isPlayerInAreaSwordAttack)
        .Field("isPlayerInAreaGunAttack", &GunSwordNormalEnemy::isPlayerInAreaGunAttack)
        .Field("animIKGun", &GunSwordNormalEnemy::animIKGun)
        .Field("gun", &GunSwordNormalEnemy::gun)
        .Field("timeSetWeightIK", &GunSwordNormalEnemy::timeSetWeightIK, 0.0f, 60.0f)
        .Method("OnFellPlayerEnter", &GunSwordNormalEnemy::OnFellPlayerEnter)
        .Method("OnFellPlayerExit", &GunSwordNormalEnemy::OnFellPlayerExit)
        .Method("OnPlayerEnterGunArea", &GunSwordNormalEnemy::OnPlayerEnterGunArea)
        .Method("OnPlayerExitGunArea", &GunSwordNormalEnemy::OnPlayerExitGunArea)
        .Method("OnPlayerEnterSwordArea", &GunSwordNormalEnemy::OnPlayerEnterSwordArea)
        .Method("OnPlayerExitSwordArea", &GunSwordNormalEnemy::OnPlayerExitSwordArea)
        .Method("TakeDamage", &GunSwordNormalEnemy::TakeDamage);
}
