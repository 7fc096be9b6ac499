#pragma once

#include <cstdint>

namespace Quenworth::Scripts::Component {

// How a waypoint mover turns its object at each waypoint.
enum class ModeDirection : int32_t {
    Direction2D = 0,
    DirectionHorizontal = 1,
    DirectionVertical = 2,
    None = 3
};

} // namespace Quenworth::Scripts::Component
