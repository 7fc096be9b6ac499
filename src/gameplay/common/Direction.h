#pragma once
// Facing, also the sign of the x axis. A body facing Right has the yaw 90 degrees, one facing
// Left 270 degrees.

#include <cstdint>

enum class Direction : std::int32_t {
    Right = 1,
    Left = -1,
};

constexpr Direction OppositeDirection(Direction direction) {
    return direction == Direction::Right ? Direction::Left : Direction::Right;
}

// Yaw in degrees of a body facing `direction`.
constexpr float DirectionYaw(Direction direction) {
    return direction == Direction::Right ? 90.0f : 270.0f;
}
