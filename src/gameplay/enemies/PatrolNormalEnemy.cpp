/*
 * Switches a normal enemy between patrolling and watching the character. The attack area's two
 * events drive it: detection halts the patrol, shows the mark and turns the enemy, and losing the
 * target lets the patrol go on. The handlers are attached in OnEnable and removed in OnDisable,
 * together with the link to the animator's directions. A separate pair of commands sets the facing
 * directly, without a turn over time.
 */
#include "gameplay/enemies/PatrolNormalEnemy.h"

#include "core/common/Animation.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "gameplay/enemies/Detect.h"
#include "gameplay/enemies/EnemyAnimController.h"
#include "gameplay/enemies/MoveEnemy.h"
#include "gameplay/player/PlayerController.h"

using GameResources::Scripts::Common::Animation;

namespace {
constexpr float Transition = 0.1f;
// Turn of the body towards the character, real seconds.
constexpr float FaceSeconds = 0.1f;
} // namespace

void PatrolNormalEnemy::SetCanAttack(bool value) {
    if (Detect* area = attackArea.Get()) area->SetEnabled(value);
}

void PatrolNormalEnemy::OnPlayerEnterAttackArea() {
    SetMovable(false);
    isPlayerInAreaAttack = true;
    ShowExclamation();
    // A turn under way finishes first: its clip flips the body and squares the rotation.
    if (MoveEnemy* patrol = moveEnemy.Get(); patrol && patrol->isTurn) return;
    // Reached only when no turn is under way. The halt, the flag and the mark above apply in
    // either case.
    FaceCharacter();
    if (EnemyAnimController* anim = animController.Get())
        anim->CrossFade(Animation::Enemy::Idle_Detection, 1.0f, Transition);
}

void PatrolNormalEnemy::OnPlayerExitAttackArea() {
    isPlayerInAreaAttack = false;
    // The area also reports a leave when the enemy itself is being switched off (death, level
    // teardown); the patrol must not start again then.
    if (!IsActiveAndEnabled()) return;
    SetMovable(true);
}

void PatrolNormalEnemy::FaceCharacter() {
    PlayerController* player = PlayerController::Instance.Get();
    // Without a character in the scene the enemy keeps its present facing.
    if (!player) return;
    const ::Direction towards = player->GetTransform().Position().x - GetTransform().Position().x > 0.0f
                                    ? ::Direction::Right
                                    : ::Direction::Left;
    // Face and body are separate states, so each is corrected only if it is wrong; equal x counts
    // as Left.
    if (faceDirection != towards) FlipFace();
    if (bodyDirection != towards) {
        // The direction is stored first because RotateByBodyDirection is given only a duration and
        // takes its goal from the body direction.
        SetBodyDirection(towards);
        RotateByBodyDirection(FaceSeconds);
    }
}

void PatrolNormalEnemy::RightDirection() {
    SetAuthoredDirection(::Direction::Right);
}

void PatrolNormalEnemy::LeftDirection() {
    SetAuthoredDirection(::Direction::Left);
}

// Writes both directions and the rotation at once, so they agree as soon as the call returns. The
// flips are not used because they depend on the state before the call.
void PatrolNormalEnemy::SetAuthoredDirection(::Direction direction) {
    bodyDirection = direction;
    faceDirection = direction;
    GetTransform().SetEulerAngles({0.0f, DirectionYaw(direction), 0.0f});
    if (Detect* area = attackArea.Get()) {
        engine::Vec3 axis = area->Direction();
        // Only the sign of x is mirrored, so the cone keeps its vertical tilt: for Right, an axis
        // of (-1, 0.5, 0) becomes (1, 0.5, 0). An axis with x 0 has no side and stays as it is.
        if ((axis.x > 0.0f) != (direction == ::Direction::Right) && axis.x != 0.0f) axis.x = -axis.x;
        area->SetDirection(axis);
    }
}

void PatrolNormalEnemy::OnEnable() {
    BaseNormalEnemyController::OnEnable();
    if (Detect* area = attackArea.Get()) {
        area->OnTargetDetected.Add(this, &PatrolNormalEnemy::OnPlayerEnterAttackArea);
        area->OnTargetNotDetected.Add(this, &PatrolNormalEnemy::OnPlayerExitAttackArea);
    } else {
        // A missing area is not fatal: the enemy still patrols.
        engine::Log::Warning("PatrolNormalEnemy on '", GetTransform().Path(),
                             "': no attack area; it never notices the character");
    }
    if (EnemyAnimController* anim = animController.Get()) {
        FollowAnimatorDirections(*anim, true);
    }
    SetMovable(isMovable);
}

void PatrolNormalEnemy::OnDisable() {
    BaseNormalEnemyController::OnDisable();
    SetMovable(false);
    if (Detect* area = attackArea.Get()) {
        // Matches the Add calls in OnEnable, so switching the enemy off and on does not leave an
        // earlier subscription behind.
        area->OnTargetDetected.Remove(this, &PatrolNormalEnemy::OnPlayerEnterAttackArea);
        area->OnTargetNotDetected.Remove(this, &PatrolNormalEnemy::OnPlayerExitAttackArea);
    }
    if (EnemyAnimController* anim = animController.Get()) {
        FollowAnimatorDirections(*anim, false);
    }
}

void PatrolNormalEnemy::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, PatrolNormalEnemy)
        .Base<BaseNormalEnemyController>()
        .Method("OnPlayerEnterAttackArea", &PatrolNormalEnemy::OnPlayerEnterAttackArea)
        .Method("OnPlayerExitAttackArea", &PatrolNormalEnemy::OnPlayerExitAttackArea)
        .Method("RightDirection", &PatrolNormalEnemy::RightDirection)
        .Method("LeftDirection", &PatrolNormalEnemy::LeftDirection);
}
