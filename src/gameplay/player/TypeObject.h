#pragma once
// The kind of thing the rope hit. The gun never assigns Player.

#include <cstdint>

enum class TypeObject : std::int32_t {
    Default = 0,
    Box = 1,
    Player = 2,
    Enemy = 3,
    Switch = 4,
    GroundBox = 5,
    Heavy = 6,
};
