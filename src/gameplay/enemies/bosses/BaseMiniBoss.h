#pragma once
// Root of the mini-bosses: a health bar and an attack bar over the head, facing the travelling
// character, 10-point hits by contact, and the knock-back after each hit that does not kill,
// ending at the next authored way-point. A boss that has run out of way-points stays where the
// knock-back left it, and is hurtable again at once.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/math/Math.h"
#include "engine/physics/RaycastHit.h"
#include "engine/tween/Tween.h"
#include "gameplay/enemies/BaseEnemy.h"

#include <vector>

namespace engine {
class BoxCollider;
class Image;
class ParticleSystem;
struct Collision;
} // namespace engine

class BaseMiniBoss : public BaseEnemy {
public:
    // Raised at each hit that does not kill.
    engine::Event<> OnGetHit;

    // Sizes the knock-back cast.
    engine::Ref<engine::BoxCollider> boxCollider;
    // The model root turned to face left or right.
    engine::Ref<engine::SceneObject> model;
    // Holds both bars; hidden at death.
    engine::Ref<engine::SceneObject> canvas;
    engine::Ref<engine::Image> hpBar;
    engine::Ref<engine::Image> attackBar;
    engine::Ref<engine::ParticleSystem> fxHit;
    // Where the boss goes after its 1st, 2nd, ... hit that does not kill.
    std::vector<engine::Ref<engine::SceneObject>> points;
    int countHit = 0;
    // Charge per second: 2.5 s from empty to full.
    float speedFillAttackBar = 0.4f;
    engine::Vec3 boxHalfExtents;
    engine::RaycastHit hitInfo;
    engine::Vec3 origin;
    engine::Quat orientation;
    // A knock-back is under way.
    bool isHit = false;
    // Units per second of the move to the next way-point.
    float speed = 8.0f;
    // Euler rotation of `model` when facing left, right.
    engine::Vec3 rotationLeft{0.0f, -90.0f, 0.0f};
    engine::Vec3 rotationRight{0.0f, 90.0f, 0.0f};
    engine::Tween taskRotation;

    // Raises OnGetHit, counts the hit and starts the knock-back.
    void GetHit(engine::Vec3 hitPoint, engine::Vec3 direction) override;
    void SetCanAttack(bool value) override;
    void SetWakeUp(bool value) override;
    void OnHealthChanged(engine::Vec3 hitPoint, engine::Vec3 hitForce, int currentHealth,
                         const std::string& enemy) override;
    // Turns to the travelling character when it is on the other side.
    void LookPlayer();
    virtual void FlipBody();

    static void Register(engine::Registry& r);

protected:
    void OnFrame() override;
    void OnContactEnter(const engine::Collision& collision) override;

    // The body model that is knocked back; the character's side is read against it.
    virtual engine::SceneObject* KnockedModel() const = 0;
    // First steps of a knock-back, after the body collider went off.
    virtual void BeginHit() = 0;
    // Moves the models to the knock-back point over 0.75 s.
    virtual void KnockBack(engine::Vec3 point);
    // The clip between the knock-back and the move.
    virtual const std::string& SettleClip() const;
    // Puts the root at the knock-back point without moving the models in the world.
    virtual void ReAnchor(engine::Vec3 point);
    // Moves the root to the way-point; returns the seconds it takes.
    virtual float MoveToPoint(engine::SceneObject& point);
    // Last step of a knock-back, after the body collider is back on.
    virtual void EndHit() = 0;
    // One frame of charging or draining the attack bar; true once it is done (or the boss died).
    // For Wait::Until, which calls it once a frame.
    bool ChargeFrame();
    bool DrainFrame();

    engine::SequenceHandle _attackLoop;

private:
    engine::Sequence HitAction(engine::Vec3 hitPoint, engine::Vec3 direction);
};
