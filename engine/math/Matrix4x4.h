#pragma once
// A 4x4 transformation matrix, stored column by column like the engine's (m<row><column>),
// acting on column vectors.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Matrix4x4 {
    /// Elements m<row><column>, declared column by column as the engine lays them out.
    float m00 = 0.0f, m10 = 0.0f, m20 = 0.0f, m30 = 0.0f;
    float m01 = 0.0f, m11 = 0.0f, m21 = 0.0f, m31 = 0.0f;
    float m02 = 0.0f, m12 = 0.0f, m22 = 0.0f, m32 = 0.0f;
    float m03 = 0.0f, m13 = 0.0f, m23 = 0.0f, m33 = 0.0f;

    constexpr Matrix4x4() = default;
    /// A matrix from its four columns.
    constexpr Matrix4x4(const Vector4& column0, const Vector4& column1, const Vector4& column2, const Vector4& column3)
        : m00(column0.x), m10(column0.y), m20(column0.z), m30(column0.w), m01(column1.x), m11(column1.y),
          m21(column1.z), m31(column1.w), m02(column2.x), m12(column2.y), m22(column2.z), m32(column2.w),
          m03(column3.x), m13(column3.y), m23(column3.z), m33(column3.w) {}

    /// Element by row and column (0 to 3); throws IndexOutOfRangeError otherwise.
    float& operator()(int row, int column);
    /// Element by row and column (0 to 3); throws IndexOutOfRangeError otherwise.
    float operator()(int row, int column) const;
    /// Element by storage index row + 4 * column (0 to 15); throws IndexOutOfRangeError otherwise.
    float& operator[](int index);
    /// Element by storage index row + 4 * column (0 to 15); throws IndexOutOfRangeError otherwise.
    float operator[](int index) const;

    /// All zeros.
    static constexpr Matrix4x4 zero() { return {}; }
    /// The identity.
    static constexpr Matrix4x4 identity() {
        return {{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};
    }

    /// Determinant.
    float determinant() const { return Determinant(*this); }
    /// The inverse (all zeros when the matrix is singular).
    Matrix4x4 inverse() const { return Inverse(*this); }
    /// Rows and columns swapped.
    Matrix4x4 transpose() const { return Transpose(*this); }
    /// True when within 1e-5 of the identity in every element.
    bool isIdentity() const;
    /// The rotation of the upper 3x3 part (scale removed).
    Quaternion rotation() const;

    /// A column (0 to 3).
    Vector4 GetColumn(int index) const;
    /// A row (0 to 3).
    Vector4 GetRow(int index) const;
    /// Replaces a column (0 to 3).
    void SetColumn(int index, const Vector4& column);
    /// Replaces a row (0 to 3).
    void SetRow(int index, const Vector4& row);

    /// point transformed, with the perspective divide.
    Vector3 MultiplyPoint(const Vector3& point) const;
    /// point transformed by an affine matrix (no divide).
    Vector3 MultiplyPoint3x4(const Vector3& point) const;
    /// A direction transformed by the upper 3x3 part (no translation).
    Vector3 MultiplyVector(const Vector3& vector) const;
    /// Makes this the TRS matrix.
    void SetTRS(const Vector3& pos, const Quaternion& q, const Vector3& s) { *this = TRS(pos, q, s); }

    /// Translation, rotation and scale: scale first, then rotate, then translate.
    static Matrix4x4 TRS(const Vector3& pos, const Quaternion& q, const Vector3& s);
    /// A scaling matrix.
    static Matrix4x4 Scale(const Vector3& vector);
    /// A translation matrix.
    static Matrix4x4 Translate(const Vector3& vector);
    /// A rotation matrix.
    static Matrix4x4 Rotate(const Quaternion& q);
    /// Orthographic projection into the [-1, 1] cube (camera looking down -Z).
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    /// Perspective projection with a vertical field of view in degrees.
    static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);
    /// The placement at from whose Z axis looks at to, with Y as close to up as it can be.
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up);
    /// Determinant of m.
    static float Determinant(const Matrix4x4& m);
    /// Inverse of m (all zeros when m is singular).
    static Matrix4x4 Inverse(const Matrix4x4& m);
    /// m with rows and columns swapped.
    static Matrix4x4 Transpose(const Matrix4x4& m);

    /// Four rows, each "m0\tm1\tm2\tm3\n" with five decimals.
    std::string ToString() const;
    /// Each element in a numeric format such as "F2".
    std::string ToString(std::string_view format) const;
    /// Hash of the elements.
    int32_t GetHashCode() const;
    /// Exact element equality (NaN equals NaN), as Equals compares.
    bool Equals(const Matrix4x4& other) const;

    /// The transformation rhs followed by lhs.
    friend Matrix4x4 operator*(const Matrix4x4& lhs, const Matrix4x4& rhs);
    /// vector transformed.
    friend Vector4 operator*(const Matrix4x4& lhs, const Vector4& vector);
    /// Approximate equality of every column, as for Vector4.
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);
};

// Inline: transforms and bounds place points with it on every frame's paths.
inline Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& point) const {
    return {m00 * point.x + m01 * point.y + m02 * point.z + m03, m10 * point.x + m11 * point.y + m12 * point.z + m13,
            m20 * point.x + m21 * point.y + m22 * point.z + m23};
}

} // namespace engine
