/*
 * Settles special-mode fights by comparing the character's current health with the enemy's, then
 * carries out the result. On touch, a character with at least as many points deals them all to the
 * enemy. In a fast-attack area the enemy turns first, and a strictly weaker character is handed
 * back to be struck. At the enemy's death its maximum is added to the character's health. The
 * functions keep no state of their own: they work on the enemy, label or area passed in and on
 * shared instances such as the player and the blast pool.
 */
#include "gameplay/enemies/special/SpecialEnemyRules.h"

#include "core/actors/EffectPools.h"
#include "core/common/Method.h"
#include "core/common/Tag.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "gameplay/common/HealthController.h"
#include "gameplay/enemies/BaseNormalEnemyController.h"
#include "gameplay/enemies/Detect.h"
#include "gameplay/enemies/special/EnemyPoint.h"
#include "gameplay/level/ControllerTimeScale.h"
#include "gameplay/level/GamePlayData.h"
#include "gameplay/player/PlayerController.h"

using GameResources::Scripts::Common::Method;
using GameResources::Scripts::Common::Tag;

namespace {
constexpr float SlowMotion = 0.1f;
constexpr float SlowMotionSeconds = 1.5f;
constexpr float TurnSeconds = 0.1f;
} // namespace

void SpecialEnemyRules::SetEnemyPoint(const BaseEnemy& enemy, EnemyPoint* label, int pointPlayer) {
    if (!label) {
        engine::Log::Warning(enemy.Where(), ": no point label");
        return;
    }
    label->value = enemy.GetCurrentHealth();
    label->UpdateText(pointPlayer);
}

bool SpecialEnemyRules::CharacterContact(BaseEnemy& enemy, const engine::Collision& collision) {
    if (!collision.owner || !collision.owner->CompareTag(Tag::Player)) return false;
    PlayerController* player = collision.owner->GetComponentInParent<PlayerController>();
    if (!player) {
        engine::Log::Warning(enemy.Where(), ": '", collision.owner->transform.Path(),
                             "' is tagged Player but has no PlayerController");
        // The tag alone makes this the character's contact, so the result is true although no
        // damage is dealt.
        return true;
    }
    // A dead character, or one that falls without moving, has no effect; one that is both moving
    // and falling still hits.
    if (player->IsDeath() || (!player->IsMove() && player->IsFall())) return true;
    const int points = player->GetCurrentHealth();
    // Equal points win: 30 against 30 goes on and deals 30, while 29 against 30 stops here.
    if (points < enemy.GetCurrentHealth()) return true;
    // A collision may carry no contact points, and front() on an empty list is undefined, so the
    // enemy's own position stands in.
    const engine::Vec3 point =
        collision.contacts.empty() ? enemy.GetTransform().Position() : collision.contacts.front().point;
    enemy.ShowBlood(point, player->MoveDirection());
    if (HealthController* health = enemy.healthController.Get())
        health->TakeDamage(point, player->MoveDirection(), points, Method::Player, collision.owner);
    return true;
}

void SpecialEnemyRules::Absorb(const BaseEnemy& enemy, EnemyPoint* label) {
    if (GamePlayData::isSpecialMode && label) label->Owner().SetActive(false);
    PlayerController* player = PlayerController::Instance.Get();
    HealthController* health = enemy.healthController.Get();
    if (!player || !health) return;
    // The enemy's maximum is used because its current health is already spent at death. A
    // character at 20 of 50 who beats an enemy with a maximum of 30 ends at 50 of 80.
    player->SetMaxHealth(player->GetMaxHealth() + health->MaxHealth(),
                         player->GetCurrentHealth() + health->MaxHealth());
}

PlayerController* SpecialEnemyRules::EnterFastAttack(BaseNormalEnemyController& enemy, Detect* area) {
    // Behind the home screen or after the last kill no enemy strikes.
    if (!GamePlayData::isPlay || GamePlayData::isEndGame) return nullptr;
    engine::SceneObject* target = area ? area->target.Get() : nullptr;
    PlayerController* player = target ? target->GetComponentInParent<PlayerController>() : nullptr;
    if (!player) {
        engine::Log::Warning(enemy.Where(), ": the fast-attack area holds no character");
        return nullptr;
    }
    // A negative dx means the character is to the left. Facing right with dx = -2 turns the enemy;
    // dx = 0 leaves it as it is.
    const float dx = target->transform.Position().x - enemy.GetTransform().Position().x;
    if ((enemy.BodyDirection() == ::Direction::Right && dx < 0.0f) ||
        (enemy.BodyDirection() == ::Direction::Left && dx > 0.0f)) {
        enemy.FlipBody();
        enemy.RotateByBodyDirection(TurnSeconds);
    }
    // The turn above happens for a stronger character too; only the strike depends on this
    // comparison, and equal points give null.
    return player->GetCurrentHealth() < enemy.GetCurrentHealth() ? player : nullptr;
}

void SpecialEnemyRules::FastAttack(BaseEnemy& enemy) {
    if (ControllerTimeScale* timeScale = ControllerTimeScale::Instance.Get())
        timeScale->SetTimeScale(SlowMotion, SlowMotionSeconds);
    if (engine::RigidBody* body = enemy.rig.Get())
        body->SetConstraints(engine::RigidBodyConstraints::FreezeAll);
}

void SpecialEnemyRules::BlastCharacter(const BaseEnemy& enemy, PlayerController& player) {
    engine::SceneObject* center = player.bodyCenter.Get();
    const engine::Vec3 at = center ? center->transform.Position() : player.GetTransform().Position();
    if (FxBombProvider* pool = FxBombProvider::Instance.Get()) {
        // The blast is only the visible part: with no pool or no free object the damage below is
        // still dealt. It is placed before being switched on, so it does not appear at its old
        // position.
        if (engine::SceneObject* blast = pool->GetPooledObject()) {
            blast->transform.SetPosition(at);
            blast->SetActive(true);
        }
    }
    if (HealthController* health = player.Owner().GetComponent<HealthController>())
        health->TakeDamage(at, engine::Vec3::Zero(), enemy.GetCurrentHealth(), Method::Bomb);
    else
        engine::Log::Warning(enemy.Where(), ": the character has no health to strike");
}
