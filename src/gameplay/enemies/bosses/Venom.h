#pragma once
// The mini-boss that strikes the area in front of him: after each full charge his strike area is
// on for 0.5 s, and a character inside it when it switches on is hit once.

#include "gameplay/enemies/bosses/BaseMiniBoss.h"

class Venom : public BaseMiniBoss {
public:
    engine::Ref<engine::SceneObject> modelVenom;
    // The strike area.
    engine::Ref<Detect> hitArea;

    Venom();
    void OnPlayerEnterAttackArea();
    void OnPlayerExitAttackArea();
    void OnPlayerEnterHitArea();
    void OnPlayerExitHitArea() {}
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
};
