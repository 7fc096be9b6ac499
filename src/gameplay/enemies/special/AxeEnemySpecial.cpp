/*
 * Adds return damage to the axe before the normal axe throw takes place. The amount is worked out
 * anew at each throw from the thrower's maximum health.
 */
#include "gameplay/enemies/special/AxeEnemySpecial.h"

#include "gameplay/common/HealthController.h"
#include "gameplay/enemies/Detect.h"
#include "gameplay/enemies/special/EnemyPoint.h"
#include "gameplay/weapons/AxeSpecial.h"

#include <cmath>

namespace {
constexpr float ReturnShare = 0.2f;
} // namespace

void AxeEnemySpecial::ThrowHeld(ThrownWeapon& held, engine::Vec3 hipPosition, engine::Vec3 targetPosition) {
    if (AxeSpecial* axe = dynamic_cast<AxeSpecial*>(&held); axe && healthController)
        axe->SetDamageReturn(
            static_cast<int>(std::ceil(ReturnShare * static_cast<float>(healthController->MaxHealth()))));
    AxeNormalEnemy::ThrowHeld(held, hipPosition, targetPosition);
}

void AxeEnemySpecial::Register(engine::Registry& r) {
    auto type = ENGINE_COMPONENT(r, AxeEnemySpecial).Base<AxeNormalEnemy>();
    RegisterFastAttack(type);
}
