/*
 * Attacks at close range with two detectors: attackArea starts and stops the loop, and hitArea
 * decides whether a strike lands. Attack charges the bar, plays the clip and then enables hitArea
 * for a short window; a detection in that window calls OnPlayerEnterHitArea, which deals the
 * damage. The strike is thus timed by constants in the sequence and not by an event of the clip. A
 * knock-back switches attackArea off in BeginHit and on again in EndHit.
 */
#include "gameplay/enemies/bosses/Venom.h"

#include "core/actors/EffectPools.h"
#include "core/common/Animation.h"
#include "core/common/Method.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "gameplay/common/HealthController.h"
#include "gameplay/enemies/Detect.h"
#include "gameplay/enemies/EnemyAnimController.h"

using GameResources::Scripts::Common::Animation;
using GameResources::Scripts::Common::Method;

namespace {
constexpr float Transition = 0.1f;
constexpr float WindUp = 0.4f;
constexpr float StrikeSeconds = 0.5f;
constexpr float Pause = 0.5f;
constexpr int StrikeDamage = 10;
} // namespace

// The base's own initialisers have run by now, so these angles replace its 90 degrees; the model
// is turned 45 degrees further on either side.
Venom::Venom() {
    rotationLeft = {0.0f, -135.0f, 0.0f};
    rotationRight = {0.0f, 135.0f, 0.0f};
}

void Venom::OnEnable() {
    BaseMiniBoss::OnEnable();
    if (Detect* area = attackArea.Get()) {
        area->OnTargetDetected.Add(this, &Venom::OnPlayerEnterAttackArea);
        area->OnTargetNotDetected.Add(this, &Venom::OnPlayerExitAttackArea);
    } else {
        engine::Log::Warning(Where(), ": no attack area; it never attacks");
    }
    if (Detect* strike = hitArea.Get()) {
        strike->OnTargetDetected.Add(this, &Venom::OnPlayerEnterHitArea);
        strike->OnTargetNotDetected.Add(this, &Venom::OnPlayerExitHitArea);
        // The hit area starts disabled, because a character walking into it would otherwise be
        // hurt without a strike.
        strike->SetEnabled(false);
    } else {
        engine::Log::Warning(Where(), ": no hit area; its strikes hurt nobody");
    }
}

// Takes back the four subscriptions of OnEnable, so that disabling and enabling the boss does not
// add them twice.
void Venom::OnDisable() {
    BaseMiniBoss::OnDisable();
    if (Detect* area = attackArea.Get()) {
        area->OnTargetDetected.Remove(this, &Venom::OnPlayerEnterAttackArea);
        area->OnTargetNotDetected.Remove(this, &Venom::OnPlayerExitAttackArea);
    }
    if (Detect* strike = hitArea.Get()) {
        strike->OnTargetDetected.Remove(this, &Venom::OnPlayerEnterHitArea);
        strike->OnTargetNotDetected.Remove(this, &Venom::OnPlayerExitHitArea);
    }
}

void Venom::OnPlayerEnterAttackArea() {
    isPlayerInAreaAttack = true;
    if (EnemyAnimController* anim = animController.Get())
        anim->CrossFade(Animation::MiniBoss::Idle, 1.0f, Transition);
    // Entering again restarts the cycle from its charging step. The previous sequence has to go
    // first, or both would work the bar.
    if (_attackLoop) StopSequence(_attackLoop);
    _attackLoop = StartSequence(Attack());
}

void Venom::OnPlayerExitAttackArea() {
    // Stopped before the cross-fade below, so no later step of the loop can put another clip over
    // Look.
    if (_attackLoop) StopSequence(_attackLoop);
    _attackLoop = {};
    isPlayerInAreaAttack = false;
    if (EnemyAnimController* anim = animController.Get())
        anim->CrossFade(Animation::MiniBoss::Look, 1.0f, Transition);
}

// Counted from the start of the attack clip, a cycle that runs through opens the hit area at 0.4 s
// and closes it at 0.9 s. The drain and a pause of 0.5 s follow before the next charge.
engine::Sequence Venom::Attack() {
    while (!isDied && isPlayerInAreaAttack) {
        co_await engine::Wait::Until([this] { return ChargeFrame(); });
        if (EnemyAnimController* anim = animController.Get())
            anim->CrossFade(Animation::MiniBoss::Attack, 1.0f, Transition);
        // This delay stands in for a clip event, so it has to be retuned if the attack clip's
        // timing changes.
        co_await engine::Wait::Seconds(WindUp);
        if (engine::ParticleSystem* fx = fxHit.Get()) fx->Play();
        if (Detect* strike = hitArea.Get()) strike->SetEnabled(true);
        co_await engine::Wait::Seconds(StrikeSeconds);
        // The reference is fetched again after the wait, since the detector may have gone in the
        // meantime.
        if (Detect* strike = hitArea.Get()) strike->SetEnabled(false);
        co_await engine::Wait::Until([this] { return DrainFrame(); });
        co_await engine::Wait::Seconds(Pause);
        // Idle is right here because the loop is still running; when the character leaves,
        // OnPlayerExitAttackArea stops it and chooses Look.
        if (EnemyAnimController* anim = animController.Get())
            anim->CrossFade(Animation::MiniBoss::Idle, 1.0f, Transition);
    }
}

void Venom::OnPlayerEnterHitArea() {
    Detect* strike = hitArea.Get();
    engine::SceneObject* target = strike ? strike->target.Get() : nullptr;
    HealthController* health = target ? target->GetComponentInParent<HealthController>() : nullptr;
    // A target with no HealthController on itself or its parents gets neither the effect nor the
    // damage.
    if (!health) return;
    if (FxVenomHiyProvider* pool = FxVenomHiyProvider::Instance.Get()) {
        if (engine::SceneObject* fx = pool->GetPooledObject()) {
            engine::SceneObject* center = CharacterBodyCenter();
            // The effect goes to the body centre if there is one, else to the target's own
            // position. A missing pool or pooled object costs the effect alone; the damage below
            // is still dealt.
            fx->transform.SetPosition(center ? center->transform.Position() : target->transform.Position());
            fx->SetActive(true);
        }
    }
    health->TakeDamage(target->transform.Position(), engine::Vec3::Zero(), StrikeDamage, Method::MiniBoss,
                       &Owner());
}

void Venom::BeginHit() {
    // The running attack loop is not touched here; what changes is that the area stops watching
    // until EndHit.
    if (Detect* area = attackArea.Get()) area->SetEnabled(false);
}

void Venom::EndHit() {
    if (EnemyAnimController* anim = animController.Get())
        anim->CrossFade(Animation::MiniBoss::Look, 1.0f, Transition);
    // The area comes back after Look has been chosen, so a character detected right away can still
    // switch the boss to Idle.
    if (Detect* area = attackArea.Get()) area->SetEnabled(true);
}

void Venom::Death(engine::Vec3 hitPoint, engine::Vec3 direction, const std::string& enemy) {
    // Taken before the base call so that the first death can be told from a repeated one; the area
    // and the bars are switched off just for the first.
    const bool wasDead = isDied;
    BaseMiniBoss::Death(hitPoint, direction, enemy);
    if (wasDead) return;
    if (Detect* area = attackArea.Get()) area->SetEnabled(false);
    if (engine::SceneObject* bars = canvas.Get()) bars->SetActive(false);
}

void Venom::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, Venom)
        .Base<BaseMiniBoss>()
        .Field("modelVenom", &Venom::modelVenom)
        .Field("hitArea", &Venom::hitArea)
        .Method("OnPlayerEnterAttackArea", &Venom::OnPlayerEnterAttackArea)
        .Method("OnPlayerExitAttackArea", &Venom::OnPlayerExitAttackArea)
        .Method("OnPlayerEnterHitArea", &Venom::OnPlayerEnterHitArea);
}
