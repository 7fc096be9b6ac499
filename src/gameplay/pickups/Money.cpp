/*
 * Enabling resets the coin, throws it in a random direction and starts a countdown that the
 * physics step runs down. When the countdown ends, the coin stops obeying physics and is moved
 * straight to its target, where Collect pays it out and deactivates the object. OnDisable removes
 * the two listeners that OnEnable added, so a reused coin starts with one of each.
 */
#include "gameplay/pickups/Money.h"

#include "core/actors/EffectPools.h"
#include "core/analytics/GameAnalytics.h"
#include "core/common/AudioController.h"
#include "core/common/GameSound.h"
#include "core/data/SystemData.h"
#include "core/events/EventDispatcherExtension.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/system/Random.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/weapons/PooledEffect.h"

namespace {
constexpr float WaitSeconds = 2.0f;
constexpr float BurstImpulse = 40.0f;
constexpr float ArrivalDistance = 0.001f;

// Null when there is no live player or it has no body centre; the coin then has no target.
engine::SceneObject* LiveBodyCenter() {
    PlayerController* player = PlayerController::Instance.Get();
    return player ? player->bodyCenter.Get() : nullptr;
}
} // namespace

void Money::OnEnable() {
    isMove = false;
    target = LiveBodyCenter();
    waitTime = WaitSeconds;
    if (engine::Collider* c = col.Get()) c->SetEnabled(true);
    if (engine::RigidBody* body = rig.Get()) {
        body->SetUseGravity(true);
        body->SetIsKinematic(false);
        engine::Vec3 burst = engine::Random::InsideUnitSphere();
        // Normalising gives each burst the same strength, and a vector too short to have a
        // direction becomes no push at all.
        burst = burst.Length() > 1e-5f ? burst.Normalized() : engine::Vec3();
        body->AddForce(burst * BurstImpulse, engine::ForceMode::Impulse);
    }
    EventDispatcherExtension::RegisterListener(this, EventID::LevelLoadDone, &Money::OnNewLevel);
    EventDispatcherExtension::RegisterListener(this, EventID::PlayerRevive, &Money::OnRevive);
}

void Money::OnDisable() {
    EventDispatcherExtension::RemoveListener(this, EventID::LevelLoadDone, &Money::OnNewLevel);
    EventDispatcherExtension::RemoveListener(this, EventID::PlayerRevive, &Money::OnRevive);
}

void Money::OnPhysicsStep() {
    const float step = engine::Time::DeltaTime();
    engine::SceneObject* goal = target.Get();
    // The countdown runs without a target too: the coin still switches to flight, then hangs in
    // place until OnRevive supplies a target.
    if (!isMove || !goal) {
        waitTime -= step;
        if (waitTime <= 0.0f && !isMove) {
            isMove = true;
            if (engine::RigidBody* body = rig.Get()) {
                body->SetUseGravity(false);
                body->SetIsKinematic(true);
            }
            if (engine::Collider* c = col.Get()) c->SetEnabled(false);
        }
    }
    if (!isMove || !goal) return;
    engine::Transform& t = GetTransform();
    const engine::Vec3 at = goal->transform.Position();
    // MoveTowards does not overshoot: at speed 10 and a step of 0.02 the coin moves 0.2 units at
    // most and ends exactly on the target, so the tiny arrival distance can be met.
    t.SetPosition(engine::Vec3::MoveTowards(t.Position(), at, speed * step));
    if (engine::Vec3::Distance(t.Position(), at) < ArrivalDistance) Collect();
}

void Money::Collect() {
    isMove = false;
    if (engine::SceneObject* center = target.Get()) {
        if (engine::SceneObject* fx = PlayPooledEffect<FxMoneyProvider>(
                center->transform.Position(), "Money on '" + GetTransform().Path() + "'", "FxMoneyProvider"))
            fx->transform.SetParent(&center->transform, true);
    }
    SystemData::SetMoney(SystemData::Money() + 1);
    GameAnalytics::LogEarnVirtualCurrency("gameplay", 1);
    AudioController::PlaySound(GameSound::CollectMoney);
    Owner().SetActive(false);
}

void Money::OnNewLevel(const std::any&) {
    Owner().SetActive(false);
}

void Money::OnRevive(const std::any&) {
    // Applies to falling and flying coins alike; the countdown and the flight state are kept.
    target = LiveBodyCenter();
}

void Money::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, Money)
        .Field("speed", &Money::speed)
        .Field("rig", &Money::rig)
        .Field("col", &Money::col)
        .Field("isMove", &Money::isMove)
        .Field("target", &Money::target)
        .Field("waitTime", &Money::waitTime);
}
