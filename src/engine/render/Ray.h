#pragma once
// A half-line: an origin and a unit direction.

#include "engine/math/Math.h"

namespace engine {

struct Ray {
    Vec3 origin;
    Vec3 direction = Vec3::Forward(); // unit length

    Ray() = default;
    Ray(const Vec3& origin_, const Vec3& direction_) : origin(origin_), direction(direction_.Normalized()) {}
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace engine
