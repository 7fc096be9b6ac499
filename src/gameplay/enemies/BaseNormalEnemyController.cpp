/*
 * Gives ordinary enemies their turning, footing, contact damage and patrol switching on top of the
 * shared death sequence. Contacts are sorted by tag: the character and dumbbells deal damage
 * through the health component, while ground colliders are collected in a list whose first entry
 * ends the fall pose and whose last removal starts it. Face and body directions are separate
 * states, flipped by code or by animation events, and the attack cone is mirrored along with the
 * body. The visible turn of the root is a separate call, so changing the direction alone does not
 * rotate the model.
 */
#include "gameplay/enemies/BaseNormalEnemyController.h"

#include "core/common/Animation.h"
#include "core/common/Method.h"
#include "core/common/Tag.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/tween/TweenSystem.h"
#include "gameplay/common/HealthController.h"
#include "gameplay/enemies/Detect.h"
#include "gameplay/enemies/EnemyAnimController.h"
#include "gameplay/enemies/MoveEnemy.h"
#include "gameplay/player/PlayerController.h"
#include "screens/widgets/AnimationExclamation.h"

#include <algorithm>

using GameResources::Scripts::Common::Animation;
using GameResources::Scripts::Common::Method;
using GameResources::Scripts::Common::Tag;

namespace {
// Both travelling hits take one point.
constexpr int ContactDamage = 1;
constexpr float FallTransition = 0.1f;
constexpr float Transition = 0.1f;

// Objects with other tags never count as footing, so standing on one of them leaves the fall pose
// in place.
bool IsGroundTag(const engine::SceneObject& object) {
    return object.CompareTag(Tag::Untagged) || object.CompareTag(Tag::WoodBridge) ||
           object.CompareTag(Tag::Ground) || object.CompareTag(Tag::Box);
}

// A "Ground" collider, once touched, is never left: only these end a footing.
bool IsLeavableGroundTag(const engine::SceneObject& object) {
    return object.CompareTag(Tag::Untagged) || object.CompareTag(Tag::WoodBridge) ||
           object.CompareTag(Tag::Box);
}
} // namespace

void BaseNormalEnemyController::RotateByBodyDirection(float duration) {
    // Real time, so the turn is not stretched by the slow motion of a kill or an aim.
    engine::TweenSystem::Of(GetWorld())
        .Rotate(GetTransform(), engine::Vec3{0.0f, DirectionYaw(bodyDirection), 0.0f}, duration)
        .SetUnscaledTime();
}

void BaseNormalEnemyController::SetBodyDirection(::Direction direction) {
    // The cone is mirrored relative to its present axis, not set from `direction`. Without this
    // early return, setting the same direction twice would turn the cone away from the body.
    if (direction == bodyDirection) return;
    bodyDirection = direction;
    if (Detect* area = attackArea.Get()) {
        engine::Vec3 axis = area->Direction();
        // Only x changes sign, so an authored tilt survives the turn: (1, 0.2, 0) becomes (-1,
        // 0.2, 0) and returns on the next flip.
        axis.x = -axis.x;
        area->SetDirection(axis);
    } else {
        engine::Log::Warning(TypeName(), " on '", GetTransform().Path(), "': no attack area to turn");
    }
}

void BaseNormalEnemyController::FlipFace() {
    faceDirection = OppositeDirection(faceDirection);
}

void BaseNormalEnemyController::FlipBody() {
    // Goes through the virtual SetBodyDirection, so the cone turns too and a kind's override is
    // respected.
    SetBodyDirection(OppositeDirection(bodyDirection));
}

void BaseNormalEnemyController::ShowExclamation() {
    AnimationExclamation* mark = _animationExclamation.Get();
    if (!mark) {
        engine::Log::Warning(TypeName(), " on '", GetTransform().Path(), "': no exclamation mark to show");
        return;
    }
    // The mark pops itself up and away each time its object is activated.
    if (!mark->Owner().ActiveSelf()) mark->Owner().SetActive(true);
}

void BaseNormalEnemyController::SetMovable(bool value) {
    // The choice rests on CanPatrol, not on isMovable directly, so a kind can hold a patrolling
    // enemy still by overriding it.
    if (CanPatrol()) {
        if (MoveEnemy* patrol = moveEnemy.Get())
            patrol->SetEnabled(value);
        else
            engine::Log::Warning(TypeName(), " on '", GetTransform().Path(),
                                 "': patrols but has no MoveEnemy");
        return;
    }
    // `value` plays no part for a standing enemy: both true and false lead to the stand clip. The
    // request is dropped while the fall pose holds.
    if (EnemyAnimController* anim = animController.Get()) anim->CrossFade(StandClip(), 1.0f, Transition);
}

const std::string& BaseNormalEnemyController::StandClip() const {
    return Animation::Enemy::Idle_1;
}

void BaseNormalEnemyController::SetWakeUp(bool value) {
    IsWakeUp = value;
    SetCanAttack(value);
}

void BaseNormalEnemyController::Death(engine::Vec3 hitPoint, engine::Vec3 direction,
                                      const std::string& enemy) {
    // Must be read before the base call, which sets isDied. Afterwards a first death and a
    // repeated one would look the same.
    const bool wasDead = isDied;
    BaseEnemy::Death(hitPoint, direction, enemy);
    if (wasDead) return;
    if (AnimationExclamation* mark = _animationExclamation.Get()) mark->Owner().SetActive(false);
    // The patrol is a component of its own, so disabling this enemy in the base sequence does not
    // stop it.
    if (MoveEnemy* patrol = moveEnemy.Get()) patrol->SetEnabled(false);
}

void BaseNormalEnemyController::OnEnable() {
    // The base step comes first and already calls SetCanAttack, so a kind's override runs before
    // the animation wrapper is enabled here.
    BaseEnemy::OnEnable();
    if (EnemyAnimController* anim = animController.Get())
        anim->SetEnabled(true);
    else
        engine::Log::Warning(TypeName(), " on '", GetTransform().Path(),
                             "': no animation controller; no clips play");
}

void BaseNormalEnemyController::OnDisable() {
    BaseEnemy::OnDisable();
    if (EnemyAnimController* anim = animController.Get()) anim->SetEnabled(false);
}

void BaseNormalEnemyController::OnStart() {
    // Replaces whatever was assigned to `rig` with the body found on this object; Death later
    // makes that one kinematic.
    rig = GetComponent<engine::RigidBody>();
}

void BaseNormalEnemyController::OnContactEnter(const engine::Collision& collision) {
    // After death the ground list and the fall flag stay as they were, and further contacts deal
    // no damage.
    if (isDied || !collision.owner) return;
    engine::SceneObject& other = *collision.owner;
    // A collision without contact points falls back to the enemy's own position, so blood and
    // damage still get a usable place.
    const engine::Vec3 point =
        collision.contacts.empty() ? GetTransform().Position() : collision.contacts.front().point;

    if (other.CompareTag(Tag::Player)) {
        // The search includes parents because the tagged collider may sit on a child of the
        // character's root.
        PlayerController* player = other.GetComponentInParent<PlayerController>();
        if (!player) {
            engine::Log::Warning(TypeName(), " on '", GetTransform().Path(), "': '", other.transform.Path(),
                                 "' is tagged Player but has no PlayerController");
            return;
        }
        // Only a live character on its rope hits; one dropping without a rope does not.
        if (player->IsDeath() || (!player->IsMove() && player->IsFall())) return;
        // The flight direction serves twice: it turns the blood splash and is passed to the health
        // component as the hit force, which scales the ragdoll push on a kill.
        const engine::Vec3 force = player->MoveDirection();
        ShowBlood(point, force);
        if (HealthController* health = healthController.Get())
            health->TakeDamage(point, force, ContactDamage, Method::Player);
        return;
    }

    if (other.CompareTag(Tag::Dumbbell)) {
        engine::Vec3 force = point - collision.collider->GetTransform().Position();
        // The push points from the dumbbell's position to the contact, with its length reduced to
        // 1: an offset of (0, 2, 0) gives (0, 1, 0). A nearly zero offset gives no push instead of
        // a division by zero.
        force = force.Length() > 1e-5f ? force / force.Length() : engine::Vec3::Zero();
        if (HealthController* health = healthController.Get())
            health->TakeDamage(point, force, ContactDamage, Method::Dumbbell);
        return;
    }

    if (!IsGroundTag(other) || !collision.collider) return;
    grounds.emplace_back(collision.collider);
    // Only the step from no footing to one ends the fall; touching a second collider while
    // standing does not restart the default clip.
    if (grounds.size() == 1) {
        if (EnemyAnimController* anim = animController.Get()) {
            // The wrapper refuses clips while Fall is set, so the flag has to go before a new clip
            // is asked for.
            anim->Fall = false;
            anim->CrossFadeDefault();
        }
    }
}

void BaseNormalEnemyController::OnContactExit(const engine::Collision& collision) {
    if (isDied || !collision.owner || !collision.collider) return;
    if (!IsLeavableGroundTag(*collision.owner)) return;
    const engine::Ref<engine::Collider> left(collision.collider);
    auto it = std::find(grounds.begin(), grounds.end(), left);
    // A collider that was not recorded on entering changes nothing, so a stray exit cannot trigger
    // the fall.
    if (it == grounds.end()) return;
    grounds.erase(it);
    // With two boxes underfoot, leaving one keeps one entry and the enemy stands; leaving the
    // second empties the list and starts the fall.
    if (!grounds.empty()) return;
    if (EnemyAnimController* anim = animController.Get()) {
        // The order matters: once Fall is set, CrossFade returns at once and the fall clip itself
        // would be blocked.
        anim->CrossFade(Animation::Enemy::Fall, 1.0f, FallTransition);
        anim->Fall = true;
    }
}

// A clip event reaches the enemy through the wrapper's EventFlipFace or EventFlipBody, which raise
// these events. Flips are toggles, so a handler that ran twice for one event would cancel itself;
// pair each start with a stop.
void BaseNormalEnemyController::FollowAnimatorDirections(EnemyAnimController& anim, bool follow) {
    if (follow) {
        anim.ChangeFaceDirection.Add(this, &BaseNormalEnemyController::FlipFace);
        anim.ChangeBodyDirection.Add(this, &BaseNormalEnemyController::FlipBody);
    } else {
        anim.ChangeFaceDirection.Remove(this, &BaseNormalEnemyController::FlipFace);
        anim.ChangeBodyDirection.Remove(this, &BaseNormalEnemyController::FlipBody);
    }
}

void BaseNormalEnemyController::Register(engine::Registry& r) {
    // The ground list is not registered; it is built up from contacts while the enemy runs.
    ENGINE_COMPONENT(r, BaseNormalEnemyController)
        .Base<BaseEnemy>()
        .Field("isMovable", &BaseNormalEnemyController::isMovable)
        .Field("moveEnemy", &BaseNormalEnemyController::moveEnemy)
        .Field("_animationExclamation", &BaseNormalEnemyController::_animationExclamation)
        .Method("ShowExclamation", &BaseNormalEnemyController::ShowExclamation)
        .Method("SetMovable", &BaseNormalEnemyController::SetMovable)
        .Method("FlipFace", &BaseNormalEnemyController::FlipFace)
        .Method("FlipBody", &BaseNormalEnemyController::FlipBody)
        .Method("RotateByBodyDirection", &BaseNormalEnemyController::RotateByBodyDirection);
}
