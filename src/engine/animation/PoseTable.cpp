/*
 * Picks one of a bone's evenly spaced samples for a normalised time and returns it as a
 * quaternion, without blending neighbours.
 */
#include "engine/animation/PoseTable.h"

#include "engine/core/Registry.h"

#include <cmath>

namespace engine {

int PoseTable::SampleIndex(double normalizedTime, int sampleCount, bool loop) {
    if (sampleCount <= 0) return -1;
    // Slack of a thousandth of a sample, so that a float angle/360 times 360 lands on `angle`.
    double scaled = normalizedTime * sampleCount + 1e-3;
    // floor, unlike a plain cast, rounds negative times down: -0.25 with 4 samples scales to
    // -0.999, gives -1 and wraps to sample 3.
    auto index = static_cast<long long>(std::floor(scaled));
    if (loop) {
        index %= sampleCount;
        if (index < 0) index += sampleCount;
        return static_cast<int>(index);
    }
    return static_cast<int>(std::clamp<long long>(index, 0, sampleCount - 1));
}

bool PoseTable::Sample(const std::string& bone, double normalizedTime, bool loop, Quat& rotation) const {
    auto it = bones.find(bone);
    // Refusing an empty list here keeps SampleIndex from returning -1.
    if (it == bones.end() || it->second.empty()) return false;
    int i = SampleIndex(normalizedTime, static_cast<int>(it->second.size()), loop);
    rotation = Quat::Euler(it->second[static_cast<size_t>(i)]);
    return true;
}

void PoseTable::Register(Registry& r) {
    ENGINE_RECORD(r, PoseTable).Field("bones", &PoseTable::bones);
}

} // namespace engine
