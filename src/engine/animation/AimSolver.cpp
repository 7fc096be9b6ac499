/*
 * Aims a bone chain by repeated small corrections. Each solve starts by putting back the captured
 * rest rotations, then goes over the bones from root to tip, turning each by the error still left,
 * and finally blends the result with the rest pose. _rest runs parallel to bones, index by index,
 * and the steps depend on that. The frame callback and direct calls share the same path through
 * UpdateSolver.
 */
#include "engine/animation/AimSolver.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
constexpr float MinDistance = 1e-5f;
} // namespace

void AimSolver::OnEnable() {
    // OnDisable has put the old rest pose back, so enabling again does not capture the last aim as
    // the new rest.
    CaptureRest();
}

void AimSolver::OnDisable() {
    // A disabled solver leaves the arm in its rest pose, not frozen in the last aim.
    RestoreRest();
}

void AimSolver::OnLateFrame() {
    UpdateSolver();
}

void AimSolver::CaptureRest() {
    _rest.clear();
    // A missing bone still gets an entry, otherwise the later rotations would slip to the wrong
    // bones.
    for (const Ref<SceneObject>& bone : bones)
        _rest.push_back(bone ? bone->transform.LocalRotation() : Quat::Identity());
    _hasRest = true;
}

void AimSolver::RestoreRest() {
    if (!_hasRest) return;
    for (size_t i = 0; i < bones.size() && i < _rest.size(); ++i)
        if (SceneObject* bone = bones[i].Get()) bone->transform.SetLocalRotation(_rest[i]);
}

void AimSolver::UpdateSolver() {
    // A chain that has grown or shrunk no longer matches the stored rotations, so its present pose
    // becomes the rest pose.
    if (!_hasRest || _rest.size() != bones.size()) CaptureRest();
    // Comes before the early exits, so losing the target or dropping the weight to 0 shows the
    // rest pose at once.
    RestoreRest();
    SceneObject* aimed = aimTransform.Get();
    SceneObject* goal = target.Get();
    if (!aimed || !goal || weight <= 0.0f) return;
    if (bones.empty()) {
        Log::Warning("AimSolver on '", GetTransform().Path(), "': no bones to turn");
        return;
    }

    const Vec3 at = goal->transform.Position();
    for (int pass = 0; pass < iterations; ++pass) {
        for (const Ref<SceneObject>& ref : bones) {
            SceneObject* bone = ref.Get();
            if (!bone) continue;
            // Read afresh for each bone, because turning the one before has already moved and
            // turned the aimed node beneath it.
            const Vec3 pointing = aimed->transform.TransformDirection(axis);
            const Vec3 wanted = at - aimed->transform.Position();
            if (wanted.Length() <= MinDistance || pointing.Length() <= MinDistance) return;
            // Multiplying on the left applies the turn in world space, where both directions are
            // measured. Swinging a bone also shifts the aimed node, which changes the wanted
            // direction; the further passes reduce that error.
            bone->transform.SetRotation(Quat::FromToRotation(pointing, wanted) * bone->transform.Rotation());
        }
    }
    if (weight >= 1.0f) return;
    // Blends local rotations, so each bone goes its own share of the way: one turned 40 degrees
    // from rest ends at 10 with a weight of 0.25. The size check at the top keeps _rest[i] in
    // range.
    for (size_t i = 0; i < bones.size(); ++i)
        if (SceneObject* bone = bones[i].Get())
            bone->transform.SetLocalRotation(Quat::Slerp(_rest[i], bone->transform.LocalRotation(), weight));
}

void AimSolver::Register(Registry& r) {
    ENGINE_COMPONENT(r, AimSolver)
        .Field("target", &AimSolver::target)
        .Field("weight", &AimSolver::weight, 0.0f, 1.0f)
        .Field("aimTransform", &AimSolver::aimTransform)
        .Field("axis", &AimSolver::axis)
        .Field("bones", &AimSolver::bones)
        .Field("iterations", &AimSolver::iterations, 1, 32)
        .Method("UpdateSolver", &AimSolver::UpdateSolver);
}

} // namespace engine
