#pragma once
// An axe thrown by an axe enemy: hurts the character where it lands, flies back to the thrower when
// a travelling character touches it and then hurts the enemy it reaches.

#include "gameplay/weapons/ThrownWeapon.h"

namespace engine {
class Registry;
}

class Axe : public ThrownWeapon {
public:
    void Throw(engine::Vec3 enemyThrowPos, engine::Vec3 targetPos);
    // Ends the axe (also when it breaks a wooden crate on its way back).
    void DeactivateAxe();
    // Hit effect at `pointHit`, damage within the radius, then the end.
    void Explosion(engine::Vec3 pointHit);

    static void Register(engine::Registry& r);

protected:
    // Damage to the character, or to an enemy on the way back.
    virtual int DamageFor(bool returning) const;
    virtual float DamageRadius() const;
    // The special kinds scale by their own size instead of setting it.
    virtual bool MultipliesScale() const { return false; }

    void OnLanded() override;
    void OnReturned() override;
    void Explode(engine::Vec3 point) override;
};
