#pragma once
// The surface the character clings to, named after the surface's outward normal.

#include <cstdint>

enum class PlaneDirection : std::int32_t {
    None = 0, // in the air
    Up = 1,   // ground
    Down = 2, // ceiling
    Right = 3,
    Left = 4,
};
