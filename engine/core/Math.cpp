/*
 * Implements scalar easing and angle helpers, quaternion rotations and column-major 4x4 matrices.
 * Angles come in and go out in degrees; the rotation code halves them into radians and mostly
 * works in double before storing floats. Scalar functions build on Repeat, Clamp and DeltaAngle,
 * while LookRotation, RotateTowards and TRS build on the other quaternion operations. Degenerate
 * input mostly gets a fixed fallback, such as identity, zero or an all-zero matrix, instead of a
 * NaN. Nothing is kept between calls; SmoothDamp's velocity belongs to its caller.
 */
#include "engine/core/Math.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr double kDeg2RadD = 3.14159265358979323846 / 180.0;
constexpr double kRad2DegD = 180.0 / 3.14159265358979323846;

// Converting an out-of-range double to int is undefined behaviour, so the bounds are tested before
// the cast: 3e9 gives 2147483647. NaN compares false against both bounds and needs its own test
// first.
int SaturateToInt(double v) {
    if (std::isnan(v)) return 0;
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

// Wraps into [0, 360) as a float. Values within float noise of a full turn read as 0 so that an
// axis-aligned rotation reads back as 0 rather than 359.99998.
float WrapDegrees(double deg) {
    double d = std::fmod(deg, 360.0);
    // fmod keeps the sign of its input, so -90 is still -90 here and becomes 270.
    if (d < 0.0) d += 360.0;
    if (d >= 360.0 - 1e-4 || d == 0.0) return 0.0f;
    float f = static_cast<float>(d);
    return f >= 360.0f ? 0.0f : f;
}

// Rotation whose local axes map to the given orthonormal columns (right, up, forward).
Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
    const double m00 = r.x, m10 = r.y, m20 = r.z;
    const double m01 = u.x, m11 = u.y, m21 = u.z;
    const double m02 = f.x, m12 = f.y, m22 = f.z;
    const double trace = m00 + m11 + m22;
    double qx, qy, qz, qw;
    // Each branch computes one component from a square root and divides by s, which is four times
    // that component. Choosing by the trace or the largest diagonal entry keeps s well away from
    // zero. A half turn about Y has diagonal -1, 1, -1 and trace -1, so it takes the m11 branch
    // with s = 4 and qy = 1; dividing by qw there would divide by zero.
    if (trace > 0.0) {
        double s = std::sqrt(trace + 1.0) * 2.0;
        qw = 0.25 * s;
        qx = (m21 - m12) / s;
        qy = (m02 - m20) / s;
        qz = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        qw = (m21 - m12) / s;
        qx = 0.25 * s;
        qy = (m01 + m10) / s;
        qz = (m02 + m20) / s;
    } else if (m11 > m22) {
        double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        qw = (m02 - m20) / s;
        qx = (m01 + m10) / s;
        qy = 0.25 * s;
        qz = (m12 + m21) / s;
    } else {
        double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        qw = (m10 - m01) / s;
        qx = (m02 + m20) / s;
        qy = (m12 + m21) / s;
        qz = 0.25 * s;
    }
    return Quaternion{static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz),
                      static_cast<float>(qw)}
        .Normalized();
}

}  // namespace

// ---- Mathf ----

namespace Mathf {

float Repeat(float t, float length) {
    // Written as a negated comparison so that a NaN length also gives 0.
    if (!(length > 0.0f)) return 0.0f;
    // floor rounds towards minus infinity, so negative t wraps upwards: Repeat(-30, 360) is -30 +
    // 360 = 330. The clamp catches rounding that would land just outside the range.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    // One full bounce takes twice the length. With length 3, t = 4 stays 4 after the wrap at 6,
    // and 3 - |4 - 3| gives 2, on the way back down.
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
}

float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    // Turns the long way round into the short one: from 10 to 350 wraps to 340 and becomes -20,
    // while from 350 to 10 wraps to 20 and stays.
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float MoveTowards(float current, float target, float maxDelta) {
    // Returning target itself makes arrival exact, with no jitter around it. A negative maxDelta
    // fails this test and moves current away from target.
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    // The result is not wrapped. From 350 towards 10 the delta is 20, so a step of 15 gives 365,
    // while a step of 30 returns target as passed, 10.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The cubic has zero slope at both ends, so motion starts and stops gently: t = 0.25 becomes
    // 0.0625 * 2.5 = 0.15625.
    t = t * t * (3.0f - 2.0f * t);
    return to * t + from * (1.0f - t);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    // Keeps omega finite when smoothTime is zero or negative.
    smoothTime = Max(0.0001f, smoothTime);
    // Padé-style approximation of exp(-omega * dt); stable for any dt.
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the real target.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        velocity = 0.0f;
    }
    return output;
}

// The comparison is strict, so two zeros would fail without the tiny floor, as their relative
// tolerance is 0.
bool Approximately(float a, float b) { return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f); }

int RoundToInt(float v) { return SaturateToInt(std::nearbyint(static_cast<double>(v))); }
int FloorToInt(float v) { return SaturateToInt(std::floor(static_cast<double>(v))); }
int CeilToInt(float v) { return SaturateToInt(std::ceil(static_cast<double>(v))); }

}  // namespace Mathf

// ---- Vector3 ----

float& Vector3::operator[](int i) {
    switch (i) {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        default:
            throw std::out_of_range("Vector3 index " + std::to_string(i) + " is not 0, 1 or 2");
    }
}

// Borrows the switch and the throw of the non-const overload. The cast is legal on a const object
// because the reference is read and not written through.
float Vector3::operator[](int i) const { return const_cast<Vector3&>(*this)[i]; }

// ---- Quaternion ----

Quaternion Quaternion::Euler(float x, float y, float z) {
    // A quaternion stores the sine and cosine of half the rotation angle. Euler(0, 90, 0)
    // therefore uses 45 degrees and gives y and w of about 0.7071.
    const double hx = x * kDeg2RadD * 0.5, hy = y * kDeg2RadD * 0.5, hz = z * kDeg2RadD * 0.5;
    const double sx = std::sin(hx), cx = std::cos(hx);
    const double sy = std::sin(hy), cy = std::cos(hy);
    const double sz = std::sin(hz), cz = std::cos(hz);
    // Expanded AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward).
    return {static_cast<float>(cy * sx * cz + sy * cx * sz), static_cast<float>(sy * cx * cz - cy * sx * sz),
            static_cast<float>(cy * cx * sz - sy * sx * cz), static_cast<float>(cy * cx * cz + sy * sx * sz)};
}

Vector3 Quaternion::EulerAngles() const {
    double qx = x, qy = y, qz = z, qw = w;
    const double n = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    if (n < 1e-12) return {};
    qx /= n;
    qy /= n;
    qz /= n;
    qw /= n;
    // Rotation matrix R = Ry * Rx * Rz, so R12 = -sin(x), R02 = sin(y)cos(x), R22 = cos(y)cos(x),
    // R10 = cos(x)sin(z), R11 = cos(x)cos(z).
    const double r00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double r02 = 2.0 * (qx * qz + qw * qy);
    const double r10 = 2.0 * (qx * qy + qw * qz);
    const double r11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double r12 = 2.0 * (qy * qz - qw * qx);
    const double r20 = 2.0 * (qx * qz - qw * qy);
    const double r22 = 1.0 - 2.0 * (qx * qx + qy * qy);

    // The root is never negative, so pitch comes out within -90 to 90 before wrapping. Euler(120,
    // 0, 0) therefore reads back as (60, 180, 180), the same orientation in other angles.
    const double cosX = std::sqrt(r02 * r02 + r22 * r22);
    const double ex = std::atan2(-r12, cosX);
    double ey, ez;
    // This is within about 0.06 degrees of straight up or down. There r02, r22, r10 and r11 all
    // come close to zero, leaving the normal yaw and roll formulas with little but noise.
    if (cosX < 1e-3) {
        // Gimbal lock: yaw and roll share an axis; report it all as yaw.
        ey = std::atan2(-r20, r00);
        ez = 0.0;
    } else {
        ey = std::atan2(r02, r22);
        ez = std::atan2(r10, r11);
    }
    return {WrapDegrees(ex * kRad2DegD), WrapDegrees(ey * kRad2DegD), WrapDegrees(ez * kRad2DegD)};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const double len = std::sqrt(static_cast<double>(axis.x) * axis.x + static_cast<double>(axis.y) * axis.y +
                                 static_cast<double>(axis.z) * axis.z);
    if (len < 1e-12) return identity();
    const double h = degrees * kDeg2RadD * 0.5;
    // Dividing by the length here normalizes the axis, so callers may pass one of any nonzero
    // length.
    const double s = std::sin(h) / len;
    return {static_cast<float>(axis.x * s), static_cast<float>(axis.y * s), static_cast<float>(axis.z * s),
            static_cast<float>(std::cos(h))};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    Quaternion q = Normalized();
    const double s = std::sqrt(static_cast<double>(q.x) * q.x + static_cast<double>(q.y) * q.y +
                               static_cast<double>(q.z) * q.z);
    // With almost no vector part there is no direction to recover, and dividing by s would blow
    // up.
    if (s < 1e-9) {
        angle = 0.0f;
        axis = Vector3::right();
        return;
    }
    // The sign of w is kept, so the angle can exceed 180: s = 0.7071 with w = -0.7071 gives 2 *
    // 135 = 270 degrees.
    angle = static_cast<float>(2.0 * std::atan2(s, static_cast<double>(q.w)) * kRad2DegD);
    axis = {static_cast<float>(q.x / s), static_cast<float>(q.y / s), static_cast<float>(q.z / s)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.Normalized();
    if (f == Vector3::zero()) return identity();
    const Vector3 r = Vector3::Cross(up, f);
    const float rLen = r.Magnitude();
    // The cross product shrinks as up nears forward and leaves no usable right axis. Since up is
    // not normalized, its length also counts towards this threshold.
    if (rLen < 1e-6f) return FromToRotation(Vector3::forward(), f);
    const Vector3 rn = r / rLen;
    // Up is rebuilt from the two unit axes, because the given up need not be perpendicular to
    // forward and FromBasis requires orthonormal columns.
    return FromBasis(rn, Vector3::Cross(f, rn), f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a == Vector3::zero() || b == Vector3::zero()) return identity();
    const float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-7f) return identity();
    // For opposite directions the cross product and 1 + d both vanish, so a perpendicular axis is
    // made from right, or from up when the input lies along right.
    if (d <= -1.0f + 1e-6f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    // This vector is the half-angle quaternion scaled by 2cos(angle / 2), so normalizing yields it
    // without trigonometry. For a 90 degree turn, c has length 1 and w is 1, and both become about
    // 0.7071.
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quaternion Quaternion::Inverse(Quaternion q) {
    const float n = Dot(q, q);
    if (n < 1e-20f) return identity();
    // Dividing the conjugate by the squared length makes the inverse hold for non-unit input too:
    // w = 2 alone gives 2 / 4 = 0.5.
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    const Quaternion d = Inverse(a.Normalized()) * b.Normalized();
    const float s = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // q and -q are the same orientation, so the absolute value keeps the result at 180 or less.
    // atan2 stays accurate for tiny angles, where acos would lose digits.
    return 2.0f * std::atan2(s, std::fabs(d.w)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    a = a.Normalized();
    b = b.Normalized();
    float d = Dot(a, b);
    // Negating b leaves its orientation alone but picks the shorter arc; without it the blend
    // could swing the long way round.
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    float wa, wb;
    if (d > 0.9995f) {
        // Nearly equal: sin(theta) is too small to divide by; a normalized lerp is as accurate here.
        wa = 1.0f - t;
        wb = t;
    } else {
        const float theta = std::acos(d);
        const float sinTheta = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return Quaternion{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w}
        .Normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    // Takes the shorter side as in SlerpUnclamped, but blends along the straight chord, so turning
    // speed varies with t. The inputs are not normalized first, so a longer quaternion pulls
    // harder.
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    const float u = 1.0f - t;
    return Quaternion{u * a.x + t * b.x, u * a.y + t * b.y, u * a.z + t * b.z, u * a.w + t * b.w}
        .Normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    // Avoids dividing by zero below. For a 90 degree gap and a 30 degree step, t is 1/3; Min stops
    // the turn at the target.
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Normalized() const {
    const float n = std::sqrt(x * x + y * y + z * z + w * w);
    if (n < 1e-10f) return identity();
    return {x / n, y / n, z / n, w / n};
}

// ---- Matrix4x4 ----

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& b) const {
    Matrix4x4 r;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            float s = 0.0f;
            for (int k = 0; k < 4; ++k) s += Get(row, k) * b.Get(k, col);
            r.m[col * 4 + row] = s;
        }
    }
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector3 r = MultiplyPoint3x4(p);
    // The bottom row gives w: 1 for a TRS matrix, and the view-space z for a Perspective one.
    const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    return w != 0.0f ? r / w : r;
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return MultiplyVector(p) + Vector3{m[12], m[13], m[14]};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Matrix4x4 Matrix4x4::TRS(Vector3 pos, Quaternion rot, Vector3 scale) {
    // A non-unit rotation would otherwise slip extra scale into the columns.
    const Quaternion q = rot.Normalized();
    const Vector3 r = q.Right() * scale.x;
    const Vector3 u = q.Up() * scale.y;
    const Vector3 f = q.Forward() * scale.z;
    return {{r.x, r.y, r.z, 0.0f, u.x, u.y, u.z, 0.0f, f.x, f.y, f.z, 0.0f, pos.x, pos.y, pos.z, 1.0f}};
}

namespace {

// Adjugate (transposed cofactors) in double; returns the determinant. Layout-agnostic: the adjugate of
// the transpose is the transpose of the adjugate, so column-major input gives column-major output.
double Adjugate(const float* src, double* inv) {
    // Widening first limits the precision lost when the large triple products below cancel.
    double a[16];
    for (int i = 0; i < 16; ++i) a[i] = src[i];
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
    // Expands along the first four inputs using cofactors already stored in inv, so it has to come
    // after they are filled.
    return a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
}

}  // namespace

float Matrix4x4::Determinant() const {
    double inv[16];
    return static_cast<float>(Adjugate(m, inv));
}

Matrix4x4 Matrix4x4::Inverse() const {
    double inv[16];
    const double det = Adjugate(m, inv);
    Matrix4x4 r;
    // r is still all zeros here. The test is for exactly zero, so a nearly singular matrix is
    // still divided and can give huge entries.
    if (det == 0.0 || !std::isfinite(det)) return r;
    for (int i = 0; i < 16; ++i) r.m[i] = static_cast<float>(inv[i] / det);
    return r;
}

Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) r.m[row * 4 + col] = m[col * 4 + row];
    }
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float near, float far) {
    // The conditions are negated comparisons so that NaN arguments are rejected as well.
    if (!(fovYDegrees > 0.0f && fovYDegrees < 180.0f) || !(aspect > 0.0f) || !(near > 0.0f) ||
        !(far > near)) {
        Log::Error("Matrix4x4::Perspective: invalid fov " + std::to_string(fovYDegrees) + ", aspect " +
                   std::to_string(aspect) + ", near " + std::to_string(near) + ", far " +
                   std::to_string(far) + "; using identity");
        return identity();
    }
    // The cotangent of half the field of view: 90 degrees gives 1, so the visible half-height
    // equals the distance.
    const float f = 1.0f / std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 r;
    r.At(0, 0) = f / aspect;
    r.At(1, 1) = f;
    // Clip w = view z (camera looks along +Z); NDC z = A + B / z hits -1 at near and +1 at far.
    r.At(2, 2) = (far + near) / (far - near);
    r.At(2, 3) = -2.0f * far * near / (far - near);
    r.At(3, 2) = 1.0f;
    return r;
}

}  // namespace engine
