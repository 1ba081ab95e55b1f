#pragma once

#include <cmath>

// A single-precision 3D vector.
struct vector3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;

    constexpr vector3() = default;
    constexpr vector3(float ax, float ay, float az) : x(ax), y(ay), z(az) {}

    vector3 operator+(const vector3& b) const { return {x + b.x, y + b.y, z + b.z}; }
    vector3 operator-(const vector3& b) const { return {x - b.x, y - b.y, z - b.z}; }
    vector3 operator-() const { return {-x, -y, -z}; }
    vector3 operator*(float k) const { return {x * k, y * k, z * k}; }
    friend vector3 operator*(float k, const vector3& v) { return v * k; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    // Divides by the length and returns the former length.
    float Normalize() {
        const float l = Length();
        x /= l;
        y /= l;
        z /= l;
        return l;
    }
    vector3 Normalized() const {
        vector3 v = *this;
        v.Normalize();
        return v;
    }
    // Takes the replacement when every component is below 1e-7 in magnitude.
    void ReplaceIfNull(const vector3& remplacement) {
        if (std::fabs(x) < 1e-7f && std::fabs(y) < 1e-7f && std::fabs(z) < 1e-7f) *this = remplacement;
    }
};

inline constexpr vector3 kVecteurNul{0.0f, 0.0f, 0.0f};
inline constexpr vector3 kVecteurX{1.0f, 0.0f, 0.0f};
inline constexpr vector3 kVecteurY{0.0f, 1.0f, 0.0f};
inline constexpr vector3 kVecteurZ{0.0f, 0.0f, 1.0f};

inline vector3 Cross(const vector3& a, const vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Dot(const vector3& a, const vector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Sixteen floats in the order glMultMatrixf reads them: elements 0-3 are the first column OpenGL sees.
struct matrix4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    void Identity() {
        for (int i = 0; i < 16; ++i)
            m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
    }
    float& operator[](int i) { return m[i]; }
    float operator[](int i) const { return m[i]; }
};

// A quaternion: scalar part s, vector part v.
class quaternion {
public:
    quaternion() = default;
    quaternion(float scalaire, const vector3& vect) : s(scalaire), v(vect) {}
    quaternion(const quaternion&) = default;
    quaternion& operator=(const quaternion&) = default;
    virtual ~quaternion() = default;

    // Rotation matrix with k = 2 / squared norm (0 when the norm is not positive).
    virtual matrix4 GetMatrix() const;
    float SquaredNorm() const { return Dot(v, v) + s * s; }
    // Divides the four numbers by the norm and returns it.
    float Normalize();

    float s = 1.0f;
    vector3 v;

protected:
    static matrix4 matrice(float s, const vector3& v, float k);
};

quaternion operator*(const quaternion& a, const quaternion& b);

// A quaternion of unit norm: a rotation.
class unitquaternion : public quaternion {
public:
    unitquaternion() = default;
    unitquaternion(float scalaire, const vector3& vect) : quaternion(scalaire, vect) {}
    explicit unitquaternion(const quaternion& q) : quaternion(q) {}

    // The matrix with k = 2 whatever the norm.
    matrix4 GetMatrix() const override;
    // this := this ⊗ q.
    unitquaternion& operator*=(const quaternion& q);
};

// A rotation of angle (radians) about an axis, normalised.
unitquaternion RotationAxe(float angle, const vector3& axe);
