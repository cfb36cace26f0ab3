/*
 * Builds, combines and reads rotations held as quaternions. Euler and the half-turn case of
 * FromToRotation go through AngleAxis, while LookRotation builds a matrix from three axes and
 * converts it. In a product the right-hand rotation is applied first, and both Euler and
 * eulerAngles depend on that order. Angles are degrees at the interface and radians inside, and
 * degenerate input such as a zero direction gives identity.
 */
#include "engine/Quaternion.h"

#include "engine/Mathf.h"

#include <cmath>

namespace engine {

namespace {

// fmod keeps the sign, so -90 needs the added turn to become 270. A tiny negative such as -1e-9
// rounds to exactly 360 after that, which the second test brings back to 0.
float normalizeAngle(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0.0f)
        a += 360.0f;
    if (a >= 360.0f)
        a -= 360.0f;
    return a;
}

// A rotation matrix, by rows.
struct Matrix3 {
    float m[3][3];
};

// Each branch first finds a component that is well away from zero and divides by it, which keeps
// the others accurate. A half turn about x has the diagonal 1, -1, -1 and trace -1, so the second
// branch runs: s is 4 and x is 1. Dividing by w there would mean dividing by zero.
Quaternion fromMatrix(const Matrix3& r) {
    const auto& m = r.m;
    const float trace = m[0][0] + m[1][1] + m[2][2];
    Quaternion q;
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m[2][1] - m[1][2]) / s, (m[0][2] - m[2][0]) / s, (m[1][0] - m[0][1]) / s, 0.25f * s};
    } else if (m[0][0] > m[1][1] && m[0][0] > m[2][2]) {
        const float s = std::sqrt(1.0f + m[0][0] - m[1][1] - m[2][2]) * 2;
        q = {0.25f * s, (m[0][1] + m[1][0]) / s, (m[0][2] + m[2][0]) / s, (m[2][1] - m[1][2]) / s};
    } else if (m[1][1] > m[2][2]) {
        const float s = std::sqrt(1.0f + m[1][1] - m[0][0] - m[2][2]) * 2;
        q = {(m[0][1] + m[1][0]) / s, 0.25f * s, (m[1][2] + m[2][1]) / s, (m[0][2] - m[2][0]) / s};
    } else {
        const float s = std::sqrt(1.0f + m[2][2] - m[0][0] - m[1][1]) * 2;
        q = {(m[0][2] + m[2][0]) / s, (m[1][2] + m[2][1]) / s, 0.25f * s, (m[1][0] - m[0][1]) / s};
    }
    return q.normalized();
}

} // namespace

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
    const Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0.0f)
        return identity();
    // A quaternion stores half the angle: 90 degrees about y gives about (0, 0.707, 0, 0.707).
    const float half = angle * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    return AngleAxis(y, Vector3::up()) * AngleAxis(x, Vector3::right()) * AngleAxis(z, Vector3::forward());
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f)
        return identity();
    const float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-6f)
        return identity();
    if (d <= -1.0f + 1e-6f) {
        // Opposite: any axis perpendicular to a will do; take the more stable of two.
        Vector3 axis = Vector3::Cross(a, Vector3::right());
        if (axis.sqrMagnitude() < 1e-6f)
            axis = Vector3::Cross(a, Vector3::up());
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    // The cross product has length sin and w is 1 + cos, which after scaling are the sine and
    // cosine of the half angle. Turning x onto y gives (0, 0, 1, 1), normalised to 90 degrees
    // about z. For opposite vectors all four parts approach zero, hence the separate branch above.
    return Quaternion(c.x, c.y, c.z, 1.0f + d).normalized();
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f)
        return identity();
    Vector3 r = Vector3::Cross(up, f).normalized();
    // When up is zero or parallel to forward it cannot fix the roll, so the shortest turn from the
    // forward axis is used.
    if (r.sqrMagnitude() == 0.0f)
        return FromToRotation(Vector3::forward(), f);
    const Vector3 u = Vector3::Cross(f, r);
    // The columns are the directions that the x, y and z axes end up in.
    Matrix3 m{{{r.x, u.x, f.x}, {r.y, u.y, f.y}, {r.z, u.z, f.z}}};
    return fromMatrix(m);
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& bIn, float t) {
    t = Mathf::Clamp01(t);
    Quaternion b = bIn;
    float d = Dot(a, b);
    // q and -q are the same rotation; flipping one sign picks the shorter arc.
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    float wa, wb;
    // Close to d = 1 the sine nears zero and the division below would break down. Linear weights
    // are good enough there, and the final normalisation restores unit length.
    if (d > 0.9995f) {
        wa = 1.0f - t;
        wb = t;
    } else {
        const float theta = std::acos(d);
        const float s = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    return Quaternion(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb)
        .normalized();
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // The absolute value makes q and -q compare as equal. The cutoff reads angles below roughly
    // 0.16 degrees as 0.
    const float d = std::fabs(Dot(a, b));
    return d > 0.999999f ? 0.0f : std::acos(std::fmin(d, 1.0f)) * 2.0f * Mathf::Rad2Deg;
}

Vector3 Quaternion::eulerAngles() const {
    // In double precision from the quaternion itself: the angles are those of the rotation this
    // quaternion holds, exactly up to the final rounding to float, even a hair from the poles
    // (where reading the tilt from its sine alone would lose half a degree).
    double qx = x, qy = y, qz = z, qw = w;
    const double n = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    if (n < 1e-12)
        return Vector3::zero();
    qx /= n, qy /= n, qz /= n, qw /= n;
    const double m02 = 2 * (qx * qz + qw * qy), m22 = 1 - 2 * (qx * qx + qy * qy);
    const double m10 = 2 * (qx * qy + qw * qz), m11 = 1 - 2 * (qx * qx + qz * qz);
    const double m12 = 2 * (qy * qz - qw * qx);
    // This is the absolute cosine of the x turn, so ex stays within -90..90 and other tilts come
    // back as an equivalent triple: Euler(100, 0, 0) reads as about (80, 180, 180).
    const double cosX = std::hypot(m02, m22);
    const double ex = std::atan2(-m12, cosX);
    double ey, ez;
    if (cosX > 1e-12) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // At the pole only the sum (or difference) of the y and z turns counts: all of it to y.
        const double m00 = 1 - 2 * (qy * qy + qz * qz), m20 = 2 * (qx * qz - qw * qy);
        ey = std::atan2(-m20, m00);
        ez = 0;
    }
    constexpr double toDegrees = 180.0 / 3.14159265358979323846;
    return {normalizeAngle(static_cast<float>(ex * toDegrees)),
            normalizeAngle(static_cast<float>(ey * toDegrees)),
            normalizeAngle(static_cast<float>(ez * toDegrees))};
}

Quaternion Quaternion::normalized() const {
    const float n = std::sqrt(x * x + y * y + z * z + w * w);
    // Too short to divide by: a zero quaternion becomes identity instead of NaN.
    if (n < 1e-12f)
        return identity();
    return {x / n, y / n, z / n, w / n};
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(const Vector3& v) const {
    // v' = v + 2w(q x v) + 2 q x (q x v)
    const Vector3 q{x, y, z};
    // The formula holds for a unit quaternion; with another length the result is no pure rotation.
    const Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * w + Vector3::Cross(q, t);
}

} // namespace engine
