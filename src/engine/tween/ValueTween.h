#pragma once
// A tween of one value read and written through a getter and a setter (engine-internal).

#include "engine/math/Math.h"
#include "engine/tween/TweenCore.h"

#include <cmath>
#include <functional>
#include <type_traits>

namespace engine {

// The value types a tween can animate. Interpolation is unclamped so back and elastic eases
// overshoot; rotations take the shorter way round.
namespace TweenValues {
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}
inline Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * t;
}
inline Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Quat Lerp(const Quat& a, const Quat& b, float t);

inline float Add(float a, float b) {
    return a + b;
}
inline Vec2 Add(Vec2 a, Vec2 b) {
    return a + b;
}
inline Vec3 Add(const Vec3& a, const Vec3& b) {
    return a + b;
}
inline Color Add(const Color& a, const Color& b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
// For rotations an offset is a further rotation about the local axes.
inline Quat Add(const Quat& a, const Quat& b) {
    return (a * b).Normalized();
}

inline float Sub(float a, float b) {
    return a - b;
}
inline Vec2 Sub(Vec2 a, Vec2 b) {
    return a - b;
}
inline Vec3 Sub(const Vec3& a, const Vec3& b) {
    return a - b;
}
inline Color Sub(const Color& a, const Color& b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
inline Quat Sub(const Quat& a, const Quat& b) {
    return (b.Inverse() * a).Normalized();
}

inline float Scale(float a, int n) {
    return a * static_cast<float>(n);
}
inline Vec2 Scale(Vec2 a, int n) {
    return a * static_cast<float>(n);
}
inline Vec3 Scale(const Vec3& a, int n) {
    return a * static_cast<float>(n);
}
inline Color Scale(const Color& a, int n) {
    float f = static_cast<float>(n);
    return {a.r * f, a.g * f, a.b * f, a.a * f};
}
// The rotation applied n times.
Quat Scale(const Quat& a, int n);

template <typename T>
inline constexpr bool Supported =
    std::is_same_v<T, float> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> ||
    std::is_same_v<T, Color> || std::is_same_v<T, Quat>;
} // namespace TweenValues

template <typename T> class ValueTween : public TweenCore {
    static_assert(TweenValues::Supported<T>, "tweens animate float, Vec2, Vec3, Color or Quat");

public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end)
        : _getter(std::move(getter)), _setter(std::move(setter)), _endArgument(end) {}

    void SetRelative(bool relative) override { _relative = relative; }
    void StartFrom(bool relative) override {
        if (started || !_getter || !GuardsAlive()) return;
        _from = true;
        _end = _getter();
        _start = relative || _relative ? TweenValues::Add(_end, _endArgument) : _endArgument;
        if (_setter) _setter(_start);
    }

protected:
    void Begin() override {
        if (_from) return; // both ends were fixed when From was set
        _start = _getter ? _getter() : T{};
        _end = _relative ? TweenValues::Add(_start, _endArgument) : _endArgument;
    }

    void Apply(int cycle, double progressIn) override {
        float progress = static_cast<float>(progressIn);
        if (!_setter) return;
        T from = _start, to = _end;
        if (loopType == LoopType::Incremental && cycle > 0) {
            T offset = TweenValues::Scale(TweenValues::Sub(_end, _start), cycle);
            from = TweenValues::Add(from, offset);
            to = TweenValues::Add(to, offset);
        }
        _setter(Shape(TweenValues::Lerp(from, to, progress), progress));
    }

    // Lets a shaped tween (a jump) bend the straight path.
    virtual T Shape(const T& value, float progress) const {
        (void)progress;
        return value;
    }

    std::function<T()> _getter;
    std::function<void(T)> _setter;
    T _endArgument;
    T _start{};
    T _end{};
    bool _relative = false;
    bool _from = false;
};

} // namespace engine
