#pragma once
// Root class of every enemy: health hook-up, wake-up and attack switches, reaction to the
// character's death and revival, and the death sequence (gray ragdoll, slow motion, shrink).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "gameplay/common/Direction.h"

#include <any>
#include <string>

namespace engine {
class Registry;
class Collider;
class RigidBody;
class SceneObject;
} // namespace engine
class RagdollController;
class EnemyAnimController;
class HealthController;
class GraySkin;
class Detect;

class BaseEnemy : public engine::Component {
public:
    // Set once, at the start of the death sequence.
    bool isDied = false;
    // Raised during the death sequence.
    engine::Event<> OnDeath;
    // The level is being played; set by SetWakeUp.
    bool IsWakeUp = false;
    // Damage of the kind's own blow, where the kind uses it.
    int damage = 10;
    engine::Ref<RagdollController> ragdollController;
    engine::Ref<EnemyAnimController> animController;
    // Its maximum and current health are the enemy's health (its points in the special mode).
    engine::Ref<HealthController> healthController;
    // Where the body and the attack cone point.
    ::Direction bodyDirection = ::Direction::Right;
    // Where the enemy looks; the turn clip flips it before the body.
    ::Direction faceDirection = ::Direction::Right;
    engine::Ref<GraySkin> graySkin;
    // The body's collider.
    engine::Ref<engine::Collider> collider;
    // The main sensing area.
    engine::Ref<Detect> attackArea;
    // The character is inside the attack area (kept by the kinds).
    bool isPlayerInAreaAttack = false;
    // Root of the skeleton; shrunk away after death.
    engine::Ref<engine::SceneObject> rootBone;
    engine::Ref<engine::RigidBody> rig;

    ::Direction FaceDirection() const { return faceDirection; }
    ::Direction BodyDirection() const { return bodyDirection; }
    int GetCurrentHealth() const;

    // The health component's damage callback: death at 0 or below, otherwise a hit; both play the
    // hit sound and vibration.
    virtual void OnHealthChanged(engine::Vec3 hitPoint, engine::Vec3 hitForce, int currentHealth,
                                 const std::string& enemy);
    virtual void Death(engine::Vec3 hitPoint, engine::Vec3 direction, const std::string& enemy);
    virtual void GetHit(engine::Vec3 hitPoint, engine::Vec3 direction) {
        (void)hitPoint;
        (void)direction;
    }
    // Bus handler for PlayerRevive: SetCanAttack(true).
    virtual void OnPlayerRevive(const std::any& obj);
    // Switches the kind's sensing areas on or off.
    virtual void SetCanAttack(bool value) = 0;
    // IsWakeUp = value, then SetCanAttack(value).
    virtual void SetWakeUp(bool value) = 0;
    // Bus handler for PlayerDied: SetCanAttack(false).
    void OnPlayerDeath(const std::any& obj);
    // The blood splash of a hit by the travelling character, turned along its flight.
    void ShowBlood(engine::Vec3 point, engine::Vec3 force) const;
    // Where this enemy is, for log lines.
    std::string Where() const;

    static void Register(engine::Registry& r);

protected:
    void OnEnable() override;
    void OnDisable() override;

    // The live character's body centre, or its root when it has none (logged); none without a
    // character.
    engine::SceneObject* CharacterBodyCenter() const;
};
