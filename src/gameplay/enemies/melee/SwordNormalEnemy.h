#pragma once
// The sword enemy: notices the character in a wide feel area, turns to face it in its detect area
// and strikes it inside its attack area, the first blow 1.5 s after the character came in reach
// and then one every 3.7 s. Each area of the chain switches the next.

#include "engine/core/Sequence.h"
#include "gameplay/enemies/BaseNormalEnemyController.h"

class SwordNormalEnemy : public BaseNormalEnemyController {
public:
    engine::Ref<Detect> feelArea;
    engine::Ref<Detect> detectArea;
    bool isPlayerInAreaFeel = false;
    bool isPlayerInAreaDetect = false;

    void SetCanAttack(bool value) override;
    // The detect area follows the face.
    void FlipFace() override;
    void OnFellPlayerEnter();
    void OnFellPlayerExit();
    void OnDetectPlayerEnter();
    virtual void OnDetectPlayerExit();
    virtual void OnPlayerEnterAttackArea();
    virtual void OnPlayerExitAttackArea();
    // The blow, at the sword clip's event.
    virtual void TakeDamage();

    static void Register(engine::Registry& r);

protected:
    void OnEnable() override;
    void OnDisable() override;
    // A clip change of the sensing chain.
    virtual void ChainClip(const std::string& clip);

private:
    engine::Sequence AttackLoop();
    engine::SequenceHandle _attackLoop;
};
