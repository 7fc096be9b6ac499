/*
 * Runs a loop of charge, shot, drain and pause for as long as the attack area reports the
 * character inside. The shot has two independent halves: ShotEffect casts a ray to place the
 * particles, and TakeDamage, raised through the animation controller, deals the damage from a
 * height comparison. What the ray hits therefore has no say in who is hurt. BeginHit and EndHit
 * bracket a knock-back by switching the attack area off and on.
 */
#include "gameplay/enemies/bosses/Docter.h"

#include "core/common/Animation.h"
#include "core/common/Method.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "gameplay/common/HealthController.h"
#include "gameplay/enemies/Detect.h"
#include "gameplay/enemies/EnemyAnimController.h"
#include "gameplay/player/PlayerController.h"

using GameResources::Scripts::Common::Animation;
using GameResources::Scripts::Common::Method;

namespace {
constexpr float Transition = 0.1f;
constexpr float ShotRange = 1000.0f;
constexpr float EffectBack = 0.1f;
constexpr float Pause = 0.5f;
constexpr int ShotDamage = 10;
// The shot hurts a character whose root lies strictly within this band around the model's y.
constexpr float Below = 1.25f;
constexpr float Above = 1.77f;
} // namespace

void Docter::OnEnable() {
    BaseMiniBoss::OnEnable();
    if (Detect* area = attackArea.Get()) {
        area->OnTargetDetected.Add(this, &Docter::OnPlayerEnterAttackArea);
        area->OnTargetNotDetected.Add(this, &Docter::OnPlayerExitAttackArea);
    } else {
        engine::Log::Warning(Where(), ": no attack area; it never attacks");
    }
    if (EnemyAnimController* anim = animController.Get()) anim->OnTakeDamage.Add(this, &Docter::TakeDamage);
}

// Mirrors OnEnable: a handler added there has to be removed here, or it would stay subscribed
// while the boss is disabled and be added again at the next enable.
void Docter::OnDisable() {
    BaseMiniBoss::OnDisable();
    if (Detect* area = attackArea.Get()) {
        area->OnTargetDetected.Remove(this, &Docter::OnPlayerEnterAttackArea);
        area->OnTargetNotDetected.Remove(this, &Docter::OnPlayerExitAttackArea);
    }
    if (EnemyAnimController* anim = animController.Get())
        anim->OnTakeDamage.Remove(this, &Docter::TakeDamage);
}

void Docter::OnPlayerEnterAttackArea() {
    isPlayerInAreaAttack = true;
    if (EnemyAnimController* anim = animController.Get())
        anim->CrossFade(Animation::MiniBoss::Idle, 1.0f, Transition);
    // The old loop is stopped first, because two loops running at once would charge and drain the
    // same bar.
    if (_attackLoop) StopSequence(_attackLoop);
    _attackLoop = StartSequence(Attack());
}

void Docter::OnPlayerExitAttackArea() {
    if (_attackLoop) StopSequence(_attackLoop);
    _attackLoop = {};
    isPlayerInAreaAttack = false;
    // During a strike the cross-fade is skipped, so the attack clip is not replaced halfway
    // through by Look.
    if (!isAttacking)
        if (EnemyAnimController* anim = animController.Get())
            anim->CrossFade(Animation::MiniBoss::Look, 1.0f, Transition);
}

// The loop condition is read once per cycle, before charging. Leaving the area does not wait for
// that test: OnPlayerExitAttackArea stops the sequence at whatever step it has reached.
engine::Sequence Docter::Attack() {
    while (!isDied && isPlayerInAreaAttack) {
        co_await engine::Wait::Until([this] { return ChargeFrame(); });
        isAttacking = true;
        if (EnemyAnimController* anim = animController.Get())
            anim->CrossFade(Animation::MiniBoss::Attack, 1.0f, Transition);
        // This shows the shot but hurts nobody; the damage waits for the clip's event.
        ShotEffect();
        co_await engine::Wait::Until([this] { return DrainFrame(); });
        co_await engine::Wait::Seconds(Pause);
        if (EnemyAnimController* anim = animController.Get())
            anim->CrossFade(Animation::MiniBoss::Look, 1.0f, Transition);
        // Kept true through the drain and the pause, so an exit during those steps also counts as
        // an exit during a strike.
        isAttacking = false;
    }
}

void Docter::ShotEffect() {
    engine::SceneObject* from = body.Get();
    engine::ParticleSystem* fx = fxHit.Get();
    if (!from || !fx) return;
    const bool right = bodyDirection == ::Direction::Right;
    const engine::Vec3 along = right ? engine::Vec3::Right() : engine::Vec3::Left();
    engine::RaycastHit hit;
    // If the ray meets nothing within 1000 units, no effect is shown, and the damage is not
    // affected.
    if (!engine::Physics::Raycast(from->transform.Position(), along, hit, ShotRange, layerMask)) return;
    // The effect sits 0.1 short of the surface, on the boss's side. Facing right with a hit at x =
    // 12 it is placed at 11.9; facing left with a hit at x = -12, at -11.9.
    fx->GetTransform().SetPosition(hit.point - along * EffectBack);
    fx->GetTransform().SetLocalEulerAngles({0.0f, right ? 175.0f : 185.0f, 0.0f});
    fx->Play();
}

void Docter::TakeDamage() {
    PlayerController* player = PlayerController::Instance.Get();
    engine::SceneObject* turned = model.Get();
    if (!player || !turned) return;
    const float y = player->GetTransform().Position().y;
    const float own = turned->transform.Position().y;
    // Both limits are exclusive. With the model at y = 2, a root between 0.75 and 3.77 is hurt,
    // while one at exactly 0.75 or 3.77 is missed.
    if (!(y > own - Below && y < own + Above)) return;
    if (HealthController* health = player->Owner().GetComponentInParent<HealthController>())
        health->TakeDamage(player->GetTransform().Position(), engine::Vec3::Zero(), ShotDamage,
                           Method::MiniBoss, &Owner());
}

// The area stays off until EndHit turns it on again, so the two must remain a pair.
void Docter::BeginHit() {
    if (Detect* area = attackArea.Get()) area->SetEnabled(false);
}

void Docter::EndHit() {
    if (EnemyAnimController* anim = animController.Get())
        anim->CrossFade(Animation::MiniBoss::Look, 1.0f, Transition);
    // Enabled after the cross-fade to Look: should this detect the character at once, the Idle
    // clip chosen by OnPlayerEnterAttackArea comes last and stands.
    if (Detect* area = attackArea.Get()) area->SetEnabled(true);
}

void Docter::Death(engine::Vec3 hitPoint, engine::Vec3 direction, const std::string& enemy) {
    // Read before the base call, which can change isDied. A repeated call still reaches the base
    // but skips the steps below.
    const bool wasDead = isDied;
    BaseMiniBoss::Death(hitPoint, direction, enemy);
    if (wasDead) return;
    if (Detect* area = attackArea.Get()) area->SetEnabled(false);
    if (engine::SceneObject* bars = canvas.Get()) bars->SetActive(false);
}

void Docter::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, Docter)
        .Base<BaseMiniBoss>()
        .Field("modelVenom", &Docter::modelVenom)
        .Field("isAttacking", &Docter::isAttacking)
        .Field("layerMask", &Docter::layerMask)
        .Field("body", &Docter::body)
        .Method("OnPlayerEnterAttackArea", &Docter::OnPlayerEnterAttackArea)
        .Method("OnPlayerExitAttackArea", &Docter::OnPlayerExitAttackArea)
        .Method("TakeDamage", &Docter::TakeDamage);
}
