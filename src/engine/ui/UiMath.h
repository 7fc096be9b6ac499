#pragma once
// Small helpers for 2D layout math: component-wise products and access by axis (0 x, 1 y).

#include "engine/math/Math.h"

namespace engine::ui {

inline Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}
inline float Get(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
inline void Set(Vec2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}
inline Vec2 With(Vec2 v, int axis, float value) {
    Set(v, axis, value);
    return v;
}

} // namespace engine::ui
