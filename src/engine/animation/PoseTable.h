#pragma once
// Bone rotations a state suggests to the renderer, sampled evenly over the clip: with n samples,
// sample i holds for normalised times [i/n, (i+1)/n). An aim clip authored as 360 samples is thus a
// table indexed by whole degree: normalised time angle/360 picks sample `angle`.

#include "engine/math/Math.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

class Registry;

struct PoseTable {
    // Bone name to its local rotations, as Euler degrees, one per sample.
    std::map<std::string, std::vector<Vec3>> bones;

    bool Empty() const { return bones.empty(); }
    bool HasBone(const std::string& bone) const { return bones.count(bone) > 0; }
    // The sample holding at a normalised time: looping tables wrap, others hold their ends.
    static int SampleIndex(double normalizedTime, int sampleCount, bool loop);
    // False when the table has no samples for the bone.
    bool Sample(const std::string& bone, double normalizedTime, bool loop, Quat& rotation) const;

    static void Register(Registry& registry);
};

} // namespace engine
