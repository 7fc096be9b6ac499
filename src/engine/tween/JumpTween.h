#pragma once
// A move along a straight line with `count` hops of height `power` on top (engine-internal).

#include "engine/tween/ValueTween.h"

#include <algorithm>
#include <cmath>

namespace engine {

class JumpTween final : public ValueTween<Vec3> {
public:
    JumpTween(std::function<Vec3()> getter, std::function<void(Vec3)> setter, const Vec3& end, float power,
              int count)
        : ValueTween<Vec3>(std::move(getter), std::move(setter), end), _power(power),
          _count(std::max(count, 1)) {}

protected:
    Vec3 Shape(const Vec3& value, float progress) const override {
        // Each hop is a parabola over its share of the path, zero at both of its ends.
        float along = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(_count);
        float f = along - std::floor(along);
        return {value.x, value.y + _power * 4.0f * f * (1.0f - f), value.z};
    }

private:
    float _power;
    int _count;
};

} // namespace engine
