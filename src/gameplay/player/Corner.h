#pragma once
// Corner probed at landing, chosen by the quadrant of the shot direction.

#include <cstdint>

enum class Corner : std::int32_t {
    TopLeft = 1,
    TopRight = 2,
    BottomLeft = 3,
    BottomRight = 4,
};
