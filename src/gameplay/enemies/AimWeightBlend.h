#pragma once
// The enemies' aim-weight blend: points an arm's aim solver at a target and moves its weight to a
// new value over a time of game time, one blend at a time per arm.

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class AimSolver;
class Component;
class SceneObject;
} // namespace engine
class BaseEnemy;

class AimWeightBlend {
public:
    // Stops the running blend and, when the owner's object is active, starts a new one. With
    // `endAtDeath` the blend jumps to its final weight once that enemy has died.
    void Set(engine::Component& owner, engine::Ref<engine::AimSolver> solver, float weight, float time,
             engine::Ref<engine::SceneObject> target, engine::Ref<BaseEnemy> endAtDeath = nullptr);
    void Stop(engine::Component& owner);

private:
    engine::SequenceHandle _handle;
};
