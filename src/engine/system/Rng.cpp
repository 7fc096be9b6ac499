#include "engine/system/Rng.h"

namespace engine {

int Rng::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Reject the top words that would make lower results more likely than higher ones.
    uint64_t limit = (uint64_t{1} << 32) / span * span;
    uint64_t word = NextUInt();
    while (word >= limit)
        word = NextUInt();
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(word % span));
}

float Rng::Range(float min, float maxInclusive) {
    float t = Value();
    float value = min + (maxInclusive - min) * t;
    // Rounding can step just past the far bound; the range is inclusive, never wider.
    float lo = std::min(min, maxInclusive), hi = std::max(min, maxInclusive);
    return Mathf::Clamp(value, lo, hi);
}

float Rng::Value() {
    // 24 bits fill a float's mantissa exactly, and dividing by 2^24 - 1 reaches 1.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

Vec2 Rng::InsideUnitCircle() {
    while (true) {
        Vec2 p(Value() * 2.0f - 1.0f, Value() * 2.0f - 1.0f);
        if (p.SqrLength() <= 1.0f) return p;
    }
}

Vec3 Rng::InsideUnitSphere() {
    while (true) {
        Vec3 p(Value() * 2.0f - 1.0f, Value() * 2.0f - 1.0f, Value() * 2.0f - 1.0f);
        if (p.SqrLength() <= 1.0f) return p;
    }
}

} // namespace engine
