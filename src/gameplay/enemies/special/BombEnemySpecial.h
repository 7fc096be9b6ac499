#pragma once
// The special-mode bomb thrower: the bomb thrower with points; it throws every 5 s from the moment
// the character comes in, twenty times faster while the character is in its fast-attack area, and
// a new bomb is back in its hand 0.2 s of real time after each throw, slow motion or not.

#include "gameplay/enemies/shooters/BombNormalEnemy.h"
#include "gameplay/enemies/special/SpecialEnemy.h"

class BombEnemySpecial : public FastAttackSpecialEnemy<BombNormalEnemy> {
public:
    static void Register(engine::Registry& r);

protected:
    bool AttacksOnce() const override { return false; }
    float FirstAttackDelay() const override { return 0.0f; }
    void ReturnFromAttack() override;
    void Throw(engine::Vec3 hipPosition, engine::Vec3 targetPosition) override;
    void ThrowHeld(ThrownWeapon& held, engine::Vec3 hipPosition, engine::Vec3 targetPosition) override;
    float RearmSeconds() const override { return 0.2f; }
    bool RearmsInRealTime() const override { return true; }
};
