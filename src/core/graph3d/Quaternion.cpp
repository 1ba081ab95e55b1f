/*
 * Turns quaternions into rotation matrices, and builds and combines them. Both GetMatrix versions
 * share one formula and differ only in the factor k, which makes up for the norm.
 */
#include "core/graph3d/Vector3.h"

// A quarter turn about z (s = v.z = 0.7071, k = 2) gives m[0] = 0, m[1] = -1 and m[4] = 1.
matrix4 quaternion::matrice(float s, const vector3& v, float k) {
    const float xx = v.x * v.x * k, yy = v.y * v.y * k, zz = v.z * v.z * k;
    const float xy = v.x * v.y * k, xz = v.x * v.z * k, yz = v.y * v.z * k;
    const float wx = s * v.x * k, wy = s * v.y * k, wz = s * v.z * k;
    matrix4 m;
    m[0] = 1 - (yy + zz);
    m[1] = xy - wz;
    m[2] = xz + wy;
    m[3] = 0;
    m[4] = xy + wz;
    m[5] = 1 - (xx + zz);
    m[6] = yz - wx;
    m[7] = 0;
    m[8] = xz - wy;
    m[9] = yz + wx;
    m[10] = 1 - (xx + yy);
    m[11] = m[12] = m[13] = m[14] = 0;
    m[15] = 1;
    return m;
}

matrix4 quaternion::GetMatrix() const {
    const float n = SquaredNorm();
    // A null quaternion gets k = 0, which makes the matrix the identity instead of dividing by
    // zero.
    return matrice(s, v, n > 0 ? 2.0f / n : 0.0f);
}

// The norm must not be zero, since it divides all four numbers.
float quaternion::Normalize() {
    const float n = std::sqrt(SquaredNorm());
    s /= n;
    v.x /= n;
    v.y /= n;
    v.z /= n;
    return n;
}

quaternion operator*(const quaternion& a, const quaternion& b) {
    return quaternion(a.s * b.s - Dot(a.v, b.v), Cross(a.v, b.v) + b.s * a.v + a.s * b.v);
}

matrix4 unitquaternion::GetMatrix() const {
    return matrice(s, v, 2.0f);
}

unitquaternion& unitquaternion::operator*=(const quaternion& q) {
    // The full product is formed first because both s and v of the old value enter each part of
    // it.
    const quaternion p = *this * q;
    s = p.s;
    v = p.v;
    return *this;
}

unitquaternion RotationAxe(float angle, const vector3& axe) {
    // Half the angle goes in, as the matrix doubles it: an angle of pi gives s near 0 and v equal
    // to the unit axis. The axis must not be null.
    return unitquaternion(std::cos(angle / 2), std::sin(angle / 2) * axe.Normalized());
}
