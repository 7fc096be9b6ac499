#pragma once
// The special-mode axe thrower: the axe thrower with points, whose thrown axe hurts enemies for a
// fifth of its maximum when sent back, and which blasts a weaker character in its fast-attack area.

#include "gameplay/enemies/shooters/AxeNormalEnemy.h"

class EnemyPoint;
class PlayerController;

class AxeEnemySpecial : public AxeNormalEnemy {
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
    void ThrowHeld(ThrownWeapon& held, engine::Vec3 hipPosition, engine::Vec3 targetPosition) override;
};
