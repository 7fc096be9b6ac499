#pragma once
// What every thrown weapon shares: the jump arc to the character, the return to the thrower when a
// travelling character touches it, the damage test around it, the shrink at its end and the drop
// as debris when its holder dies. The kinds decide the damage, the spin and what ends a flight.

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "gameplay/weapons/BaseWeapon.h"

#include <string>

namespace engine {
class Registry;
class Collider;
class RigidBody;
class TrailRenderer;
struct Collision;
} // namespace engine
class Rotation;
class PlayerController;

class ThrownWeapon : public BaseWeapon {
public:
    // While set, contacts are ignored.
    bool IsDeactivate = true;
    // Units per second on the way back.
    float speedReturn = 15.0f;
    engine::Ref<engine::Collider> collider;
    engine::Ref<engine::RigidBody> rig;
    engine::Ref<Rotation> rotation;
    engine::Ref<engine::TrailRenderer> trail;
    // Normalised direction of the return flight; zero until a return.
    engine::Vec3 direction;
    bool isReturn = false;
    // Radius of the damage test.
    float explosionRadius = 1.0f;
    // Units per second on the throw.
    float speed = 8.0f;
    // Where the thrower let go of it.
    engine::Vec3 enemyThrowPos;

    engine::Vec3 Direction() const { return direction; }
    bool IsReturn() const { return isReturn; }

    // Drops the weapon as loose debris (its holder died).
    void Release(engine::Vec3 direction);

    static void Register(engine::Registry& r);

protected:
    void OnCreate() override;
    void OnContactEnter(const engine::Collision& collision) override;

    // Re-parents under the level, starts the spin and the jump to `targetPos` over `duration`.
    void StartFlight(engine::Vec3 throwPos, engine::Vec3 targetPos, float duration, float spin);
    // The throw scale: (1.2, +-1.2, 1.2), set or multiplied by the kind.
    void ApplyThrowScale(float sign, bool multiply);
    // +1 when the target lies to the right of the weapon, -1 otherwise.
    float SideOf(engine::Vec3 targetPos) const;
    // The first collider within `radius` on the layer mask, when it carries `tag`, takes the damage
    // through the health among its parents.
    void DamageAround(float radius, int layerMask, const std::string& tag, engine::Vec3 force, int amount,
                      const std::string& cause);
    // Shrinks away and hides.
    void Deactivate();

    // The jump arc ended.
    virtual void OnLanded() = 0;
    // The return flight reached the thrower's release point.
    virtual void OnReturned() = 0;
    // The weapon goes off at `point` (the first contact point, or its own position).
    virtual void Explode(engine::Vec3 point) = 0;
    // A touch by this character sends the weapon back.
    virtual bool ReturnsOnTouch(const PlayerController* player) const;

private:
    void Return();
};
