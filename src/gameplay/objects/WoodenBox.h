#pragma once
// A wooden box that the rope pulls and the character kicks into a nearby enemy, bursting there
// and sometimes dropping coins; bumped without a pull, it bursts at once.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class Registry;
class RigidBody;
class SceneObject;
struct Collision;
} // namespace engine
class Breakable;

class WoodenBox : public engine::Component {
public:
    bool isShowTutorial = false;
    engine::Ref<Breakable> _breakable;
    bool isKicked = false;
    // Flight speed to the enemy: the flight takes 1/speed s whatever the distance.
    int speed = 20;
    // Radius of the damage test at the burst.
    float explosionRadius = 1.0f;
    // Tutorial hint.
    engine::Ref<engine::SceneObject> canvasTutorial;
    engine::Ref<engine::RigidBody> rig;
    engine::Event<> OnKicked;
    bool isPulled = false;
    // Radius in which the rope's hit looks for an enemy.
    float detectionRadius = 2.0f;
    bool isBroken = false;
    engine::Event<> OnBroken;
    // Layer mask of the enemies.
    int enemyLayer = 0;
    engine::Vec3 direction;
    // The enemy it will fly at.
    engine::Ref<engine::SceneObject> targetBox;

    bool IsPulled() const { return isPulled; }
    void SetIsPulled(bool value) { isPulled = value; }

    // The rope hit the box: true when an enemy is within the detection radius.
    bool FindTarget();
    void Kick(engine::Vec3 kickPoint);
    void Broken(engine::Vec3 dir, engine::Vec3 pointHit);
    // The first enemy within the radius takes the box's damage.
    void Explosion();
    void MoveToTarget();

    static void Register(engine::Registry& r);

protected:
    void OnEnable() override;
    void OnContactEnter(const engine::Collision& collision) override;

private:
    void DropCoins();
};
