/*
 * Builds, blends and reads back rotations, and composes, applies and inverts affine matrices.
 * Degrees become quaternions in AngleAxis and Euler, TRS turns a quaternion into matrix columns,
 * and the Multiply methods apply those to column vectors. No state is kept between calls. A zero
 * axis or a zero scale gets a fallback value instead of a division by zero.
 */
#include "platform/base/Math.h"

namespace engine {

// A quaternion holds the half angle: 90 degrees about z gives (0, 0, 0.7071, 0.7071). The axis may
// have any length; a zero one gives the identity.
Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    float len = axis.Length();
    if (len <= 0) return {};
    axis = axis / len;
    float h = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(h)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    Quaternion qx = AngleAxis(xDeg, {1, 0, 0});
    Quaternion qy = AngleAxis(yDeg, {0, 1, 0});
    Quaternion qz = AngleAxis(zDeg, {0, 0, 1});
    // The rightmost factor acts first, so reordering this product changes what every set of angles
    // means, and eulerAngles would no longer undo it.
    return (qy * qx * qz).Normalized();
}

Vector3 Quaternion::eulerAngles() const {
    Quaternion q = Normalized();
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    // rRC is row R, column C of the rotation matrix. In this order r12 is minus the sine of the x
    // angle, which is why x is found first.
    float r02 = 2 * (q.x * q.z + q.w * q.y);
    float r10 = 2 * (q.x * q.y + q.w * q.z);
    float r11 = 1 - 2 * (xx + zz);
    float r12 = 2 * (q.y * q.z - q.w * q.x);
    float r22 = 1 - 2 * (xx + yy);
    float r00 = 1 - 2 * (yy + zz);
    float r20 = 2 * (q.x * q.z - q.w * q.y);
    // Rounding can push the sine just past 1, where asin returns NaN.
    float sx = Mathf::Clamp(-r12, -1, 1);
    float ex = std::asin(sx);
    float ey, ez;
    if (std::fabs(sx) < 0.99999f) {
        ey = std::atan2(r02, r22);
        ez = std::atan2(r10, r11);
    } else {
        // With x at 90 or -90 degrees, y and z turn about the same line and only their combination
        // is known. All of it goes to y: Euler(90, 50, 20) reads back as (90, 30, 0).
        ez = 0;
        ey = std::atan2(-r20, r00);
    }
    auto norm = [](float rad) {
        float d = Mathf::NormalizeAngle(rad * kRad2Deg);
        // Snap values a rounding error below 360 (or above 0) to 0, so 90 reads 90 and 0 reads 0.
        if (d > 359.9999f) d = 0;
        return d;
    };
    return {norm(ex), norm(ey), norm(ez)};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, so the sign is dropped and the result stays within 0 to 180
    // degrees. The cap below keeps acos from returning NaN on rounding.
    float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    d = std::min(d, 1.0f);
    return 2.0f * std::acos(d) * kRad2Deg;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = t > 0 ? std::min(t, 1.0f) : 0.0f;  // clamped; NaN becomes 0
    float cosom = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    if (cosom < 0) {
        cosom = -cosom;
        // Negating b keeps its rotation but takes the shorter way round.
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    float s0, s1;
    // Nearly equal rotations make sinom almost 0, so they are blended linearly; this also keeps a
    // cosom just above 1 away from acos. Otherwise, halfway from the identity to 90 degrees about
    // z, omega is 45 degrees and both weights are 0.5412, giving a 45 degree turn.
    if (1.0f - cosom > 1e-5f) {
        float omega = std::acos(cosom);
        float sinom = std::sin(omega);
        s0 = std::sin((1 - t) * omega) / sinom;
        s1 = std::sin(t * omega) / sinom;
    } else {
        s0 = 1 - t;
        s1 = t;
    }
    return Quaternion{s0 * a.x + s1 * b.x, s0 * a.y + s1 * b.y, s0 * a.z + s1 * b.z, s0 * a.w + s1 * b.w}
        .Normalized();
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
    // The column formulas hold only for unit length; an all-zero quaternion becomes the identity.
    q = q.Normalized();
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r;
    // columns: rotated basis scaled
    r.m[0][0] = (1 - 2 * (yy + zz)) * s.x;
    r.m[0][1] = (2 * (xy + wz)) * s.x;
    r.m[0][2] = (2 * (xz - wy)) * s.x;
    r.m[0][3] = 0;
    r.m[1][0] = (2 * (xy - wz)) * s.y;
    r.m[1][1] = (1 - 2 * (xx + zz)) * s.y;
    r.m[1][2] = (2 * (yz + wx)) * s.y;
    r.m[1][3] = 0;
    r.m[2][0] = (2 * (xz + wy)) * s.z;
    r.m[2][1] = (2 * (yz - wx)) * s.z;
    r.m[2][2] = (1 - 2 * (xx + yy)) * s.z;
    r.m[2][3] = 0;
    r.m[3][0] = t.x;
    r.m[3][1] = t.y;
    r.m[3][2] = t.z;
    r.m[3][3] = 1;
    return r;
}

// The result applies b first, then this matrix.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& b) const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += m[k][row] * b.m[c][k];
            r.m[c][row] = s;
        }
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
            m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
            m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

// Leaves out the translation column, so directions and offsets are rotated and scaled but not
// moved.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

Matrix4x4 Matrix4x4::Inverse() const {
    // Affine inverse: invert the 3x3 part, then the translation.
    float a = m[0][0], b = m[1][0], c = m[2][0];
    float d = m[0][1], e = m[1][1], f = m[2][1];
    float g = m[0][2], h = m[1][2], i = m[2][2];
    // Cofactors of the first row, signs included; they give the determinant and, once divided by
    // it, the inverse's first column.
    float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    float det = a * A + b * B + c * C;
    Matrix4x4 r;
    if (std::fabs(det) < 1e-20f) {
        // Degenerate (a zero scale): no inverse exists; callers get the identity
        // with the translation undone, which keeps positions finite.
        r.m[3][0] = -m[3][0];
        r.m[3][1] = -m[3][1];
        r.m[3][2] = -m[3][2];
        return r;
    }
    float inv = 1.0f / det;
    float i00 = A * inv, i01 = -(b * i - c * h) * inv, i02 = (b * f - c * e) * inv;
    float i10 = B * inv, i11 = (a * i - c * g) * inv, i12 = -(a * f - c * d) * inv;
    float i20 = C * inv, i21 = -(a * h - b * g) * inv, i22 = (a * e - b * d) * inv;
    // r rows/cols: r.m[col][row]
    r.m[0][0] = i00; r.m[1][0] = i01; r.m[2][0] = i02;
    r.m[0][1] = i10; r.m[1][1] = i11; r.m[2][1] = i12;
    r.m[0][2] = i20; r.m[1][2] = i21; r.m[2][2] = i22;
    float tx = m[3][0], ty = m[3][1], tz = m[3][2];
    // Undoing p' = Mp + t needs -(inverse of M)t, not just -t. For scale 2 and x translation 4
    // this gives -2: x = 1 maps to 6, and 6 * 0.5 - 2 is 1 again.
    r.m[3][0] = -(i00 * tx + i01 * ty + i02 * tz);
    r.m[3][1] = -(i10 * tx + i11 * ty + i12 * tz);
    r.m[3][2] = -(i20 * tx + i21 * ty + i22 * tz);
    return r;
}

}  // namespace engine
