#pragma once
// The mini-boss on a hoverboard: each charge of its bar ends in two homing bombs. After a hit that
// does not kill it glides to its next way-point while its attack goes on.

#include "gameplay/enemies/AimWeightBlend.h"
#include "gameplay/enemies/bosses/BaseMiniBoss.h"

#include <memory>

namespace engine {
class AimSolver;
class Template;
} // namespace engine
class BombGoblin;

class Goblin : public BaseMiniBoss {
public:
    engine::Ref<engine::SceneObject> modelGoblin;
    engine::Ref<engine::SceneObject> modelHoverboard;
    // The throwing arm.
    engine::Ref<engine::AimSolver> animIK;
    // The hand that holds the bomb.
    engine::Ref<engine::SceneObject> parentBomb;
    std::shared_ptr<const engine::Template> bombTemplate;
    engine::Ref<BombGoblin> bomb;
    // Never thrown; dropped at death.
    engine::Ref<BombGoblin> bomb2;
    float timeSetWeightIK = 0.5f;
    // A charge-and-throw cycle is under way.
    bool isAttacking = false;
    // A throw has been ordered and its event has not come yet.
    bool isThrow = false;

    void OnPlayerEnterAttackArea();
    void OnPlayerExitAttackArea();
    // The blow, at the attack clip's event: throws the held bomb.
    void TakeDamage();
    void CreateBomb();
    void SetWeightIK(float weight, engine::SceneObject* target);
    void Death(engine::Vec3 hitPoint, engine::Vec3 direction, const std::string& enemy) override;

    static void Register(engine::Registry& r);

protected:
    void OnEnable() override;
    void OnDisable() override;
    engine::SceneObject* KnockedModel() const override { return modelGoblin.Get(); }
    void BeginHit() override;
    void KnockBack(engine::Vec3 point) override;
    const std::string& SettleClip() const override;
    void ReAnchor(engine::Vec3 point) override;
    float MoveToPoint(engine::SceneObject& point) override;
    void EndHit() override {}

private:
    engine::Sequence Attack();
    engine::Sequence EndAttack();

    engine::SequenceHandle _endAttack;
    AimWeightBlend _blend;
};
