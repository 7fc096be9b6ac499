/*
 * Three areas work as stages: the handler of an outer area switches the next inner one on or off,
 * and the innermost starts AttackLoop. Leaving an outer stage also resets the flags of the stages
 * inside it. The loop only times the clips; the animator's OnTakeDamage event calls TakeDamage,
 * which does the harm if the character is still in reach. The virtual handlers and ChainClip let a
 * subclass alter single stages.
 */
#include "gameplay/enemies/melee/SwordNormalEnemy.h"

#include "core/common/Animation.h"
#include "core/common/AudioController.h"
#include "core/common/GameSound.h"
#include "core/common/Method.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "gameplay/common/HealthController.h"
#include "gameplay/enemies/Detect.h"
#include "gameplay/enemies/EnemyAnimController.h"
#include "gameplay/player/PlayerController.h"

using GameResources::Scripts::Common::Animation;
using GameResources::Scripts::Common::Method;

namespace {
constexpr float Transition = 0.1f;
constexpr float TurnSeconds = 0.1f;
// With the two values below, strikes start 1.5 s, 5.2 s and 8.9 s after the character comes in
// reach: the cycle is 1.5 + 1.0 + 1.2 = 3.7 s.
constexpr float BeforeStrike = 1.5f;
constexpr float StrikeSeconds = 1.0f;
constexpr float AfterStrike = 1.2f;

void Enable(Detect* area, bool value) {
    if (area) area->SetEnabled(value);
}
} // namespace

// Only the outermost area is switched here; the other two follow from the handlers.
void SwordNormalEnemy::SetCanAttack(bool value) {
    Enable(feelArea.Get(), value);
}

// Mirrors only x: a detection axis of (1, 0.2, 0) becomes (-1, 0.2, 0). Without this the area
// would keep looking behind the enemy after a turn.
void SwordNormalEnemy::FlipFace() {
    BaseNormalEnemyController::FlipFace();
    if (Detect* area = detectArea.Get()) {
        engine::Vec3 axis = area->Direction();
        axis.x = -axis.x;
        area->SetDirection(axis);
    }
}

// Used by the feel and detect handlers only. The strike clips and the return to Idle_Attack go to
// the animator directly, so an override doesn't change them.
void SwordNormalEnemy::ChainClip(const std::string& clip) {
    if (EnemyAnimController* anim = animController.Get()) anim->CrossFade(clip, 1.0f, Transition);
}

void SwordNormalEnemy::OnFellPlayerEnter() {
    SetMovable(false);
    isPlayerInAreaFeel = true;
    // From here on the detect area can report; until the character is noticed it needn't look.
    Enable(detectArea.Get(), true);
    ChainClip(Animation::Enemy::Idle_Detection);
    ShowExclamation();
}

// Clears the inner flags itself instead of relying on the inner areas to report an exit once they
// are switched off.
void SwordNormalEnemy::OnFellPlayerExit() {
    isPlayerInAreaFeel = false;
    isPlayerInAreaDetect = false;
    isPlayerInAreaAttack = false;
    Enable(detectArea.Get(), false);
    Enable(attackArea.Get(), false);
    // The areas and flags above are reset even on a disabled enemy; only walking needs an active
    // one.
    if (!IsActiveAndEnabled()) return;
    SetMovable(true);
}

void SwordNormalEnemy::OnDetectPlayerEnter() {
    isPlayerInAreaDetect = true;
    Enable(attackArea.Get(), true);
    ChainClip(Animation::Enemy::Idle_Attack);
    // The body direction must be set before the turn that uses it. TakeDamage later takes the push
    // of the blow from the same value.
    SetBodyDirection(faceDirection);
    RotateByBodyDirection(TurnSeconds);
}

void SwordNormalEnemy::OnDetectPlayerExit() {
    // Cleared before the attack area is switched off: if that reports an exit,
    // OnPlayerExitAttackArea sees the flag down and doesn't fade to Idle_Attack.
    isPlayerInAreaDetect = false;
    isPlayerInAreaAttack = false;
    Enable(attackArea.Get(), false);
    if (!IsActiveAndEnabled()) return;
    ChainClip(Animation::Enemy::Idle_Detection);
}

void SwordNormalEnemy::OnPlayerEnterAttackArea() {
    isPlayerInAreaAttack = true;
    // Stopping the old loop keeps two from striking at once. Coming back in reach therefore always
    // starts with the full 1.5 s wait.
    if (_attackLoop) StopSequence(_attackLoop);
    _attackLoop = StartSequence(AttackLoop());
}

void SwordNormalEnemy::OnPlayerExitAttackArea() {
    if (_attackLoop) StopSequence(_attackLoop);
    _attackLoop = {};
    // The fighting stance returns only if the character is still in the detect area; otherwise the
    // outer handlers choose the clip.
    if (isPlayerInAreaDetect && IsActiveAndEnabled())
        if (EnemyAnimController* anim = animController.Get())
            anim->CrossFade(Animation::Enemy::Idle_Attack, 1.0f, Transition);
    isPlayerInAreaAttack = false;
}

engine::Sequence SwordNormalEnemy::AttackLoop() {
    while (true) {
        co_await engine::Wait::Seconds(BeforeStrike);
        // Tested after the wait, so the flag's latest value decides. A round without a strike
        // still passes through both pauses.
        if (isPlayerInAreaAttack) {
            if (EnemyAnimController* anim = animController.Get())
                anim->CrossFade(Animation::Enemy::Attack_1, 1.0f, Transition);
            co_await engine::Wait::Seconds(StrikeSeconds);
            // Fetched again because the animator may have gone during the strike.
            if (EnemyAnimController* anim = animController.Get())
                anim->CrossFade(Animation::Enemy::Idle_Attack, 1.0f, Transition);
        }
        co_await engine::Wait::Seconds(AfterStrike);
    }
}

void SwordNormalEnemy::TakeDamage() {
    // The clip may reach its event after the character has stepped out; the blow then misses,
    // without sound or warning.
    if (!isPlayerInAreaAttack) return;
    PlayerController* player = PlayerController::Instance.Get();
    // The search starts at the player's object and goes up through its parents, so the health may
    // sit on a parent.
    HealthController* health = player ? player->Owner().GetComponentInParent<HealthController>() : nullptr;
    if (!health) {
        engine::Log::Warning(Where(), ": no character health to strike");
        return;
    }
    // The push follows the enemy's facing, not the position of the character.
    const engine::Vec3 force =
        bodyDirection == ::Direction::Right ? engine::Vec3::Right() : engine::Vec3::Left();
    health->TakeDamage(GetTransform().Position(), force, damage, Method::Sword);
    AudioController::PlaySound(GameSound::SwordEnemyHit);
}

void SwordNormalEnemy::OnEnable() {
    BaseNormalEnemyController::OnEnable();
    if (Detect* area = feelArea.Get()) {
        area->OnTargetDetected.Add(this, &SwordNormalEnemy::OnFellPlayerEnter);
        area->OnTargetNotDetected.Add(this, &SwordNormalEnemy::OnFellPlayerExit);
    } else {
        // Without this outermost area the chain can't start, hence the warning; the inner two are
        // optional and unreported.
        engine::Log::Warning(Where(), ": no feel area; it never notices the character");
    }
    if (Detect* area = detectArea.Get()) {
        area->OnTargetDetected.Add(this, &SwordNormalEnemy::OnDetectPlayerEnter);
        area->OnTargetNotDetected.Add(this, &SwordNormalEnemy::OnDetectPlayerExit);
    }
    if (Detect* area = attackArea.Get()) {
        area->OnTargetDetected.Add(this, &SwordNormalEnemy::OnPlayerEnterAttackArea);
        area->OnTargetNotDetected.Add(this, &SwordNormalEnemy::OnPlayerExitAttackArea);
    }
    if (EnemyAnimController* anim = animController.Get()) {
        FollowAnimatorDirections(*anim, true);
        anim->OnTakeDamage.Add(this, &SwordNormalEnemy::TakeDamage);
    }
    // Restores walking according to isMovable, after OnDisable had turned it off.
    SetMovable(isMovable);
}

// Removes exactly the pairs added in OnEnable, so an enemy enabled again reacts once, not twice,
// to each event.
void SwordNormalEnemy::OnDisable() {
    BaseNormalEnemyController::OnDisable();
    SetMovable(false);
    if (Detect* area = feelArea.Get()) {
        area->OnTargetDetected.Remove(this, &SwordNormalEnemy::OnFellPlayerEnter);
        area->OnTargetNotDetected.Remove(this, &SwordNormalEnemy::OnFellPlayerExit);
    }
    if (Detect* area = detectArea.Get()) {
        area->OnTargetDetected.Remove(this, &SwordNormalEnemy::OnDetectPlayerEnter);
        area->OnTargetNotDetected.Remove(this, &SwordNormalEnemy::OnDetectPlayerExit);
    }
    if (Detect* area = attackArea.Get()) {
        area->OnTargetDetected.Remove(this, &SwordNormalEnemy::OnPlayerEnterAttackArea);
        area->OnTargetNotDetected.Remove(this, &SwordNormalEnemy::OnPlayerExitAttackArea);
    }
    if (EnemyAnimController* anim = animController.Get()) {
        FollowAnimatorDirections(*anim, false);
        anim->OnTakeDamage.Remove(this, &SwordNormalEnemy::TakeDamage);
    }
}

// attackArea and its flag are not declared by this class, so they are absent here and left to
// Base.
void SwordNormalEnemy::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, SwordNormalEnemy)
        .Base<BaseNormalEnemyController>()
        .Field("feelArea", &SwordNormalEnemy::feelArea)
        .Field("detectArea", &SwordNormalEnemy::detectArea)
        .Field("isPlayerInAreaFeel", &SwordNormalEnemy::isPlayerInAreaFeel)
        .Field("isPlayerInAreaDetect", &SwordNormalEnemy::isPlayerInAreaDetect)
        .Method("OnFellPlayerEnter", &SwordNormalEnemy::OnFellPlayerEnter)
        .Method("OnFellPlayerExit", &SwordNormalEnemy::OnFellPlayerExit)
        .Method("OnDetectPlayerEnter", &SwordNormalEnemy::OnDetectPlayerEnter)
        .Method("OnDetectPlayerExit", &SwordNormalEnemy::OnDetectPlayerExit)
        .Method("OnPlayerEnterAttackArea", &SwordNormalEnemy::OnPlayerEnterAttackArea)
        .Method("OnPlayerExitAttackArea", &SwordNormalEnemy::OnPlayerExitAttackArea)
        .Method("TakeDamage", &SwordNormalEnemy::TakeDamage);
}
