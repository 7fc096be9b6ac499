#pragma once
// The special-mode sword enemy: the sword enemy's sensing chain with points, whose attack area is
// a fast-attack area: a weaker character inside it is struck at once, and every 1.5 s, for the
// enemy's points (10 outside the special mode).

#include "gameplay/enemies/melee/SwordNormalEnemy.h"

class EnemyPoint;
class PlayerController;

class SwordEnemySpecial : public SwordNormalEnemy {
public:
    bool isPlayerInFastAttack = false;
    engine::Ref<EnemyPoint> _enemyPoint;

    void SetEnemyPoint(int pointPlayer);
    void OnPlayerEnterAttackArea() override;
    void OnPlayerExitAttackArea() override;
    void OnDetectPlayerExit() override;
    void TakeDamage() override;
    virtual void FastAttack(PlayerController* player);
    void SetMovable(bool value) override;
    void OnHealthChanged(engine::Vec3 hitPoint, engine::Vec3 hitForce, int currentHealth,
                         const std::string& enemy) override;
    void OnPlayerRevive(const std::any& obj) override;
    void Death(engine::Vec3 hitPoint, engine::Vec3 direction, const std::string& enemy) override;

    static void Register(engine::Registry& r);

protected:
    void OnContactEnter(const engine::Collision& collision) override;
    void ChainClip(const std::string& clip) override;

private:
    bool Striking() const;
    engine::Sequence FastLoop(engine::Ref<PlayerController> player);
    engine::SequenceHandle _fastLoop;
};
