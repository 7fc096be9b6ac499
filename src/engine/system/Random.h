#pragma once
// The game's shared random stream. Seeded from the machine at start; tests call InitState.

#include "engine/math/Math.h"

#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(uint32_t seed);
    // A value in [min, maxExclusive); min when maxExclusive <= min.
    static int Range(int min, int maxExclusive);
    // A value in [min, maxInclusive].
    static float Range(float min, float maxInclusive);
    // A value in [0, 1].
    static float Value();
    static Vec2 InsideUnitCircle();
    static Vec3 InsideUnitSphere();
};

} // namespace engine
