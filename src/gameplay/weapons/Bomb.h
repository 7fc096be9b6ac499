#pragma once
// A bomb thrown by a bomb enemy: explodes where it lands, near the character; a travelling
// character's touch (any touch, for a tutorial bomb) sends it back to explode at the thrower.

#include "gameplay/weapons/ThrownWeapon.h"

namespace engine {
class Registry;
}

class Bomb : public ThrownWeapon {
public:
    int damage = 10;
    // Any touch by the character returns it, and it never hurts the character.
    bool isTutorial = false;

    // `isTutorial`: the bomb lies where it lands instead of exploding. `scaleSpeed` scales `speed`.
    void Throw(engine::Vec3 enemyThrowPos, engine::Vec3 targetPos, bool isTutorial, float scaleSpeed);
    void DeactivateBomb();
    // Sound and effect, damage within the radius, then the end.
    void Explosion();

    static void Register(engine::Registry& r);

protected:
    // Damage to an enemy on the way back.
    virtual int DamageReturn() const { return damage; }
    virtual float DamageRadius() const;
    virtual bool MultipliesScale() const { return false; }

    bool ReturnsOnTouch(const PlayerController* player) const override;
    void OnLanded() override;
    void OnReturned() override;
    void Explode(engine::Vec3 point) override;

private:
    // The throw's tutorial argument: no explosion at the landing.
    bool _liesWhereLanded = false;
};
