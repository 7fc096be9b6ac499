/*
 * Implements the longer angle, vector, quaternion, color and matrix operations. Callers work in
 * degrees, and the conversion to radians happens around the trig calls. Rotations are built from
 * half-angle quaternions or, for look directions, from three axes. Products apply the right
 * operand first; Euler relies on that order and EulerAngles undoes it. A zero rotation axis and a
 * matrix with almost no determinant both give identity.
 */
#include "engine/math/Math.h"

#include <cstdlib>
#include <cstring>

namespace engine {

float Mathf::Repeat360(float degrees) {
    // fmod keeps the sign of its input: -30 stays -30 and is lifted to 330, while 725 gives 5.
    float r = std::fmod(degrees, 360.0f);
    if (r < 0.0f) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    // Tiny negative inputs wrap to 360 in float; fold them back to 0.
    if (r > 359.9999f) r = 0.0f;
    return r;
}

// Wrapping the difference first removes the seam at 0: 350 to 10 gives -340, wrapped to 20, and 10
// to 350 gives 340, folded to -20.
float Mathf::DeltaAngle(float a, float b) {
    float d = Repeat360(b - a);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

// The result is not wrapped: halfway from 350 to 10 is 360, not 0.
float Mathf::LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Vec2::Angle(Vec2 a, Vec2 b) {
    float denom = std::sqrt(a.SqrLength() * b.SqrLength());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the ratio of parallel vectors just past 1, where acos gives NaN, hence the
    // clamp.
    return std::acos(Mathf::Clamp(Dot(a, b) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

float Vec2::SignedAngle(Vec2 a, Vec2 b) {
    float unsignedAngle = Angle(a, b);
    // The sign is that of the 2D cross product: (1,0) to (0,1) gives 1, so +90. A cross of 0 keeps
    // the angle positive.
    return (a.x * b.y - a.y * b.x) < 0.0f ? -unsignedAngle : unsignedAngle;
}

Vec3 Vec3::MoveTowards(const Vec3& cur, const Vec3& target, float maxDelta) {
    Vec3 d = target - cur;
    float len = d.Length();
    if (len <= maxDelta || len < 1e-9f) return target;
    return cur + d / len * maxDelta;
}

float Vec3::Angle(const Vec3& a, const Vec3& b) {
    float denom = std::sqrt(a.SqrLength() * b.SqrLength());
    if (denom < 1e-15f) return 0.0f;
    return std::acos(Mathf::Clamp(Dot(a, b) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

Vec3 Vec3::ClampMagnitude(const Vec3& v, float maxLength) {
    float l = v.Length();
    return l > maxLength && l > 0.0f ? v * (maxLength / l) : v;
}

// A quaternion holds half the rotation angle: 90 degrees about y gives (0, 0.707, 0, 0.707). The
// axis must be unit length.
static Quat AxisQuat(float degrees, float ax, float ay, float az) {
    float h = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {ax * s, ay * s, az * s, std::cos(h)};
}

// The rightmost factor acts first. EulerAngles reads angles back for this same order, so the two
// must change together.
Quat Quat::Euler(float pitchX, float yawY, float rollZ) {
    return AxisQuat(yawY, 0, 1, 0) * AxisQuat(pitchX, 1, 0, 0) * AxisQuat(rollZ, 0, 0, 1);
}

Quat Quat::AngleAxis(float degrees, const Vec3& axis) {
    Vec3 n = axis.Normalized();
    if (n.SqrLength() == 0.0f) return Identity();
    return AxisQuat(degrees, n.x, n.y, n.z);
}

// Expects perpendicular unit axes. Each branch takes the root for a component that is large and
// divides by it to get the others, so s stays well away from zero. A half turn about y has
// diagonal -1, 1, -1; the y branch gives s = 4 and (0, 1, 0, 0).
static Quat FromBasis(const Vec3& x, const Vec3& y, const Vec3& z) {
    // Columns are x, y, z.
    float m00 = x.x, m01 = y.x, m02 = z.x;
    float m10 = x.y, m11 = y.y, m12 = z.y;
    float m20 = x.z, m21 = y.z, m22 = z.z;
    float trace = m00 + m11 + m22;
    Quat q;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q.w = 0.25f * s;
        q.x = (m21 - m12) / s;
        q.y = (m02 - m20) / s;
        q.z = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q.w = (m21 - m12) / s;
        q.x = 0.25f * s;
        q.y = (m01 + m10) / s;
        q.z = (m02 + m20) / s;
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q.w = (m02 - m20) / s;
        q.x = (m01 + m10) / s;
        q.y = 0.25f * s;
        q.z = (m12 + m21) / s;
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q.w = (m10 - m01) / s;
        q.x = (m02 + m20) / s;
        q.y = (m12 + m21) / s;
        q.z = 0.25f * s;
    }
    return q.Normalized();
}

Quat Quat::LookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 z = forward.Normalized();
    if (z.SqrLength() == 0.0f) return Identity();
    // Up cross forward is right: y cross z is +x. Swapping the operands would turn the result
    // upside down.
    Vec3 x = Vec3::Cross(up, z).Normalized();
    if (x.SqrLength() == 0.0f) {
        // Forward is parallel to up: pick any perpendicular right axis.
        x = Vec3::Cross(std::fabs(z.y) < 0.9f ? Vec3::Up() : Vec3::Right(), z).Normalized();
    }
    Vec3 y = Vec3::Cross(z, x);
    return FromBasis(x, y, z);
}

// The pair (a cross b, 1 + a dot b) points along the half-angle quaternion, so no trig is needed.
// From x to y it is (0, 0, 1, 1), which normalizes to 90 degrees about z. A zero-length input ends
// as identity.
Quat Quat::FromToRotation(const Vec3& from, const Vec3& to) {
    Vec3 a = from.Normalized(), b = to.Normalized();
    float d = Vec3::Dot(a, b);
    if (d > 1.0f - 1e-6f) return Identity();
    // Opposite directions make that pair vanish, so a half turn about a perpendicular axis is
    // used; the second cross covers a lying along x.
    if (d < -1.0f + 1e-6f) {
        Vec3 axis = Vec3::Cross(Vec3::Right(), a);
        if (axis.SqrLength() < 1e-6f) axis = Vec3::Cross(Vec3::Up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vec3 c = Vec3::Cross(a, b);
    return Quat{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quat Quat::Slerp(const Quat& a, const Quat& bIn, float t) {
    t = Mathf::Clamp01(t);
    Quat b = bIn;
    float cosTheta = Dot(a, b);
    // q and -q are the same rotation, so flipping one selects the shorter arc.
    if (cosTheta < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    // Nearly equal rotations make sin(theta) too small to divide by, so a straight blend,
    // normalized again, replaces the arc.
    if (cosTheta > 0.9995f) {
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
            .Normalized();
    }
    float theta = std::acos(cosTheta);
    float s = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / s, wb = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

// For unit inputs the dot is the cosine of half the rotation angle, hence the doubling. Its
// absolute value treats q and -q alike. Rotations closer than about 0.16 degrees read as 0.
float Quat::Angle(const Quat& a, const Quat& b) {
    float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quat Quat::RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    // Also keeps the division below from a zero angle. With 90 degrees to go and maxDegrees 30, t
    // is 1/3.
    if (angle == 0.0f) return to;
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

// Hamilton product: a * b turns a vector by b first, then by a.
Quat Quat::operator*(const Quat& q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
            w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
}

// Expands q * v * inverse(q) into two cross products, which holds only for a unit quaternion.
Vec3 Quat::operator*(const Vec3& v) const {
    Vec3 u{x, y, z};
    Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * w + Vec3::Cross(u, t);
}

Quat Quat::Normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    return l > 0.0f ? Quat{x / l, y / l, z / l, w / l} : Identity();
}

// Reads the angles from single entries of the rotation matrix, where m12 is -sin(pitch). Pitch
// lies in -90 to 90 before wrapping, so -10 reads back as 350.
Vec3 Quat::EulerAngles() const {
    Quat q = Normalized();
    float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    float sp = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float pitch, yaw, roll;
    if (std::fabs(sp) > 0.9999995f) {
        // Gimbal lock: fold roll into yaw. The band is kept narrow (about 0.06 degrees of pitch)
        // because folding anything wider reads back a visibly different rotation.
        pitch = sp > 0 ? 90.0f : -90.0f;
        float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
        float m20 = 2.0f * (q.x * q.z - q.w * q.y);
        // At pitch 90 only yaw minus roll survives: Euler(90, 30, 10) reads back as about (90, 20,
        // 0). At -90 it is yaw plus roll.
        yaw = std::atan2(-m20, m00) * Mathf::Rad2Deg;
        roll = 0.0f;
    } else {
        pitch = std::asin(sp) * Mathf::Rad2Deg;
        float m02 = 2.0f * (q.x * q.z + q.w * q.y);
        float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
        float m10 = 2.0f * (q.x * q.y + q.w * q.z);
        float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
        yaw = std::atan2(m02, m22) * Mathf::Rad2Deg;
        roll = std::atan2(m10, m11) * Mathf::Rad2Deg;
    }
    return {Mathf::Repeat360(pitch), Mathf::Repeat360(yaw), Mathf::Repeat360(roll)};
}

Color Color::Lerp(const Color& a, const Color& b, float t) {
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

bool Color::FromHex(const char* text, Color& out) {
    if (!text || text[0] != '#') return false;
    size_t n = std::strlen(text + 1);
    if (n != 6 && n != 8) return false;
    // Each digit is checked because strtoul would accept signs, spaces and a 0x prefix. A failed
    // parse leaves out untouched.
    for (size_t i = 1; i <= n; ++i) {
        char c = text[i];
        bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!hex) return false;
    }
    unsigned long v = std::strtoul(text + 1, nullptr, 16);
    // Adds an opaque alpha so both lengths unpack alike: #80FF00 becomes 0x80FF00FF, giving about
    // 0.502, 1, 0, 1.
    if (n == 6) v = (v << 8) | 0xFF;
    out = {((v >> 24) & 0xFF) / 255.0f, ((v >> 16) & 0xFF) / 255.0f, ((v >> 8) & 0xFF) / 255.0f,
           (v & 0xFF) / 255.0f};
    return true;
}

// The first three columns are the rotated axes times their scale, so a point is scaled, then
// rotated, then moved.
Mat4 Mat4::TRS(const Vec3& t, const Quat& r, const Vec3& s) {
    Quat q = r.Normalized();
    Mat4 o;
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    o.m[0] = (1 - 2 * (yy + zz)) * s.x;
    o.m[1] = 2 * (xy + wz) * s.x;
    o.m[2] = 2 * (xz - wy) * s.x;
    o.m[3] = 0;
    o.m[4] = 2 * (xy - wz) * s.y;
    o.m[5] = (1 - 2 * (xx + zz)) * s.y;
    o.m[6] = 2 * (yz + wx) * s.y;
    o.m[7] = 0;
    o.m[8] = 2 * (xz + wy) * s.z;
    o.m[9] = 2 * (yz - wx) * s.z;
    o.m[10] = (1 - 2 * (xx + yy)) * s.z;
    o.m[11] = 0;
    o.m[12] = t.x;
    o.m[13] = t.y;
    o.m[14] = t.z;
    o.m[15] = 1;
    return o;
}

// The 1 in m[11] copies view z into w for the later divide. Depth runs from -1 at nearZ to 1 at
// farZ: planes 1 and 3 give m[10] = 2 and m[14] = -3, so z = 1 gives -1/1 and z = 3 gives 3/3.
Mat4 Mat4::Perspective(float fovYDegrees, float aspect, float nearZ, float farZ) {
    float f = 1.0f / std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
    Mat4 o;
    std::memset(o.m, 0, sizeof(o.m));
    o.m[0] = f / aspect;
    o.m[5] = f;
    o.m[10] = (farZ + nearZ) / (farZ - nearZ);
    o.m[11] = 1.0f;
    o.m[14] = -2.0f * farZ * nearZ / (farZ - nearZ);
    return o;
}

// w stays 1, so size does not change with distance; depth again runs from -1 to 1.
Mat4 Mat4::Orthographic(float halfHeight, float aspect, float nearZ, float farZ) {
    Mat4 o;
    o.m[0] = 1.0f / (halfHeight * aspect);
    o.m[5] = 1.0f / halfHeight;
    o.m[10] = 2.0f / (farZ - nearZ);
    o.m[14] = -(farZ + nearZ) / (farZ - nearZ);
    return o;
}

Mat4 Mat4::operator*(const Mat4& b) const {
    Mat4 o;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float s = 0;
            for (int k = 0; k < 4; ++k)
                s += m[k * 4 + r] * b.m[c * 4 + k];
            o.m[c * 4 + r] = s;
        }
    return o;
}

Vec4 Mat4::Multiply(const Vec4& v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w,
            m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w,
            m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

Vec3 Mat4::MultiplyPoint(const Vec3& p) const {
    Vec4 r = Multiply({p.x, p.y, p.z, 1.0f});
    // Affine matrices leave w at 1 and skip the division; w = 0 has no finite point, so the
    // undivided values are returned.
    if (r.w != 0.0f && r.w != 1.0f) return {r.x / r.w, r.y / r.w, r.z / r.w};
    return {r.x, r.y, r.z};
}

Vec3 Mat4::MultiplyVector(const Vec3& v) const {
    // w = 0 cancels the translation column, so a direction is turned and scaled but not moved.
    Vec4 r = Multiply({v.x, v.y, v.z, 0.0f});
    return {r.x, r.y, r.z};
}

// Cofactor method for a general 4x4, so projections invert too. The determinant reuses four of the
// cofactors already computed.
Mat4 Mat4::Inverse() const {
    const float* a = m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Mat4 o;
    // o is still identity here, so a singular matrix gives identity without an error. The limit is
    // absolute: a uniform scale of 1e-7 has determinant 1e-21 and is caught.
    if (std::fabs(det) < 1e-20f) return o;
    float invDet = 1.0f / det;
    for (int i = 0; i < 16; ++i)
        o.m[i] = inv[i] * invDet;
    return o;
}

std::ostream& operator<<(std::ostream& os, const Vec2& v) {
    return os << "(" << v.x << ", " << v.y << ")";
}
std::ostream& operator<<(std::ostream& os, const Vec3& v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
std::ostream& operator<<(std::ostream& os, const Quat& q) {
    return os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
std::ostream& operator<<(std::ostream& os, const Color& c) {
    return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

} // namespace engine
