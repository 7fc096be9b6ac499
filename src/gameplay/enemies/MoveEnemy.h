#pragma once
// An enemy's patrol: the walk clip between way-points and the 180-degree turn clip at each one,
// on top of the way-point mover.

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/math/Math.h"
#include "gameplay/enemies/MoveComponent.h"

#include <string>

class BaseNormalEnemyController;
class BaseAnimController;

class MoveEnemy : public MoveComponent {
public:
    engine::Ref<BaseNormalEnemyController> normalEnemy;
    engine::Quat targetRotation;
    // Walking.
    bool isMove = true;
    // In the turn clip.
    bool isTurn = false;
    // Transition into the walk clip.
    float durationWalkToTurn = 0.2f;
    // Transition into the turn clip.
    float durationTurnToWalk = 0.2f;
    // Rotation after a turn.
    float durationRoundRotation = 0.2f;
    // Speed of the walk clip.
    float walkSpeed = 0.8f;

    virtual std::string GetAnimWalk() const;
    virtual std::string GetAnimWalkTurn() const;
    // Animation event at the end of the turn clip.
    void RoundRotation();
    // Mover callbacks: departure and arrival.
    void OnStart(int index);
    void OnEnd(int index);
    // Waits while the turn clip plays.
    void OnWaitStart() override;

    static void Register(engine::Registry& r);

protected:
    using MoveComponent::OnStart;
    void OnEnable() override;
    void OnDisable() override;

    engine::Ref<BaseAnimController> _animController;

private:
    engine::Sequence RotateOverTime(engine::Quat targetRotation, float duration);
};
