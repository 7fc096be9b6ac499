#pragma once
// A ranged enemy that throws what it holds: at the blow it throws the weapon in its hand from the
// hip at the character's body centre, and a new weapon grows in its hand 1.5 s after each throw.
// At its death the weapon still held falls off.

#include "gameplay/enemies/shooters/RangedNormalEnemy.h"

#include <memory>

namespace engine {
class Template;
} // namespace engine
class ThrownWeapon;

class ThrowingNormalEnemy : public RangedNormalEnemy {
public:
    // The hand that holds the weapon.
    engine::Ref<engine::SceneObject> parentWeapon;
    std::shared_ptr<const engine::Template> weaponTemplate;
    // The weapon in the hand, or none.
    engine::Ref<ThrownWeapon> weapon;
    // Where throws start.
    engine::Ref<engine::SceneObject> hipBone;

    // Grows a new weapon in the hand (nothing after death).
    void CreateWeapon();
    void Death(engine::Vec3 hitPoint, engine::Vec3 direction, const std::string& enemy) override;

    static void Register(engine::Registry& r);

protected:
    void Blow() override;
    // Throws the held weapon (rotation already set) and lets go of it.
    virtual void ThrowHeld(ThrownWeapon& held, engine::Vec3 hipPosition, engine::Vec3 targetPosition) = 0;
    virtual void Throw(engine::Vec3 hipPosition, engine::Vec3 targetPosition);
    engine::Sequence WaitAndCreateWeapon();
    // The re-arm wait and the growth of the new weapon; in real time, slow motion does not stretch them.
    virtual float RearmSeconds() const { return 1.5f; }
    virtual bool RearmsInRealTime() const { return false; }
};
