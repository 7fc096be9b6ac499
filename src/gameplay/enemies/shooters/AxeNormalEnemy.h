#pragma once
// The axe thrower. It may start hidden in a wooden crate: it then peeks out for 2 s in every 7,
// noticing the character only while peeking, until the crate breaks.

#include "gameplay/enemies/shooters/ThrowingNormalEnemy.h"

class AxeNormalEnemy : public ThrowingNormalEnemy {
public:
    bool isInWoodenCrate = false;

    // Called by the wooden crate when it breaks.
    void BreakWoodenCrate();

    static void Register(engine::Registry& r);

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool CanPatrol() const override { return isMovable && !isInWoodenCrate; }
    void ThrowHeld(ThrownWeapon& held, engine::Vec3 hipPosition, engine::Vec3 targetPosition) override;

private:
    engine::Sequence CrateLoop();
    engine::SequenceHandle _crateLoop;
};
