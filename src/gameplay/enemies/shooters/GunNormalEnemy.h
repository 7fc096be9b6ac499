#pragma once
// The shooting enemy: aims its gun arm at the character's body centre and fires a bullet at each
// shot clip; its gun falls off at its death.

#include "gameplay/enemies/shooters/RangedNormalEnemy.h"

class Gun;

class GunNormalEnemy : public RangedNormalEnemy {
public:
    engine::Ref<Gun> gun;

    void Death(engine::Vec3 hitPoint, engine::Vec3 direction, const std::string& enemy) override;

    static void Register(engine::Registry& r);

protected:
    float AimWeight() const override { return 0.75f; }
    engine::SceneObject* AimTarget() const override;
    const std::string& EnterClip() const override;
    const std::string& AttackClip() const override;
    const std::string& AfterAttackClip() const override;
    void Blow() override;
};
