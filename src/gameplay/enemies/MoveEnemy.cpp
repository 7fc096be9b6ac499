/*
 * Adds walk and turn clips to the way-point mover and keeps the enemy's facing in line with its
 * patrol. Arrival sets isTurn and starts the turn clip; RoundRotation clears the flag and eases
 * the rotation to the exact yaw; only then can the mover depart, which brings the walk clip back.
 * The mover's own events drive this, so the handlers are attached while the component is enabled.
 * Position is changed by the base class, rotation by the sequence here and by the enemy
 * controller.
 */
#include "gameplay/enemies/MoveEnemy.h"

#include "core/actors/BaseAnimController.h"
#include "core/common/Animation.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "gameplay/enemies/BaseNormalEnemyController.h"

using GameResources::Scripts::Common::Animation;

namespace {
// Turn of the body when the patrol resumes facing the other way, real seconds.
constexpr float ResumeTurnSeconds = 0.1f;
} // namespace

std::string MoveEnemy::GetAnimWalk() const {
    return Animation::Enemy::Walk;
}

std::string MoveEnemy::GetAnimWalkTurn() const {
    return Animation::Enemy::Walk_Turn;
}

void MoveEnemy::OnEnable() {
    BaseAnimController* anim = _animController.Get();
    if (!anim)
        engine::Log::Warning("MoveEnemy on '", GetTransform().Path(),
                             "': no animation controller; the patrol plays no clips");
    // isMove is false between arrival and departure, so a patrol resumed while waiting at a
    // way-point does not start walking on the spot.
    if (isMove && anim) anim->CrossFade(GetAnimWalk(), walkSpeed, durationWalkToTurn);
    // The base picks the current target here, and the facing check below reads it.
    MoveComponent::OnEnable();
    OnMoveToPointStart.Add(this, &MoveEnemy::OnStart);
    OnMoveToPointEnd.Add(this, &MoveEnemy::OnEnd);
    // With a turn still marked as under way the facing is left alone; RoundRotation squares it
    // from the body direction.
    if (isTurn) return;

    BaseNormalEnemyController* enemy = normalEnemy.Get();
    engine::SceneObject* point = target.Get();
    if (!enemy || !point) {
        if (!enemy)
            engine::Log::Warning("MoveEnemy on '", GetTransform().Path(),
                                 "': no enemy to turn towards its way-point");
        return;
    }
    // Resuming, possibly after the character drew the enemy away: face the current way-point.
    const ::Direction towards = point->transform.Position().x - GetTransform().Position().x > 0.0f
                                    ? ::Direction::Right
                                    : ::Direction::Left;
    // Equal x counts as Left. For a way-point at x 2 and an enemy at x 5 the difference is -3, so
    // it has to face Left. Face and body are compared separately because they can differ.
    if (enemy->FaceDirection() != towards) enemy->FlipFace();
    if (enemy->BodyDirection() != towards) {
        enemy->FlipBody();
        enemy->RotateByBodyDirection(ResumeTurnSeconds);
    }
}

void MoveEnemy::OnDisable() {
    OnMoveToPointStart.Remove(this, &MoveEnemy::OnStart);
    OnMoveToPointEnd.Remove(this, &MoveEnemy::OnEnd);
}

// Arrival blocks departure through isTurn, even if the delay runs out first: with a delay of 1 s
// and a turn of 1.5 s, the enemy leaves after about 1.5 s.
void MoveEnemy::OnEnd(int index) {
    (void)index;
    isMove = false;
    isTurn = true;
    if (BaseAnimController* anim = _animController.Get())
        anim->CrossFade(GetAnimWalkTurn(), 1.0f, durationTurnToWalk);
    else
        engine::Log::Warning("MoveEnemy on '", GetTransform().Path(),
                             "': no animation controller for the turn");
}

void MoveEnemy::OnStart(int index) {
    (void)index;
    isMove = true;
    if (BaseAnimController* anim = _animController.Get())
        anim->CrossFade(GetAnimWalk(), walkSpeed, durationWalkToTurn);
}

void MoveEnemy::OnWaitStart() {
    // The way-point is left only once the turn clip has ended as well.
    if (isTurn) return;
    MoveComponent::OnWaitStart();
}

void MoveEnemy::RoundRotation() {
    isTurn = false;
    BaseNormalEnemyController* enemy = normalEnemy.Get();
    if (!enemy) {
        engine::Log::Warning("MoveEnemy on '", GetTransform().Path(), "': no enemy to square the turn with");
        return;
    }
    // The yaw is taken from the body direction at this moment, so the body must have been flipped
    // before this event.
    targetRotation = engine::Quat::Euler(0.0f, DirectionYaw(enemy->BodyDirection()), 0.0f);
    // isTurn is already false, so the patrol may set off while this rotation is still running.
    StartSequence(RotateOverTime(targetRotation, durationRoundRotation));
}

engine::Sequence MoveEnemy::RotateOverTime(engine::Quat goal, float duration) {
    // Two steps first, so the pose the turn clip ended on is in place before the start is read.
    co_await engine::Wait::PhysicsStep();
    co_await engine::Wait::PhysicsStep();
    engine::Transform& own = GetTransform();
    const engine::Quat start = own.LocalRotation();
    float elapsed = 0.0f;
    // With 0.2 s and steps of 0.05 s the fractions are 0, 0.25, 0.5 and 0.75; the assignment after
    // the loop supplies the exact goal. A zero duration skips the loop and its division.
    while (elapsed < duration) {
        own.SetLocalRotation(engine::Quat::Slerp(start, goal, elapsed / duration));
        elapsed += engine::Time::PhysicsStep();
        co_await engine::Wait::PhysicsStep();
    }
    own.SetLocalRotation(goal);
}

void MoveEnemy::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, MoveEnemy)
        .Base<MoveComponent>()
        .Field("normalEnemy", &MoveEnemy::normalEnemy)
        .Field("_animController", &MoveEnemy::_animController)
        .Field("isMove", &MoveEnemy::isMove)
        .Field("isTurn", &MoveEnemy::isTurn)
        .Field("durationWalkToTurn", &MoveEnemy::durationWalkToTurn)
        .Field("durationTurnToWalk", &MoveEnemy::durationTurnToWalk)
        .Field("durationRoundRotation", &MoveEnemy::durationRoundRotation)
        .Field("walkSpeed", &MoveEnemy::walkSpeed)
        .Method("RoundRotation", &MoveEnemy::RoundRotation);
}
