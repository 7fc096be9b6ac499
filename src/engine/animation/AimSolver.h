#pragma once
// Turns a chain of bones so that an axis of the aimed node points at a target: an arm that aims
// a gun or a throw. The full aim is solved from the chain's rest pose (its local rotations when
// the solver was enabled) and blended back towards that pose by `weight`, so a weight of 0 leaves
// the rest pose and repeated solves never drift. It solves each frame after the frame's updates
// while enabled; `UpdateSolver` solves at once (a muzzle that must be in its aimed pose now).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <vector>

namespace engine {

class Registry;
class SceneObject;

class AimSolver : public Component {
public:
    // What the axis points at; none leaves the rest pose.
    Ref<SceneObject> target;
    // 0: rest pose, 1: full aim.
    float weight = 0.0f;
    // The node whose axis is aimed (the hand, the muzzle); it should be a child of the last bone.
    Ref<SceneObject> aimTransform;
    // The aimed axis, in the aimed node's own space.
    Vec3 axis = Vec3::Forward();
    // The chain, from the root (shoulder) to the tip.
    std::vector<Ref<SceneObject>> bones;
    // Passes over the chain; more passes bring a long chain closer.
    int iterations = 4;

    SceneObject* GetTarget() const { return target.Get(); }
    void SetTarget(SceneObject* value) { target = value; }
    float GetWeight() const { return weight; }
    void SetWeight(float value) { weight = Mathf::Clamp01(value); }
    void UpdateSolver();

    static void Register(Registry& r);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;

private:
    void CaptureRest();
    void RestoreRest();

    std::vector<Quat> _rest;
    bool _hasRest = false;
};

} // namespace engine
