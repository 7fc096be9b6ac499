/*
 * Changes the bomb thrower's throw for the special mode: its speed depends on whether the
 * character is in the fast-attack area, and the bomb carries return damage. Throw makes sure that
 * a bomb is in hand, then the inherited Throw calls ThrowHeld here and starts the short re-arm
 * wait. The attack loop itself is inherited.
 */
#include "gameplay/enemies/special/BombEnemySpecial.h"

#include "core/common/Animation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "gameplay/common/HealthController.h"
#include "gameplay/enemies/Detect.h"
#include "gameplay/enemies/EnemyAnimController.h"
#include "gameplay/enemies/special/EnemyPoint.h"
#include "gameplay/weapons/BombSpecial.h"

#include <cmath>

using GameResources::Scripts::Common::Animation;

namespace {
constexpr float ReturnShare = 0.2f;
constexpr float FastThrowSpeed = 20.0f;
constexpr float Transition = 0.1f;
} // namespace

void BombEnemySpecial::ReturnFromAttack() {
    // Back to idle once the animator has left the throw clip, so the next throw restarts it.
    EnemyAnimController* anim = animController.Get();
    if (anim && anim->AnimatorState() != Animation::Enemy::Throw)
        anim->CrossFade(Animation::Enemy::Idle_1, 1.0f, Transition);
}

void BombEnemySpecial::Throw(engine::Vec3 hipPosition, engine::Vec3 targetPosition) {
    // A blow can come before the re-arm wait is over. CreateWeapon fills the weapon reference at
    // once, so the inherited Throw finds a bomb to throw; after death it makes nothing and the
    // hand stays empty.
    if (!weapon) CreateWeapon();
    BombNormalEnemy::Throw(hipPosition, targetPosition);
}

void BombEnemySpecial::ThrowHeld(ThrownWeapon& held, engine::Vec3 hipPosition, engine::Vec3 targetPosition) {
    Bomb* bomb = dynamic_cast<Bomb*>(&held);
    if (!bomb) return;
    engine::Vec3 target = targetPosition;
    if (isTutorial)
        if (engine::SceneObject* fixed = targetBomb.Get()) target = fixed->transform.Position();
    // isPlayerInFastAttack is read at the moment of the throw, so a character who has just left
    // the fast-attack area gets the normal speed of 1.
    bomb->Throw(hipPosition, target, isTutorial, isPlayerInFastAttack ? FastThrowSpeed : 1.0f);
    // Only a BombSpecial takes return damage; a plain Bomb is thrown without it. The share is
    // rounded up, so a maximum of 52 gives 10.4 and then 11.
    if (BombSpecial* special = dynamic_cast<BombSpecial*>(bomb); special && healthController)
        special->SetDamageReturn(
            static_cast<int>(std::ceil(ReturnShare * static_cast<float>(healthController->MaxHealth()))));
}

void BombEnemySpecial::Register(engine::Registry& r) {
    auto type = ENGINE_COMPONENT(r, BombEnemySpecial).Base<BombNormalEnemy>();
    RegisterFastAttack(type);
}
