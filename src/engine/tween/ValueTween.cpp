/*
 * Interpolates and multiplies rotations; ValueTween uses the first for each step and the second to
 * offset incremental loops.
 */
#include "engine/tween/ValueTween.h"

#include <algorithm>

namespace engine {

Quat TweenValues::Lerp(const Quat& a, const Quat& bIn, float t) {
    if (t == 0.0f) return a;
    Quat b = bIn;
    float cosTheta = Quat::Dot(a, b);
    // q and -q are the same rotation, so flipping b picks the shorter arc.
    if (cosTheta < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    if (t == 1.0f) return b;
    // Here sin(theta) nears 0 and the division below would lose precision; a straight blend is
    // close enough.
    if (cosTheta > 0.9995f) {
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
            .Normalized();
    }
    // Unlike Quat::Slerp this keeps going past the ends, for overshooting eases.
    float theta = std::acos(std::min(cosTheta, 1.0f));
    float s = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .Normalized();
}

Quat TweenValues::Scale(const Quat& q, int n) {
    Quat u = q.Normalized();
    if (u.w < 0.0f) u = {-u.x, -u.y, -u.z, -u.w};
    float sinHalf = std::sqrt(std::max(0.0f, 1.0f - u.w * u.w));
    if (sinHalf < 1e-6f) return Quat::Identity();
    // A quaternion holds half its angle: a 90 degree turn has half 45, and n = 3 gives 135, a 270
    // degree turn.
    float half = std::acos(std::min(u.w, 1.0f)) * static_cast<float>(n);
    float k = std::sin(half) / sinHalf;
    return {u.x * k, u.y * k, u.z * k, std::cos(half)};
}

} // namespace engine
