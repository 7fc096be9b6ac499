#include "gameplay/enemies/special/AxeEnemySpecial.h"

#include "core/common/Animation.h"
#include "engine/core/Registry.h"
#include "gameplay/common/HealthController.h"
#include "gameplay/enemies/Detect.h"
#include "gameplay/enemies/EnemyAnimController.h"
#include "gameplay/enemies/special/EnemyPoint.h"
#include "gameplay/enemies/special/SpecialEnemyRules.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/weapons/AxeSpecial.h"

#include <cmath>

using GameResources::Scripts::Common::Animation;

namespace {
constexpr float ReturnShare = 0.2f;
} // namespace

void AxeEnemySpecial::SetEnemyPoint(int pointPlayer) {
    SpecialEnemyRules::SetEnemyPoint(*this, _enemyPoint.Get(), pointPlayer);
}

void AxeEnemySpecial::OnHealthChanged(engine::Vec3 hitPoint, engine::Vec3 hitForce, int currentHealth,
                                      const std::string& enemy) {
    AxeNormalEnemy::OnHealthChanged(hitPoint, hitForce, currentHealth, enemy);
    PlayerController* player = PlayerController::Instance.Get();
    SetEnemyPoint(player ? player->GetCurrentHealth() : 0);
}

void AxeEnemySpecial::OnPlayerRevive(const std::any& obj) {
    (void)obj;
    SetCanAttack(true);
    if (EnemyAnimController* anim = animController.Get()) anim->PlayAnim(Animation::Enemy::Idle_1, 1.0f);
}

void AxeEnemySpecial::OnContactEnter(const engine::Collision& collision) {
    if (isDied) return;
    if (SpecialEnemyRules::CharacterContact(*this, collision)) return;
    AxeNormalEnemy::OnContactEnter(collision);
}

void AxeEnemySpecial::Death(engine::Vec3 hitPoint, engine::Vec3 direction, const std::string& enemy) {
    if (!isDied) SpecialEnemyRules::Absorb(*this, _enemyPoint.Get());
    AxeNormalEnemy::Death(hitPoint, direction, enemy);
}

void AxeEnemySpecial::ThrowHeld(ThrownWeapon& held, engine::Vec3 hipPosition, engine::Vec3 targetPosition) {
    if (AxeSpecial* axe = dynamic_cast<AxeSpecial*>(&held); axe && healthController)
        axe->SetDamageReturn(
            static_cast<int>(std::ceil(ReturnShare * static_cast<float>(healthController->MaxHealth()))));
    AxeNormalEnemy::ThrowHeld(held, hipPosition, targetPosition);
}

void AxeEnemySpecial::OnPlayerEnterFastAttackArea() {
    isPlayerInFastAttack = true;
    if (PlayerController* weaker = SpecialEnemyRules::EnterFastAttack(*this, fastAttack.Get()))
        FastAttack(weaker);
}

void AxeEnemySpecial::OnPlayerExitFastAttackArea() {
    isPlayerInFastAttack = false;
}

void AxeEnemySpecial::FastAttack(PlayerController* player) {
    SpecialEnemyRules::FastAttack(*this);
    if (player) SpecialEnemyRules::BlastCharacter(*this, *player);
}

void AxeEnemySpecial::OnEnable() {
    AxeNormalEnemy::OnEnable();
    if (Detect* area = fastAttack.Get()) {
        area->OnTargetDetected.Add(this, &AxeEnemySpecial::OnPlayerEnterFastAttackArea);
        area->OnTargetNotDetected.Add(this, &AxeEnemySpecial::OnPlayerExitFastAttackArea);
    }
}

void AxeEnemySpecial::OnDisable() {
    AxeNormalEnemy::OnDisable();
    if (Detect* area = fastAttack.Get()) {
        area->OnTargetDetected.Remove(this, &AxeEnemySpecial::OnPlayerEnterFastAttackArea);
        area->OnTargetNotDetected.Remove(this, &AxeEnemySpecial::OnPlayerExitFastAttackArea);
    }
}

void AxeEnemySpecial::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, AxeEnemySpecial)
        .Base<AxeNormalEnemy>()
        .Field("fastAttack", &AxeEnemySpecial::fastAttack)
        .Field("isPlayerInFastAttack", &AxeEnemySpecial::isPlayerInFastAttack)
        .Field("_enemyPoint", &AxeEnemySpecial::_enemyPoint)
        .Method("SetEnemyPoint", &AxeEnemySpecial::SetEnemyPoint)
        .Method("OnPlayerEnterFastAttackArea", &AxeEnemySpecial::OnPlayerEnterFastAttackArea)
        .Method("OnPlayerExitFastAttackArea", &AxeEnemySpecial::OnPlayerExitFastAttackArea)
        .Implements(SpecialEnemyRules::Interface);
}
