/*
 * Runs the attack cycle that the throwing and shooting enemies share. The attack area's events
 * start and stop AttackLoop, which only plays clips; the blow arrives separately, when the
 * animation controller raises OnTakeDamage and TakeDamage calls the kind's Blow. Both paths check
 * isPlayerInAreaAttack, which the enter and exit handlers set. OnEnable connects these handlers
 * and OnDisable disconnects them.
 */
#include "gameplay/enemies/shooters/RangedNormalEnemy.h"

#include "core/common/Animation.h"
#include "engine/animation/AimSolver.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "gameplay/enemies/Detect.h"
#include "gameplay/enemies/EnemyAnimController.h"
#include "gameplay/player/PlayerController.h"

using GameResources::Scripts::Common::Animation;

namespace {
constexpr float Transition = 0.1f;
constexpr float AttackClipSeconds = 1.0f;
// Counted from the end of the attack clip's wait, so the period between attacks is 1 s plus 4 s,
// which is 5 s.
constexpr float AttackPause = 4.0f;
} // namespace

// Switches only the detection area; aim, movement and the attack loop follow from the area's own
// events.
void RangedNormalEnemy::SetCanAttack(bool value) {
    if (Detect* area = attackArea.Get()) area->SetEnabled(value);
}

engine::SceneObject* RangedNormalEnemy::AimTarget() const {
    PlayerController* player = PlayerController::Instance.Get();
    return player ? &player->Owner() : nullptr;
}

const std::string& RangedNormalEnemy::EnterClip() const {
    return Animation::Enemy::Idle_Attack;
}

const std::string& RangedNormalEnemy::AttackClip() const {
    return Animation::Enemy::Throw;
}

const std::string& RangedNormalEnemy::AfterAttackClip() const {
    return Animation::Enemy::Idle_1;
}

void RangedNormalEnemy::SetWeightIK(float weight, engine::SceneObject* target) {
    _blend.Set(*this, animIK, weight, timeSetWeightIK, target);
}

void RangedNormalEnemy::OnPlayerEnterAttackArea() {
    SetWeightIK(AimWeight(), AimTarget());
    SetMovable(false);
    isPlayerInAreaAttack = true;
    // A second enter without a leave in between would otherwise run two loops side by side and
    // double the attacks. The restart also begins the first-attack delay again.
    if (_attackLoop) StopSequence(_attackLoop);
    _attackLoop = StartSequence(AttackLoop());
    if (EnemyAnimController* anim = animController.Get()) anim->CrossFade(EnterClip(), 1.0f, Transition);
    ShowExclamation();
}

void RangedNormalEnemy::OnPlayerExitAttackArea() {
    isPlayerInAreaAttack = false;
    if (_attackLoop) StopSequence(_attackLoop);
    _attackLoop = {};
    // The area also reports a leave when the enemy is being switched off (death, level teardown).
    if (!IsActiveAndEnabled()) return;
    // Undoes what entering did: the aim weight blends back to 0 over timeSetWeightIK with no
    // target, and the patrol may move again.
    SetWeightIK(0.0f, nullptr);
    SetMovable(true);
}

// Runs until the exit handler stops it or AttacksOnce ends it. With the default delay of 1 s,
// attack clips start 1 s, 6 s and 11 s after the character enters.
engine::Sequence RangedNormalEnemy::AttackLoop() {
    // Even a zero delay gives up one frame, so the attack clip starts after the enter clip that
    // OnPlayerEnterAttackArea fades in, and is not replaced by it.
    if (FirstAttackDelay() <= 0.0f)
        co_await engine::Wait::NextFrame();
    else
        co_await engine::Wait::Seconds(FirstAttackDelay());
    while (true) {
        if (isPlayerInAreaAttack) {
            if (EnemyAnimController* anim = animController.Get())
                anim->CrossFade(AttackClip(), 1.0f, Transition);
            co_await engine::Wait::Seconds(AttackClipSeconds);
            ReturnFromAttack();
        }
        // Tested after the attack and not before it, so an enemy that attacks once still gets that
        // one attack.
        if (AttacksOnce()) co_return;
        co_await engine::Wait::Seconds(AttackPause);
    }
}

void RangedNormalEnemy::ReturnFromAttack() {
    if (EnemyAnimController* anim = animController.Get())
        anim->CrossFade(AfterAttackClip(), 1.0f, Transition);
}

void RangedNormalEnemy::TakeDamage() {
    // Leaving the area stops the loop but not the clip already playing, so its event can still
    // arrive afterwards; such a late blow is dropped.
    if (!isPlayerInAreaAttack) return;
    Blow();
}

void RangedNormalEnemy::OnEnable() {
    BaseNormalEnemyController::OnEnable();
    if (Detect* area = attackArea.Get()) {
        area->OnTargetDetected.Add(this, &RangedNormalEnemy::OnPlayerEnterAttackArea);
        area->OnTargetNotDetected.Add(this, &RangedNormalEnemy::OnPlayerExitAttackArea);
    } else {
        engine::Log::Warning(Where(), ": no attack area; it never notices the character");
    }
    if (EnemyAnimController* anim = animController.Get()) {
        FollowAnimatorDirections(*anim, true);
        anim->OnTakeDamage.Add(this, &RangedNormalEnemy::TakeDamage);
    }
    if (engine::AimSolver* arm = animIK.Get())
        arm->SetEnabled(true);
    else
        engine::Log::Warning(Where(), ": no aim solver; the arm does not aim");
    SetMovable(isMovable);
}

void RangedNormalEnemy::OnDisable() {
    // Mirrors OnEnable: each handler added there is removed here with the same object and method,
    // so neither the area nor the animator calls into a switched-off enemy.
    BaseNormalEnemyController::OnDisable();
    SetMovable(false);
    if (Detect* area = attackArea.Get()) {
        area->OnTargetDetected.Remove(this, &RangedNormalEnemy::OnPlayerEnterAttackArea);
        area->OnTargetNotDetected.Remove(this, &RangedNormalEnemy::OnPlayerExitAttackArea);
    }
    if (EnemyAnimController* anim = animController.Get()) {
        FollowAnimatorDirections(*anim, false);
        anim->OnTakeDamage.Remove(this, &RangedNormalEnemy::TakeDamage);
    }
    if (engine::AimSolver* arm = animIK.Get()) arm->SetEnabled(false);
}

void RangedNormalEnemy::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, RangedNormalEnemy)
        .Base<BaseNormalEnemyController>()
        .Field("animIK", &RangedNormalEnemy::animIK)
        .Field("timeSetWeightIK", &RangedNormalEnemy::timeSetWeightIK, 0.0f, 60.0f)
        .Method("OnPlayerEnterAttackArea", &RangedNormalEnemy::OnPlayerEnterAttackArea)
        .Method("OnPlayerExitAttackArea", &RangedNormalEnemy::OnPlayerExitAttackArea)
        .Method("TakeDamage", &RangedNormalEnemy::TakeDamage);
}
