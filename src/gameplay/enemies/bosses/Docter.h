#pragma once
// The mini-boss with a horizontal shot: while the character is in its attack area it charges its
// bar, fires (the blow comes at the attack clip's event and hurts a character at the boss's
// height, whatever its side), drains the bar and pauses.

#include "gameplay/enemies/bosses/BaseMiniBoss.h"

#include <cstdint>

class Docter : public BaseMiniBoss {
public:
    engine::Ref<engine::SceneObject> modelVenom;
    // A strike is under way.
    bool isAttacking = false;
    // What the shot ray can hit.
    uint32_t layerMask = ~0u;
    // Origin of the shot ray.
    engine::Ref<engine::SceneObject> body;

    void OnPlayerEnterAttackArea();
    void OnPlayerExitAttackArea();
    // The blow, at the attack clip's event.
    void TakeDamage();
    void Death(engine::Vec3 hitPoint, engine::Vec3 direction, const std::string& enemy) override;

    static void Register(engine::Registry& r);

protected:
    void OnEnable() override;
    void OnDisable() override;
    engine::SceneObject* KnockedModel() const override { return modelVenom.Get(); }
    void BeginHit() override;
    void EndHit() override;

private:
    engine::Sequence Attack();
    void ShotEffect();
};
