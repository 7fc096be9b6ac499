#pragma once
// The special-mode bomb thrower: the bomb thrower with points; it throws every 5 s from the moment
// the character comes in, twenty times faster while the character is in its fast-attack area, and
// a new bomb is back in its hand 0.2 s of real time after each throw, slow motion or not.

#include "gameplay/enemies/shooters/BombNormalEnemy.h"

class EnemyPoint;
class PlayerController;

class BombEnemySpecial : public BombNormalEnemy {
public:
    engine::Ref<Detect> fastAttack;
    bool isPlayerInFastAttack = false;
    engine::Ref<EnemyPoint> _enemyPoint;

    void SetEnemyPoint(int pointPlayer);
    void OnPlayerEnterFastAttackArea();
    void OnPlayerExitFastAttackArea();
    virtual void FastAttack(PlayerController* player);
    void OnHealthChanged(engine::Vec3 hitPoint, engine::Vec3 hitForce, int currentHealth,
                         const std::string& enemy) override;
    void OnPlayerRevive(const std::any& obj) override;
    void Death(engine::Vec3 hitPoint, engine::Vec3 direction, const std::string& enemy) override;

    static void Register(engine::Registry& r);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnContactEnter(const engine::Collision& collision) override;
    bool AttacksOnce() const override { return false; }
    float FirstAttackDelay() const override { return 0.0f; }
    void ReturnFromAttack() override;
    void Throw(engine::Vec3 hipPosition, engine::Vec3 targetPosition) override;
    void ThrowHeld(ThrownWeapon& held, engine::Vec3 hipPosition, engine::Vec3 targetPosition) override;
    float RearmSeconds() const override { return 0.2f; }
    bool RearmsInRealTime() const override { return true; }
};
