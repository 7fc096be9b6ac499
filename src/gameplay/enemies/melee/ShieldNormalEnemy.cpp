/*
 * The attack area's two events drive everything here: entering halts the enemy behind its shield,
 * leaving lets it walk again. The knock-back itself happens in Shield, which calls back into
 * BackHit for the reaction clip. Death releases the shield once, after the base class has handled
 * the death.
 */
#include "gameplay/enemies/melee/ShieldNormalEnemy.h"

#include "core/common/Animation.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "gameplay/enemies/Detect.h"
#include "gameplay/enemies/EnemyAnimController.h"
#include "gameplay/enemies/melee/Shield.h"

using GameResources::Scripts::Common::Animation;

namespace {
constexpr float Transition = 0.1f;
constexpr float BlockSpeed = 2.0f;
// At double speed this shows 0.5 x 2 = 1 s of the clip. It equals the shortest gap Shield leaves
// between two hits, though that gap is measured in real time.
constexpr float BlockSeconds = 0.5f;
} // namespace

void ShieldNormalEnemy::SetCanAttack(bool value) {
    if (Detect* area = attackArea.Get()) area->SetEnabled(value);
}

void ShieldNormalEnemy::OnPlayerEnterAttackArea() {
    SetMovable(false);
    isPlayerInAreaAttack = true;
    if (EnemyAnimController* anim = animController.Get())
        anim->CrossFade(Animation::Enemy::ShieldIdle, 1.0f, Transition);
    ShowExclamation();
}

void ShieldNormalEnemy::OnPlayerExitAttackArea() {
    isPlayerInAreaAttack = false;
    // An exit reported while the enemy is disabled only clears the flag; it must not set it
    // walking.
    if (!IsActiveAndEnabled()) return;
    SetMovable(true);
}

engine::Sequence ShieldNormalEnemy::BackHit() {
    // The sequence runs on the shield, so it keeps its own copy of the reference. After the wait
    // it uses only this copy and tests it again, without touching the enemy's members.
    engine::Ref<EnemyAnimController> anim = animController;
    if (EnemyAnimController* a = anim.Get()) a->CrossFade(Animation::Enemy::BackHit, BlockSpeed, Transition);
    co_await engine::Wait::Seconds(BlockSeconds);
    if (EnemyAnimController* a = anim.Get()) a->CrossFade(Animation::Enemy::ShieldIdle, 1.0f, Transition);
}

void ShieldNormalEnemy::Death(engine::Vec3 hitPoint, engine::Vec3 direction, const std::string& enemy) {
    // Taken before the base call, so a repeated Death doesn't release the shield a second time.
    const bool wasDead = isDied;
    BaseNormalEnemyController::Death(hitPoint, direction, enemy);
    if (wasDead) return;
    if (Shield* held = shield.Get())
        held->Release();
    else
        engine::Log::Warning(Where(), ": no shield to drop");
}

void ShieldNormalEnemy::OnEnable() {
    BaseNormalEnemyController::OnEnable();
    if (Detect* area = attackArea.Get()) {
        area->OnTargetDetected.Add(this, &ShieldNormalEnemy::OnPlayerEnterAttackArea);
        area->OnTargetNotDetected.Add(this, &ShieldNormalEnemy::OnPlayerExitAttackArea);
    } else {
        engine::Log::Warning(Where(), ": no attack area; it never raises its shield");
    }
    if (EnemyAnimController* anim = animController.Get()) {
        FollowAnimatorDirections(*anim, true);
    }
    // Comes after the handlers are bound and undoes the SetMovable(false) of OnDisable, as far as
    // isMovable allows.
    SetMovable(isMovable);
}

// Mirrors OnEnable pair by pair, so that enabling again doesn't leave a handler bound twice.
void ShieldNormalEnemy::OnDisable() {
    BaseNormalEnemyController::OnDisable();
    SetMovable(false);
    if (Detect* area = attackArea.Get()) {
        area->OnTargetDetected.Remove(this, &ShieldNormalEnemy::OnPlayerEnterAttackArea);
        area->OnTargetNotDetected.Remove(this, &ShieldNormalEnemy::OnPlayerExitAttackArea);
    }
    if (EnemyAnimController* anim = animController.Get()) {
        FollowAnimatorDirections(*anim, false);
    }
}

void ShieldNormalEnemy::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, ShieldNormalEnemy)
        .Base<BaseNormalEnemyController>()
        .Field("parentWeapon", &ShieldNormalEnemy::parentWeapon)
        .Field("shield", &ShieldNormalEnemy::shield)
        .Field("hipBone", &ShieldNormalEnemy::hipBone)
        .Method("OnPlayerEnterAttackArea", &ShieldNormalEnemy::OnPlayerEnterAttackArea)
        .Method("OnPlayerExitAttackArea", &ShieldNormalEnemy::OnPlayerExitAttackArea);
}
