/*
 * Turns a damage callback into a hit reaction or a single death sequence, and switches attacking
 * on and off with the character's death and revival. Enabling subscribes to the health component
 * and the event bus, and disabling undoes both, so a disabled enemy reacts to neither. The flow
 * runs from OnHealthChanged to Death, which marks the enemy dead, disables it, hands the body to
 * the ragdoll, announces the kill and schedules the shrink. Missing parts are mostly logged and
 * skipped, so an incomplete enemy can still die.
 */
#include "gameplay/enemies/BaseEnemy.h"

#include "core/actors/EffectPools.h"
#include "core/actors/GraySkin.h"
#include "core/common/AudioController.h"
#include "core/common/GameSound.h"
#include "core/common/VibrateUtil.h"
#include "core/events/EventDispatcherExtension.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/tween/TweenSystem.h"
#include "gameplay/common/HealthController.h"
#include "gameplay/common/RagdollController.h"
#include "gameplay/enemies/Detect.h"
#include "gameplay/enemies/EnemyAnimController.h"
#include "gameplay/level/ControllerTimeScale.h"
#include "gameplay/level/GamePlayData.h"
#include "gameplay/player/PlayerController.h"

#include <cmath>

namespace {
// Push of the ragdoll bones along the hit direction.
constexpr float RagdollPush = 20.0f;
// Where the hit effect shows: above the hit point, in front of the level.
constexpr float HitEffectRise = 0.8f;
constexpr float HitEffectDepth = -2.0f;
// Slow motion of a kill, seconds of real time; the last kill of a level is slower still.
constexpr float KillSlowMotion = 0.1f;
// As time scales, one real second of slow motion advances the game by 0.1 s at KillSlowMotion and
// by 0.06 s here.
constexpr float LastKillSlowMotion = 0.06f;
constexpr float KillSlowMotionSeconds = 1.0f;
// The ragdoll lies for a while, then shrinks away.
constexpr float ShrinkDelay = 3.0f;
constexpr float ShrinkSeconds = 0.25f;
} // namespace

int BaseEnemy::GetCurrentHealth() const {
    if (HealthController* health = healthController.Get()) return health->CurrentHealth();
    engine::Log::Warning(TypeName(), " on '", GetTransform().Path(),
                         "': no health controller; health reads 0");
    return 0;
}

// Null means there is no live character at all, so callers must check for it; a character without
// a body centre still yields its root object.
engine::SceneObject* BaseEnemy::CharacterBodyCenter() const {
    PlayerController* player = PlayerController::Instance.Get();
    if (!player) return nullptr;
    if (engine::SceneObject* center = player->bodyCenter.Get()) return center;
    engine::Log::Warning(Where(), ": the character has no body centre; aiming at its root");
    return &player->Owner();
}

std::string BaseEnemy::Where() const {
    return TypeName() + " on '" + GetTransform().Path() + "'";
}

void BaseEnemy::ShowBlood(engine::Vec3 point, engine::Vec3 force) const {
    FxBloodProvider* pool = FxBloodProvider::Instance.Get();
    if (!pool) {
        engine::Log::Warning(Where(), ": no FxBloodProvider in the scene; the hit shows no blood");
        return;
    }
    // The pool may hand out nothing, in which case the splash is skipped without a log line.
    if (engine::SceneObject* fx = pool->GetPooledObject()) {
        fx->transform.SetPosition(point);
        // The angle turns the effect's x axis onto the flight in the x/y plane: a force of (0, 1)
        // gives 90 degrees, (-1, 0) gives 180. The z part of the force is ignored.
        fx->transform.SetEulerAngles({0.0f, 0.0f, std::atan2(force.y, force.x) * engine::Mathf::Rad2Deg});
        fx->SetActive(true);
    }
}

void BaseEnemy::OnEnable() {
    if (HealthController* health = healthController.Get())
        health->OnTakeDamage.Add(this, &BaseEnemy::OnHealthChanged);
    else
        engine::Log::Warning(TypeName(), " on '", GetTransform().Path(),
                             "': no health controller; the enemy cannot be hurt");
    // Sensing follows the stored wake state, so an enemy enabled before SetWakeUp(true) stays
    // passive and one enabled again after it resumes attacking.
    SetCanAttack(IsWakeUp);
    EventDispatcherExtension::RegisterListener(this, EventID::PlayerDied, &BaseEnemy::OnPlayerDeath);
    EventDispatcherExtension::RegisterListener(this, EventID::PlayerRevive, &BaseEnemy::OnPlayerRevive);
}

void BaseEnemy::OnDisable() {
    if (HealthController* health = healthController.Get())
        health->OnTakeDamage.Remove(this, &BaseEnemy::OnHealthChanged);
    // The flag is reset here directly, so it does not depend on how a kind's SetCanAttack handles
    // its areas.
    isPlayerInAreaAttack = false;
    SetCanAttack(false);
    EventDispatcherExtension::RemoveListener(this, EventID::PlayerDied, &BaseEnemy::OnPlayerDeath);
    EventDispatcherExtension::RemoveListener(this, EventID::PlayerRevive, &BaseEnemy::OnPlayerRevive);
}

void BaseEnemy::OnHealthChanged(engine::Vec3 hitPoint, engine::Vec3 hitForce, int currentHealth,
                                const std::string& enemy) {
    // Exactly 0 already kills: 1 point left leads to GetHit, 0 or an overkill such as -2 to Death.
    // Both are virtual, so the kind's own override runs.
    if (currentHealth <= 0)
        Death(hitPoint, hitForce, enemy);
    else
        GetHit(hitPoint, hitForce);
    AudioController::PlaySound(GameSound::EnemyGetHit);
    VibrateUtil::VibrateHeavyImpact();
}

void BaseEnemy::Death(engine::Vec3 hitPoint, engine::Vec3 direction, const std::string& enemy) {
    (void)enemy;
    // A repeated call ends here, before it can post a second EnemyDead or start another shrink
    // tween. Overrides that add steps have to detect this case themselves.
    if (isDied) return;
    const std::string where = TypeName() + " on '" + GetTransform().Path() + "'";

    if (GraySkin* skin = graySkin.Get())
        skin->SetGrayMaterial();
    else
        engine::Log::Warning(where, ": no gray skin; the body keeps its colours");
    isDied = true;
    // Runs the disable step at once: the health handler goes, so a second death cannot start.
    SetEnabled(false);
    // The root body is frozen and its collider switched off before the ragdoll starts, so the
    // bones take over the fall without the root body moving or colliding against them.
    if (engine::RigidBody* body = rig.Get())
        body->SetIsKinematic(true);
    else
        engine::Log::Warning(where, ": no rigid body to hold still");
    if (engine::Collider* body = collider.Get())
        body->SetEnabled(false);
    else
        engine::Log::Warning(where, ": no body collider to switch off");
    // Disabling the animator wrapper freezes the pose the ragdoll starts from.
    if (EnemyAnimController* anim = animController.Get()) anim->SetEnabled(false);

    if (RagdollController* ragdoll = ragdollController.Get()) {
        ragdoll->SetRagdollActive(true);
        // The push scales with the length of `direction`: (0.6, 0.8, 0) becomes (12, 16, 0), while
        // a zero direction gives no push.
        ragdoll->GetHit(hitPoint, direction * RagdollPush);
    } else {
        engine::Log::Warning(where, ": no ragdoll controller; the body does not fall");
    }

    if (FxHitProvider* pool = FxHitProvider::Instance.Get()) {
        if (engine::SceneObject* fx = pool->GetPooledObject()) {
            // Only x and y follow the hit; z is replaced, not offset. A hit at (3, 1, 0) shows its
            // effect at (3, 1.8, -2).
            fx->transform.SetPosition({hitPoint.x, hitPoint.y + HitEffectRise, HitEffectDepth});
            fx->SetActive(true);
        }
    } else {
        engine::Log::Warning(where, ": no FxHitProvider in the scene; the death shows no hit effect");
    }

    // Listeners already find isDied set and this component disabled. The post must stay ahead of
    // the slow motion, which reads isEndGame to pick its strength.
    EventDispatcherExtension::PostEvent(this, EventID::EnemyDead);

    // The level flow ends the level inside the post above when this was the last enemy.
    if (ControllerTimeScale* timeScale = ControllerTimeScale::Instance.Get())
        timeScale->SetTimeScale(GamePlayData::isEndGame ? LastKillSlowMotion : KillSlowMotion,
                                KillSlowMotionSeconds);
    else
        engine::Log::Warning(where, ": no ControllerTimeScale in the scene; the kill has no slow motion");

    // Raised before the root bone check, so subscribers are told of the death even when there is
    // nothing to shrink.
    OnDeath.Raise();

    engine::SceneObject* bones = rootBone.Get();
    // Without bones no tween is started, and the deactivation at its end is lost too: the object
    // stays active.
    if (!bones) {
        engine::Log::Warning(where, ": no root bone to shrink; the ragdoll stays");
        return;
    }
    engine::Ref<engine::SceneObject> self(&Owner());
    // The tween does not ask for unscaled time, so the kill's slow motion stretches the wait. In
    // tween time the object goes inactive 3 + 0.25 = 3.25 s after this point. The callback holds a
    // Ref and checks it, since the owner may be gone by then.
    engine::TweenSystem::Of(GetWorld())
        .Scale(bones->transform, engine::Vec3::Zero(), ShrinkSeconds)
        .SetDelay(ShrinkDelay)
        .SetEase(engine::Ease::InBack)
        .OnComplete([self] {
            if (engine::SceneObject* object = self.Get()) object->SetActive(false);
        });
}

void BaseEnemy::OnPlayerRevive(const std::any& obj) {
    (void)obj;
    // Reaches enabled enemies only: a dead one dropped its listener in OnDisable, so a revival
    // does not rearm it.
    SetCanAttack(true);
}

void BaseEnemy::OnPlayerDeath(const std::any& obj) {
    (void)obj;
    SetCanAttack(false);
}

void BaseEnemy::Register(engine::Registry& r) {
    // SetWakeUp and SetCanAttack are pure virtual here; calling them through these member pointers
    // still reaches the kind's override. Derived kinds build on this list with Base<BaseEnemy>().
    ENGINE_COMPONENT(r, BaseEnemy)
        .Field("isDied", &BaseEnemy::isDied)
        .Field("IsWakeUp", &BaseEnemy::IsWakeUp)
        .Field("damage", &BaseEnemy::damage)
        .Field("ragdollController", &BaseEnemy::ragdollController)
        .Field("animController", &BaseEnemy::animController)
        .Field("healthController", &BaseEnemy::healthController)
        .Field("bodyDirection", &BaseEnemy::bodyDirection)
        .Field("faceDirection", &BaseEnemy::faceDirection)
        .Field("graySkin", &BaseEnemy::graySkin)
        .Field("collider", &BaseEnemy::collider)
        .Field("attackArea", &BaseEnemy::attackArea)
        .Field("isPlayerInAreaAttack", &BaseEnemy::isPlayerInAreaAttack)
        .Field("rootBone", &BaseEnemy::rootBone)
        .Field("rig", &BaseEnemy::rig)
        .Method("SetWakeUp", &BaseEnemy::SetWakeUp)
        .Method("SetCanAttack", &BaseEnemy::SetCanAttack);
}
