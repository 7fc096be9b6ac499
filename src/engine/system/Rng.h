#pragma once
// A seedable random stream. The mapping from the generator's words to values is our own, so a
// seed gives the same values with any standard library.

#include "engine/math/Math.h"

#include <cstdint>
#include <random>

namespace engine {

class Rng {
public:
    explicit Rng(uint32_t seed = 5489u) : _engine(seed) {}

    void InitState(uint32_t seed) { _engine.seed(seed); }
    // A value in [min, maxExclusive); min when maxExclusive <= min.
    int Range(int min, int maxExclusive);
    // A value in [min, maxInclusive]; the bounds may come in either order.
    float Range(float min, float maxInclusive);
    // A value in [0, 1], both ends included.
    float Value();
    // A point inside or on the unit circle, evenly spread over its area.
    Vec2 InsideUnitCircle();
    // A point inside or on the unit ball, evenly spread over its volume.
    Vec3 InsideUnitSphere();
    // The raw 32-bit word.
    uint32_t NextUInt() { return static_cast<uint32_t>(_engine()); }

private:
    std::mt19937 _engine;
};

} // namespace engine
