/*
 * Registers the animation types and gives a world its animation system. Animators look that system
 * up when they are enabled, so it has to be installed before then for them to be listed.
 */
#include "engine/core/EngineSetup.h"

#include "engine/animation/AimSolver.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

#include <memory>

namespace engine {

void RegisterAnimationTypes(Registry& r) {
    AnimatorController::Register(r); // with its states, events, poses and transitions
    Animator::Register(r);
    AimSolver::Register(r);
}

void InstallAnimationSystem(World& world) {
    world.AddSystem(std::make_unique<AnimationSystem>(world));
}

} // namespace engine
