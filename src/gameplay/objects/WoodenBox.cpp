/*
 * Takes a box from pull to kick to burst. FindTarget stores a nearby enemy in targetBox and
 * SetIsPulled marks the box; a touch by the character then leads through Kick to MoveToTarget,
 * which flies the box there with a tween. The flight's end, an enemy met on the way, a dumbbell or
 * an unpulled bump all lead to Broken, which shatters the box, calls Explosion for the damage and
 * may drop coins. isKicked and isBroken are set once and not cleared here, so each stage happens
 * once.
 */
#include "gameplay/objects/WoodenBox.h"

#include "core/actors/EffectPools.h"
#include "core/common/AudioController.h"
#include "core/common/GameSound.h"
#include "core/common/Method.h"
#include "core/common/Tag.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/system/Random.h"
#include "engine/tween/TweenSystem.h"
#include "gameplay/common/HealthController.h"
#include "gameplay/level/GamePlayData.h"
#include "gameplay/objects/Breakable.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/weapons/PooledEffect.h"

#include <cmath>
#include <cstdint>

using GameResources::Scripts::Common::Method;
using GameResources::Scripts::Common::Tag;

namespace {
constexpr int DamagePerHit = 10;
// Share of the enemy's current health taken in special mode, in place of DamagePerHit.
constexpr float SpecialDamageShare = 0.2f;
constexpr int ExplosionResults = 3;
constexpr float CoinChance = 0.5f;
constexpr int MostCoins = 9;
const engine::Vec3 AboveEnemy(0.0f, 1.0f, 0.0f);

bool IsEnemyTag(const std::string& tag) {
    return tag == Tag::Enemy || tag == Tag::MiniBoss;
}
} // namespace

// Sets the hint both ways, so one left visible in the scene is hidden when isShowTutorial is
// false.
void WoodenBox::OnEnable() {
    if (engine::SceneObject* hint = canvasTutorial.Get()) hint->SetActive(isShowTutorial);
}

// The buffer has room for one collider, so the answer rests on the one the query returns, with no
// test for the nearest. On failure direction and targetBox keep their earlier values.
bool WoodenBox::FindTarget() {
    engine::Collider* found = nullptr;
    if (engine::Physics::OverlapSphereNonAlloc(GetTransform().Position(), detectionRadius, &found, 1,
                                               static_cast<uint32_t>(enemyLayer)) < 1 ||
        !found || !IsEnemyTag(found->Owner().Tag()))
        return false;
    direction = (found->GetTransform().Position() - GetTransform().Position()).Normalized();
    targetBox = &found->Owner();
    return true;
}

// The outcome depends on the stage. Before the kick the character kicks or bursts the box and
// enemies have no effect; after it the character is ignored and an enemy bursts the box. A
// dumbbell bursts it at either stage.
void WoodenBox::OnContactEnter(const engine::Collision& collision) {
    if (isBroken || !collision.collider) return;
    engine::SceneObject& other = collision.collider->Owner();
    const engine::Vec3 point =
        collision.ContactCount() > 0 ? collision.GetContact(0).point : GetTransform().Position();
    const std::string& tag = other.Tag();
    if (tag == Tag::Player) {
        if (isKicked) return;
        const PlayerController* player = other.GetComponentInParent<PlayerController>();
        if (!player) {
            engine::Log::Warning("WoodenBox on '", GetTransform().Path(), "': '", other.transform.Path(),
                                 "' is tagged Player but has no PlayerController");
            return;
        }
        // Used as it is when the box bursts here; for a flight, MoveToTarget replaces it with the
        // direction to the enemy.
        direction = player->MoveDirection();
        if (IsPulled())
            Kick(point);
        else
            Broken(direction, point);
    } else if (IsEnemyTag(tag)) {
        if (isKicked) Broken(direction, point);
    } else if (tag == Tag::Dumbbell) {
        Broken(engine::Vec3(), point);
    }
}

// A flight needs a targetBox stored earlier by FindTarget; without one, or when that enemy is
// gone, the box bursts on the spot. isKicked is set before the event, so a listener cannot kick
// the box a second time.
void WoodenBox::Kick(engine::Vec3 kickPoint) {
    if (isKicked) return;
    isKicked = true;
    OnKicked.Raise();
    if (targetBox)
        MoveToTarget();
    else
        Broken(direction, kickPoint);
}

void WoodenBox::MoveToTarget() {
    engine::SceneObject* target = targetBox.Get();
    if (!target) return;
    // From here the tween sets the position, so the body is made kinematic to keep physics from
    // moving the box as well.
    if (engine::RigidBody* body = rig.Get()) {
        body->SetIsKinematic(true);
        body->SetVelocity(engine::Vec3());
    }
    direction = (target->transform.Position() - GetTransform().Position()).Normalized();
    // The end point is fixed at launch, 1 unit above the enemy's position, so an enemy that walks
    // off is not followed.
    const engine::Vec3 end = target->transform.Position() + AboveEnemy;
    engine::Ref<WoodenBox> self(this);
    // The direction is normalised, so the flight takes 1/speed s whatever the distance.
    engine::TweenSystem::Of(GetWorld())
        .Move(GetTransform(), end, direction.Length() / static_cast<float>(speed))
        .SetEase(engine::Ease::Linear)
        .OnComplete([self, end] {
            // By the time the tween ends the box may be gone, or may already have burst against an
            // enemy.
            WoodenBox* box = self.Get();
            if (box && !box->isBroken) box->Broken(box->direction, end);
        });
}

// isBroken is set before any other work, so contacts, listeners and the tween's callback cannot
// burst the box twice. dir goes to the Breakable alone; Explosion uses the direction member
// instead.
void WoodenBox::Broken(engine::Vec3 dir, engine::Vec3 pointHit) {
    if (isBroken) return;
    isBroken = true;
    if (engine::SceneObject* hint = canvasTutorial.Get()) hint->SetActive(false);
    PlayPooledEffect<FxHitObjectProvider>(pointHit, "WoodenBox on '" + GetTransform().Path() + "'",
                                          "FxHitObjectProvider");
    AudioController::PlaySound(GameSound::WoodBoxBreak);
    // Stops a flight still under way, which would otherwise go on moving the burst box.
    engine::TweenSystem::Of(GetWorld()).KillAll(&Owner());
    if (engine::RigidBody* body = rig.Get()) {
        body->SetIsKinematic(true);
        GetWorld().Destroy(body);
    }
    // Switched off before the pieces are released and before Explosion runs its overlap test.
    if (engine::Collider* c = Owner().GetComponent<engine::Collider>()) c->SetEnabled(false);
    if (Breakable* breakable = _breakable.Get())
        breakable->Break(dir);
    else
        engine::Log::Warning("WoodenBox on '", GetTransform().Path(),
                             "': no Breakable; the box does not shatter");
    Explosion();
    OnBroken.Raise();
    // In the tutorial no coins drop; elsewhere about half of the bursts reach DropCoins.
    if (!GamePlayData::isTutorial && engine::Random::Value() <= CoinChance) DropCoins();
}

void WoodenBox::DropCoins() {
    MoneyProvider* pool = MoneyProvider::Instance.Get();
    if (!pool) {
        engine::Log::Warning("WoodenBox on '", GetTransform().Path(),
                             "': no MoneyProvider in the scene; no coins");
        return;
    }
    // The bound passed is 10, for a range that leaves out its upper end: 1 to 9 coins.
    const int count = engine::Random::Range(1, MostCoins + 1);
    for (int i = 0; i < count; ++i) {
        engine::SceneObject* coin = pool->GetPooledObject();
        // A null from the pool ends the drop early; the coins already placed stay.
        if (!coin) return;
        coin->transform.SetPosition(GetTransform().Position());
        coin->SetActive(true);
    }
}

// Damages at most one enemy. It looks at up to three colliders on enemyLayer, skips those without
// an enemy tag and ends at the first that has one, even when that one has no HealthController.
void WoodenBox::Explosion() {
    engine::Collider* found[ExplosionResults] = {};
    const int count =
        engine::Physics::OverlapSphereNonAlloc(GetTransform().Position(), explosionRadius, found,
                                               ExplosionResults, static_cast<uint32_t>(enemyLayer));
    for (int i = 0; i < count; ++i) {
        if (!found[i] || !IsEnemyTag(found[i]->Owner().Tag())) continue;
        HealthController* health = found[i]->Owner().GetComponentInParent<HealthController>();
        if (!health) {
            engine::Log::Warning("WoodenBox on '", GetTransform().Path(), "': '",
                                 found[i]->GetTransform().Path(),
                                 "' has no HealthController; the burst does no damage");
            return;
        }
        // The share is rounded up: health 51 gives 10.2 and so 11, health 3 gives 0.6 and so 1.
        // Any health above 0 therefore loses at least 1.
        const int amount = GamePlayData::isSpecialMode
                               ? static_cast<int>(std::ceil(SpecialDamageShare * health->CurrentHealth()))
                               : DamagePerHit;
        health->TakeDamage(GetTransform().Position(), direction.Normalized(), amount, Method::Box, nullptr);
        return;
    }
}

void WoodenBox::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, WoodenBox)
        .Field("isShowTutorial", &WoodenBox::isShowTutorial)
        .Field("_breakable", &WoodenBox::_breakable)
        .Field("isKicked", &WoodenBox::isKicked)
        .Field("speed", &WoodenBox::speed)
        .Field("explosionRadius", &WoodenBox::explosionRadius)
        .Field("canvasTutorial", &WoodenBox::canvasTutorial)
        .Field("rig", &WoodenBox::rig)
        .Field("isPulled", &WoodenBox::isPulled)
        .Field("detectionRadius", &WoodenBox::detectionRadius)
        .Field("isBroken", &WoodenBox::isBroken)
        .Field("enemyLayer", &WoodenBox::enemyLayer)
        .Field("direction", &WoodenBox::direction)
        .Field("targetBox", &WoodenBox::targetBox)
        .Method("Explosion", &WoodenBox::Explosion)
        .Method("MoveToTarget", &WoodenBox::MoveToTarget);
}
