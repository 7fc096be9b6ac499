#pragma once
// Where content sits inside a rectangle: text in its box, children in a layout group.

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// 0 (left), 0.5 or 1 (right) along x; 0 (upper), 0.5 or 1 (lower) along y, measured from the top.
inline float AnchorFraction(TextAnchor anchor, int axis) {
    int i = static_cast<int>(anchor);
    return 0.5f * static_cast<float>(axis == 0 ? i % 3 : i / 3);
}

} // namespace engine
