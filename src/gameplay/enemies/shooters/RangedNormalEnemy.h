#pragma once
// What the throwing and shooting enemies share: when the character enters the attack area the
// enemy stops patrolling, aims an arm at it, shows the "!" mark and runs an attack loop of clips
// (first attack 1 s after entering, then one every 5 s); the blow itself comes at the attack
// clip's animation event. Leaving the area relaxes the arm and resumes the patrol.

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "gameplay/enemies/AimWeightBlend.h"
#include "gameplay/enemies/BaseNormalEnemyController.h"

#include <string>

namespace engine {
class AimSolver;
} // namespace engine

class RangedNormalEnemy : public BaseNormalEnemyController {
public:
    engine::Ref<engine::AimSolver> animIK;
    // Duration of an aim-weight blend, seconds.
    float timeSetWeightIK = 0.5f;

    void SetCanAttack(bool value) override;
    void OnPlayerEnterAttackArea();
    void OnPlayerExitAttackArea();
    // The blow, at the attack clip's event; only while the character is in the attack area.
    void TakeDamage();
    void SetWeightIK(float weight, engine::SceneObject* target);

    static void Register(engine::Registry& r);

protected:
    void OnEnable() override;
    void OnDisable() override;

    // The kind's differences.
    virtual float AimWeight() const { return 0.5f; }
    virtual engine::SceneObject* AimTarget() const;
    virtual const std::string& EnterClip() const;
    virtual const std::string& AttackClip() const;
    virtual const std::string& AfterAttackClip() const;
    virtual void Blow() = 0;
    // One attack at once, and no more (the tutorial thrower).
    virtual bool AttacksOnce() const { return false; }
    // Wait before the first attack; 0 waits one frame.
    virtual float FirstAttackDelay() const { return AttacksOnce() ? 0.0f : 1.0f; }
    // The step 1 s after the attack clip started.
    virtual void ReturnFromAttack();
    engine::Sequence AttackLoop();

    engine::SequenceHandle _attackLoop;
    AimWeightBlend _blend;
};
