/*
 * Adds a crate phase to the throwing enemy: OnEnable starts a loop that alternately allows and
 * forbids attacking, and BreakWoodenCrate ends it and restores movement, physics and collision.
 * Outside a crate only the throw itself differs from the base class.
 */
#include "gameplay/enemies/shooters/AxeNormalEnemy.h"

#include "core/common/Animation.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "gameplay/enemies/EnemyAnimController.h"
#include "gameplay/weapons/Axe.h"

using GameResources::Scripts::Common::Animation;

namespace {
constexpr float Transition = 0.1f;
constexpr float FirstPeek = 1.0f;
constexpr float PeekSeconds = 2.0f;
constexpr float HideSeconds = 4.0f;
constexpr float HidePause = 1.0f;
} // namespace

void AxeNormalEnemy::ThrowHeld(ThrownWeapon& held, engine::Vec3 hipPosition, engine::Vec3 targetPosition) {
    // A held weapon that isn't an Axe is left unthrown, since the cast gives null.
    if (Axe* axe = dynamic_cast<Axe*>(&held)) axe->Throw(hipPosition, targetPosition);
}

void AxeNormalEnemy::OnEnable() {
    ThrowingNormalEnemy::OnEnable();
    if (!isInWoodenCrate) return;
    _crateLoop = StartSequence(CrateLoop());
    // Follows the base OnEnable so that it has the last word on movement while the enemy is
    // hidden.
    SetMovable(false);
    if (engine::Collider* body = collider.Get()) body->SetEnabled(false);
}

void AxeNormalEnemy::OnDisable() {
    ThrowingNormalEnemy::OnDisable();
    if (_crateLoop) StopSequence(_crateLoop);
    _crateLoop = {};
}

engine::Sequence AxeNormalEnemy::CrateLoop() {
    co_await engine::Wait::Seconds(FirstPeek);
    while (true) {
        if (EnemyAnimController* anim = animController.Get())
            anim->CrossFade(Animation::Enemy::StandUp, 1.0f, Transition);
        // An enemy that isn't awake still plays the peek but senses nothing.
        if (IsWakeUp) SetCanAttack(true);
        co_await engine::Wait::Seconds(PeekSeconds);
        SetCanAttack(false);
        if (EnemyAnimController* anim = animController.Get())
            anim->CrossFade(Animation::Enemy::SitDown, 1.0f, Transition);
        co_await engine::Wait::Seconds(HideSeconds);
        // Adds to the 4 s above: 2 + 4 + 1 = 7 s per round, with peeks at 1 s, 8 s and 15 s.
        co_await engine::Wait::Seconds(HidePause);
    }
}

void AxeNormalEnemy::BreakWoodenCrate() {
    // Cleared before movement is restored, because CanPatrol refuses while it is set.
    isInWoodenCrate = false;
    SetMovable(isMovable);
    SetCanAttack(true);
    if (engine::RigidBody* body = rig.Get()) {
        body->SetUseGravity(true);
        body->SetIsKinematic(false);
        // The body may now fall and slide but not tip over.
        body->SetConstraints(engine::RigidBodyConstraints::FreezeRotation);
    }
    if (engine::Collider* body = collider.Get()) body->SetEnabled(true);
    // A loop left running would switch attacking off again at its next SitDown.
    if (_crateLoop) StopSequence(_crateLoop);
    _crateLoop = {};
}

void AxeNormalEnemy::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, AxeNormalEnemy)
        .Base<ThrowingNormalEnemy>()
        .Field("isInWoodenCrate", &AxeNormalEnemy::isInWoodenCrate)
        .Method("BreakWoodenCrate", &AxeNormalEnemy::BreakWoodenCrate);
}
