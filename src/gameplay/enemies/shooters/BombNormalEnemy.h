#pragma once
// The bomb thrower. Its tutorial variant throws once, slowly, at a fixed target, and never again.

#include "gameplay/enemies/shooters/ThrowingNormalEnemy.h"

class BombNormalEnemy : public ThrowingNormalEnemy {
public:
    bool isTutorial = false;
    // The fixed target of the tutorial throw.
    engine::Ref<engine::SceneObject> targetBomb;

    static void Register(engine::Registry& r);

protected:
    void ThrowHeld(ThrownWeapon& held, engine::Vec3 hipPosition, engine::Vec3 targetPosition) override;
    bool AttacksOnce() const override { return isTutorial; }
};
