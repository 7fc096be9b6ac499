#pragma once
// The special-mode sword enemy: the sword enemy's sensing chain with points, whose attack area is
// a fast-attack area: a weaker character inside it is struck at once, and every 1.5 s, for the
// enemy's points (10 outside the special mode).

#include "gameplay/enemies/melee/SwordNormalEnemy.h"
#include "gameplay/enemies/special/SpecialEnemy.h"

class SwordEnemySpecial : public SpecialEnemy<SwordNormalEnemy> {
public:
    void OnPlayerEnterAttackArea() override;
    void OnPlayerExitAttackArea() override;
    void OnDetectPlayerExit() override;
    void TakeDamage() override;
    virtual void FastAttack(PlayerController* player);
    void SetMovable(bool value) override;

    static void Register(engine::Registry& r);

protected:
    void ChainClip(const std::string& clip) override;

private:
    bool Striking() const;
    engine::Sequence FastLoop(engine::Ref<PlayerController> player);
    engine::SequenceHandle _fastLoop;
};
