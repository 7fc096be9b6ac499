/*
 * Moves an aim solver's weight to a new value over time, with one blend at a time per object. Set
 * ends the running blend and starts a sequence on the owner; Stop ends it through the stored
 * handle, so both need the same owner.
 */
#include "gameplay/enemies/AimWeightBlend.h"

#include "engine/animation/AimSolver.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "gameplay/enemies/BaseEnemy.h"

#include <algorithm>

namespace {
engine::Sequence IESetWeightIK(engine::Ref<engine::AimSolver> solver, float weight, float time,
                               engine::Ref<engine::SceneObject> target, engine::Ref<BaseEnemy> endAtDeath) {
    engine::AimSolver* arm = solver.Get();
    if (!arm) co_return;
    arm->SetTarget(target.Get());
    // Starting from the present weight lets a new blend take over from an interrupted one without
    // a jump.
    const float start = arm->GetWeight();
    float elapsed = 0.0f;
    while (true) {
        // Looked up again after each wait, as the solver may be gone by the next frame.
        arm = solver.Get();
        if (!arm) co_return;
        BaseEnemy* enemy = endAtDeath.Get();
        // A time of 0 ends here on the first pass, before the division below. A death jumps
        // straight to the final weight.
        if (elapsed >= time || (enemy && enemy->isDied)) {
            arm->SetWeight(weight);
            co_return;
        }
        elapsed += engine::Time::DeltaTime();
        // From 0 to 1 over 0.5 s, an elapsed 0.1 s gives 0.2.
        arm->SetWeight(start + (weight - start) * std::clamp(elapsed / time, 0.0f, 1.0f));
        co_await engine::Wait::NextFrame();
    }
}
} // namespace

void AimWeightBlend::Set(engine::Component& owner, engine::Ref<engine::AimSolver> solver, float weight,
                         float time, engine::Ref<engine::SceneObject> target,
                         engine::Ref<BaseEnemy> endAtDeath) {
    // Comes before the checks, so the old blend ends even when no new one starts.
    Stop(owner);
    if (!solver) {
        engine::Log::Warning(owner.TypeName(), " on '", owner.GetTransform().Path(),
                             "': no aim solver to turn");
        return;
    }
    if (!owner.Owner().ActiveInHierarchy()) return;
    _handle = owner.StartSequence(IESetWeightIK(solver, weight, time, target, endAtDeath));
}

void AimWeightBlend::Stop(engine::Component& owner) {
    if (_handle) owner.StopSequence(_handle);
    _handle = {};
}
