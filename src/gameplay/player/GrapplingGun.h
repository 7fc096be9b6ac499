#pragma once
// The character's rope gun: casts the shot ray, classifies the target by tag, hooks the rope's
// release to the target's events, starts the rope and finds the stop point (through boxes, enemies
// and heavy objects to the surface behind them).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "gameplay/player/ShootData.h"

#include <any>
#include <memory>
#include <vector>

namespace engine {
class Registry;
class Collider;
class SceneObject;
} // namespace engine
class GrappleRope;
class BaseEnemy;
class WoodenBox;
class DoorListener;
class MovingObject;

class GrapplingGun : public engine::Component {
public:
    engine::Ref<GrappleRope> grappleRope;
    // Layer mask: layers the shot ray passes through.
    int layerNotCheck = 0;
    // Layer mask: layers the stop ray and the landing probe pass through.
    int layerNotPlane = 0;
    // Raised when the rope becomes taut.
    engine::Event<engine::Collider*> OnTensioned;
    // Raised once at the next rope tension, then emptied.
    engine::Event<> CallBackTensioned;
    // Made when the gun is created and reused by every shot.
    std::shared_ptr<ShootData> shootData = std::make_shared<ShootData>();
    // (isBrokenRope); raised once when the rope is disabled, then emptied.
    engine::Event<bool> OnRopeDisable;

    // The shot record, or null when the ray hits nothing (the record then keeps its values).
    std::shared_ptr<ShootData> Shoot(engine::Vec3 direction, engine::SceneObject* gunPoint, int healthPlayer);
    // When the rope is enabled: disables it, raises and empties OnRopeDisable.
    void RopeDisable(bool isBrokenRope);
    // The rope's tension callback: OnTensioned, then CallBackTensioned once.
    void OnRopeTensioned(engine::Collider* collider);
    // Bus handler for UseBoosterSpeed (bool): rope speed 100 while boosted, 70 after.
    void OnUseBoosterSpeed(const std::any& payload);
    void FindStopPosition(engine::Vec3 direction, engine::Vec3 start);

    static void Register(engine::Registry& r);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Sets the target's kind from its tag; true when the rope may pull it.
    bool Classify(engine::Collider& hitCollider, int healthPlayer);
    // The enemy's death lets go of the rope while this shot holds it; null (logged) when the
    // collider has no enemy.
    BaseEnemy* ReleaseOnDeathOf(engine::Collider& hitCollider);
    // The box is pulled while this shot holds it; its burst or kick lets go of the rope.
    void PullBox(engine::Collider& hitCollider);
    // Opening the leaf makes the character fall when it clings to that leaf.
    void FallWhenOpened(engine::Collider& hitCollider);
    // Once the rope lets go without breaking, the platform carries the character until the rope
    // is next taut.
    void RideWhenLanded(engine::Collider& hitCollider);

    // The enemy the current shot holds, until the rope is disabled.
    engine::Ref<BaseEnemy> _targetEnemy;
    // Enemies whose OnDeath already holds this gun's callback: one callback each, for every shot.
    std::vector<engine::Ref<BaseEnemy>> _hookedEnemies;
    // The box the current shot pulls, until the rope is disabled.
    engine::Ref<WoodenBox> _targetBox;
    // Boxes and door leaves whose events already hold this gun's callback.
    std::vector<engine::Ref<WoodenBox>> _hookedBoxes;
    std::vector<engine::Ref<DoorListener>> _hookedLeaves;
};
