/*
 * Small value types and scalar helpers, with the short operations inline and no shared state.
 * Default construction gives a usable value: zero vectors, the identity rotation and matrix,
 * opaque white. Vectors, colors and rectangles compare exactly, while Quat compares within a
 * tolerance. Quaternion and matrix products apply the right operand first, so a chain of
 * transforms reads from right to left.
 */
#pragma once
// Math types and conventions: left-handed, y up, a camera looks along +z, angles in degrees.
// Euler angles apply z, then x, then y (roll, pitch, yaw) and read back in [0, 360).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>

namespace engine {

namespace Mathf {
inline constexpr float Pi = 3.14159265358979f;
// The standard trig functions work in radians while angles here are in degrees, so these convert
// on the way in and out.
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;
inline constexpr float Epsilon = 1e-6f;
// The lower bound is tested first, so bounds the wrong way round still give a defined answer.
inline float Clamp(float v, float lo, float hi) {
    // NaN fails both tests and comes back unchanged.
    return v < lo ? lo : (v > hi ? hi : v);
}
inline int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
// Also works with a above b: InverseLerp(10, 0, 2.5) is -7.5 / -10 = 0.75. Equal ends give 0
// rather than a division by zero.
inline float InverseLerp(float a, float b, float v) {
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}
// Returns target itself once it is within reach, so repeated calls with a positive maxDelta end on
// it exactly instead of swinging around it.
inline float MoveTowards(float cur, float target, float maxDelta) {
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}
// Zero counts as positive, so the result is never 0.
inline float Sign(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}
// Wraps an angle into [0, 360).
float Repeat360(float degrees);
// Shortest signed difference from a to b in degrees, in (-180, 180].
float DeltaAngle(float a, float b);
float LerpAngle(float a, float b, float t);
// Rounds half away from zero.
inline int RoundToInt(float v) {
    return static_cast<int>(std::lround(v));
}
// The tolerance is 8e-6 up to magnitude 8 and then grows with the larger value; at 1000 it is
// 0.001.
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8.0f);
}
} // namespace Mathf

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    float SqrLength() const { return x * x + y * y; }
    // A vector no longer than 1e-5 gives exact zero instead of a direction made of rounding noise,
    // so callers can test for zero.
    Vec2 Normalized() const {
        float l = Length();
        return l > 1e-5f ? *this / l : Vec2{};
    }
    static float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    static Vec2 Lerp(Vec2 a, Vec2 b, float t) {
        t = Mathf::Clamp01(t);
        return a + (b - a) * t;
    }
    // Unsigned angle in degrees.
    static float Angle(Vec2 a, Vec2 b);
    // Signed angle in degrees, counter-clockwise positive.
    static float SignedAngle(Vec2 a, Vec2 b);
};
inline constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Implicit, so a Vec2 can be passed where a Vec3 is wanted and lands at z = 0.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0.0f) {}
    constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(const Vec3& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vec3& operator-=(const Vec3& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    Vec3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    // Avoids the square root; compare it with a squared limit.
    float SqrLength() const { return x * x + y * y + z * z; }
    Vec3 Normalized() const {
        float l = Length();
        return l > 1e-5f ? *this / l : Vec3{};
    }
    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Down() { return {0, -1, 0}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
    static constexpr Vec3 Left() { return {-1, 0, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
    static constexpr Vec3 Back() { return {0, 0, -1}; }
    static float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Operand order sets the sign: Right cross Up is Forward, while Up cross Right is Back.
    static Vec3 Cross(const Vec3& a, const Vec3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static Vec3 Scale(const Vec3& a, const Vec3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(const Vec3& a, const Vec3& b) { return (a - b).Length(); }
    static Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
    static Vec3 MoveTowards(const Vec3& cur, const Vec3& target, float maxDelta);
    static float Angle(const Vec3& a, const Vec3& b);
    static Vec3 ClampMagnitude(const Vec3& v, float maxLength);
    // normal must be unit length. For (1, -1, 0) against Up the dot is -1, so twice Up is added
    // and the result is (1, 1, 0).
    static Vec3 Reflect(const Vec3& dir, const Vec3& normal) {
        return dir - normal * (2.0f * Dot(dir, normal));
    }
};
inline constexpr Vec3 operator*(float s, const Vec3& v) {
    return v * s;
}

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const Vec4&) const = default;
};

// For a rotation, x, y, z hold the unit axis times the sine of half the angle and w holds the
// cosine of that half. This needs unit length, which the constructor does not enforce.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quat Identity() { return {}; }
    // The arguments come in x, y, z order, which is not the order they are applied in.
    static Quat Euler(float pitchX, float yawY, float rollZ);
    static Quat Euler(const Vec3& e) { return Euler(e.x, e.y, e.z); }
    static Quat AngleAxis(float degrees, const Vec3& axis);
    // Rotation whose forward (+z) is `forward` and whose up is as close to `up` as possible.
    static Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3::Up());
    static Quat FromToRotation(const Vec3& from, const Vec3& to);
    // Takes the shorter way round and holds t to 0 to 1.
    static Quat Slerp(const Quat& a, const Quat& b, float t);
    static Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
    static float Angle(const Quat& a, const Quat& b);
    static float Dot(const Quat& a, const Quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    Quat operator*(const Quat& q) const;
    Vec3 operator*(const Vec3& v) const;
    // This is the conjugate, which equals the inverse only at unit length; normalize first if that
    // is in doubt.
    Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const;
    // Euler angles in degrees, each in [0, 360).
    Vec3 EulerAngles() const;
    // The absolute value makes q equal to -q. Unit rotations up to about 0.16 degrees apart
    // compare equal, so a == b and b == c do not prove a == c.
    bool operator==(const Quat& o) const { return std::fabs(Dot(*this, o)) > 1.0f - 1e-6f; }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
    static Color Lerp(const Color& a, const Color& b, float t);
    // Parses "#RRGGBB" or "#RRGGBBAA"; returns false on bad text.
    static bool FromHex(const char* text, Color& out);
    // Returns a changed copy; this color stays as it is.
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr bool operator==(const Color&) const = default;
};

// Axis-aligned rectangle: x, y is the lower-left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vec2 Size() const { return {width, height}; }
    constexpr bool Contains(Vec2 p) const {
        // Points on the edges count as inside, so a point on a border shared by two rectangles is
        // in both. A negative width or height contains nothing.
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

// Column-major 4x4 affine matrix.
struct Mat4 {
    // Row r of column c is m[c * 4 + r], which puts translation in m[12] to m[14]. Orthographic
    // and Inverse rely on this identity default.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static Mat4 TRS(const Vec3& t, const Quat& r, const Vec3& s);
    // fovYDegrees is the full vertical angle and aspect is width over height. aspect must not be
    // zero, and nearZ and farZ must differ.
    static Mat4 Perspective(float fovYDegrees, float aspect, float nearZ, float farZ);
    // halfHeight 5 shows y from -5 to 5, and an aspect of 2 then shows x from -10 to 10.
    static Mat4 Orthographic(float halfHeight, float aspect, float nearZ, float farZ);
    Mat4 operator*(const Mat4& o) const;
    Vec3 MultiplyPoint(const Vec3& p) const;
    Vec4 Multiply(const Vec4& v) const;
    // For directions and offsets; positions need MultiplyPoint, which applies translation.
    Vec3 MultiplyVector(const Vec3& v) const;
    Mat4 Inverse() const;
};

std::ostream& operator<<(std::ostream& os, const Vec2& v);
std::ostream& operator<<(std::ostream& os, const Vec3& v);
std::ostream& operator<<(std::ostream& os, const Quat& q);
std::ostream& operator<<(std::ostream& os, const Color& c);

} // namespace engine
