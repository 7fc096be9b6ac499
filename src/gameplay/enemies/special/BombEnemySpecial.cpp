#include "gameplay/enemies/special/BombEnemySpecial.h"

#include "core/common/Animation.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "gameplay/common/HealthController.h"
#include "gameplay/enemies/Detect.h"
#include "gameplay/enemies/EnemyAnimController.h"
#include "gameplay/enemies/special/EnemyPoint.h"
#include "gameplay/enemies/special/SpecialEnemyRules.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/weapons/BombSpecial.h"

#include <cmath>

using GameResources::Scripts::Common::Animation;

namespace {
constexpr float ReturnShare = 0.2f;
constexpr float FastThrowSpeed = 20.0f;
constexpr float Transition = 0.1f;
} // namespace

void BombEnemySpecial::SetEnemyPoint(int pointPlayer) {
    SpecialEnemyRules::SetEnemyPoint(*this, _enemyPoint.Get(), pointPlayer);
}

void BombEnemySpecial::OnHealthChanged(engine::Vec3 hitPoint, engine::Vec3 hitForce, int currentHealth,
                                       const std::string& enemy) {
    BombNormalEnemy::OnHealthChanged(hitPoint, hitForce, currentHealth, enemy);
    PlayerController* player = PlayerController::Instance.Get();
    SetEnemyPoint(player ? player->GetCurrentHealth() : 0);
}

void BombEnemySpecial::OnPlayerRevive(const std::any& obj) {
    (void)obj;
    SetCanAttack(true);
    if (EnemyAnimController* anim = animController.Get()) anim->PlayAnim(Animation::Enemy::Idle_1, 1.0f);
}

void BombEnemySpecial::OnContactEnter(const engine::Collision& collision) {
    if (isDied) return;
    if (SpecialEnemyRules::CharacterContact(*this, collision)) return;
    BombNormalEnemy::OnContactEnter(collision);
}

void BombEnemySpecial::Death(engine::Vec3 hitPoint, engine::Vec3 direction, const std::string& enemy) {
    if (!isDied) SpecialEnemyRules::Absorb(*this, _enemyPoint.Get());
    BombNormalEnemy::Death(hitPoint, direction, enemy);
}

void BombEnemySpecial::ReturnFromAttack() {
    // Back to idle once the animator has left the throw clip, so the next throw restarts it.
    EnemyAnimController* anim = animController.Get();
    if (anim && anim->AnimatorState() != Animation::Enemy::Throw)
        anim->CrossFade(Animation::Enemy::Idle_1, 1.0f, Transition);
}

void BombEnemySpecial::Throw(engine::Vec3 hipPosition, engine::Vec3 targetPosition) {
    if (!weapon) CreateWeapon();
    BombNormalEnemy::Throw(hipPosition, targetPosition);
}

void BombEnemySpecial::ThrowHeld(ThrownWeapon& held, engine::Vec3 hipPosition, engine::Vec3 targetPosition) {
    Bomb* bomb = dynamic_cast<Bomb*>(&held);
    if (!bomb) return;
    engine::Vec3 target = targetPosition;
    if (isTutorial)
        if (engine::SceneObject* fixed = targetBomb.Get()) target = fixed->transform.Position();
    bomb->Throw(hipPosition, target, isTutorial, isPlayerInFastAttack ? FastThrowSpeed : 1.0f);
    if (BombSpecial* special = dynamic_cast<BombSpecial*>(bomb); special && healthController)
        special->SetDamageReturn(
            static_cast<int>(std::ceil(ReturnShare * static_cast<float>(healthController->MaxHealth()))));
}

void BombEnemySpecial::OnPlayerEnterFastAttackArea() {
    isPlayerInFastAttack = true;
    if (PlayerController* weaker = SpecialEnemyRules::EnterFastAttack(*this, fastAttack.Get()))
        FastAttack(weaker);
}

void BombEnemySpecial::OnPlayerExitFastAttackArea() {
    isPlayerInFastAttack = false;
}

void BombEnemySpecial::FastAttack(PlayerController* player) {
    SpecialEnemyRules::FastAttack(*this);
    if (player) SpecialEnemyRules::BlastCharacter(*this, *player);
}

void BombEnemySpecial::OnEnable() {
    BombNormalEnemy::OnEnable();
    if (Detect* area = fastAttack.Get()) {
        area->OnTargetDetected.Add(this, &BombEnemySpecial::OnPlayerEnterFastAttackArea);
        area->OnTargetNotDetected.Add(this, &BombEnemySpecial::OnPlayerExitFastAttackArea);
    }
}

void BombEnemySpecial::OnDisable() {
    BombNormalEnemy::OnDisable();
    if (Detect* area = fastAttack.Get()) {
        area->OnTargetDetected.Remove(this, &BombEnemySpecial::OnPlayerEnterFastAttackArea);
        area->OnTargetNotDetected.Remove(this, &BombEnemySpecial::OnPlayerExitFastAttackArea);
    }
}

void BombEnemySpecial::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, BombEnemySpecial)
        .Base<BombNormalEnemy>()
        .Field("fastAttack", &BombEnemySpecial::fastAttack)
        .Field("isPlayerInFastAttack", &BombEnemySpecial::isPlayerInFastAttack)
        .Field("_enemyPoint", &BombEnemySpecial::_enemyPoint)
        .Method("SetEnemyPoint", &BombEnemySpecial::SetEnemyPoint)
        .Method("OnPlayerEnterFastAttackArea", &BombEnemySpecial::OnPlayerEnterFastAttackArea)
        .Method("OnPlayerExitFastAttackArea", &BombEnemySpecial::OnPlayerExitFastAttackArea)
        .Implements(SpecialEnemyRules::Interface);
}
