#pragma once
// The special-mode axe thrower: the axe thrower with points, whose thrown axe hurts enemies for a
// fifth of its maximum when sent back, and which blasts a weaker character in its fast-attack area.

#include "gameplay/enemies/shooters/AxeNormalEnemy.h"
#include "gameplay/enemies/special/SpecialEnemy.h"

class AxeEnemySpecial : public FastAttackSpecialEnemy<AxeNormalEnemy> {
public:
    static void Register(engine::Registry& r);

protected:
    void ThrowHeld(ThrownWeapon& held, engine::Vec3 hipPosition, engine::Vec3 targetPosition) override;
};
