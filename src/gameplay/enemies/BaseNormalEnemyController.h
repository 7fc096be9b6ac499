#pragma once
// Base of the ordinary enemy kinds: turning of body and face, ground tracking with a fall pose,
// the 1-point hits dealt on contact by the travelling character and by dumbbells, and the "!" mark.

#include "engine/core/Ref.h"
#include "gameplay/enemies/BaseEnemy.h"

#include <vector>

namespace engine {
class Collider;
struct Collision;
} // namespace engine
class MoveEnemy;
class AnimationExclamation;

class BaseNormalEnemyController : public BaseEnemy {
public:
    // The enemy patrols; otherwise it stands in its idle clip.
    bool isMovable = false;
    engine::Ref<MoveEnemy> moveEnemy;
    // Colliders it stands on now.
    std::vector<engine::Ref<engine::Collider>> grounds;

    // Tweens the root to the yaw of bodyDirection in `duration` real seconds.
    virtual void RotateByBodyDirection(float duration);
    // Turns the attack cone with the body; the root is not rotated here.
    virtual void SetBodyDirection(::Direction direction);
    virtual void FlipFace();
    virtual void FlipBody();
    // Pops the "!" mark up when it is not showing.
    void ShowExclamation();
    // A patrolling enemy starts or stops its patrol; one that does not patrol goes to its idle clip.
    virtual void SetMovable(bool value);
    void SetWakeUp(bool value) override;
    void Death(engine::Vec3 hitPoint, engine::Vec3 direction, const std::string& enemy) override;

    static void Register(engine::Registry& r);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnContactEnter(const engine::Collision& collision) override;
    void OnContactExit(const engine::Collision& collision) override;

    // Whether SetMovable drives the patrol (an enemy hidden in a crate stands still).
    virtual bool CanPatrol() const { return isMovable; }
    // The clip SetMovable plays for an enemy that does not patrol.
    virtual const std::string& StandClip() const;

    // Lets the animator's face and body direction events flip this enemy (or stops them).
    void FollowAnimatorDirections(EnemyAnimController& anim, bool follow);

    // The "!" mark over its head.
    engine::Ref<AnimationExclamation> _animationExclamation;
};
