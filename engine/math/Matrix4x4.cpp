/*
 * Builds, combines, inverts and applies 4x4 transforms on column vectors, so in a product the
 * right-hand matrix acts first. Element access by index goes through a bounds check and a table of
 * members, while the arithmetic names the members directly. TRS and LookAt start from Rotate and
 * fill in the remaining columns. Determinant and Inverse share one set of 2x2 minors. The
 * approximate == and the exact Equals are separate comparisons.
 */
#include "engine/math/Matrix4x4.h"

#include "engine/math/MathDetail.h"
#include "engine/math/MathText.h"
#include "engine/math/Mathf.h"
#include "engine/lang/Exceptions.h"

namespace engine {

namespace {

// Elements in storage order, row + 4 * column.
constexpr float Matrix4x4::* kCells[16] = {
    &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30, &Matrix4x4::m01, &Matrix4x4::m11,
    &Matrix4x4::m21, &Matrix4x4::m31, &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
    &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33};

// Serves both kinds of index: count is 16 for a storage index and 4 for a row or column.
void CheckIndex(int index, int count) {
    if (index < 0 || index >= count) throw IndexOutOfRangeError("Invalid matrix index!");
}

} // namespace

float& Matrix4x4::operator[](int index) {
    CheckIndex(index, 16);
    // Selecting through member pointers avoids treating sixteen separate floats as an array. Index
    // 6 is m21: row 2 + 4 * column 1.
    return this->*kCells[index];
}

// Casting away const only reuses the checked lookup; the element is read and returned by value, so
// nothing is modified.
float Matrix4x4::operator[](int index) const { return const_cast<Matrix4x4&>(*this)[index]; }

float& Matrix4x4::operator()(int row, int column) {
    // Each checked on its own, so that (5, 0) cannot alias (1, 1).
    CheckIndex(row, 4);
    CheckIndex(column, 4);
    // Storage runs down the columns, so row 2, column 1 is index 6.
    return (*this)[row + column * 4];
}

float Matrix4x4::operator()(int row, int column) const { return const_cast<Matrix4x4&>(*this)(row, column); }

// The comparison is written as a negated <= so that a NaN element makes the answer false.
bool Matrix4x4::isIdentity() const {
    const Matrix4x4 one = identity();
    for (int i = 0; i < 16; ++i)
        if (!(Mathf::Abs((*this)[i] - one[i]) <= 1e-5f)) return false;
    return true;
}

// Columns 2 and 1 are where the matrix sends the Z and Y axes, used here as forward and up. Column
// 0 is not read, so a mirrored X axis does not show in the result.
Quaternion Matrix4x4::rotation() const {
    return Quaternion::LookRotation(Vector3(GetColumn(2)), Vector3(GetColumn(1)));
}

Vector4 Matrix4x4::GetColumn(int index) const {
    CheckIndex(index, 4);
    return {(*this)(0, index), (*this)(1, index), (*this)(2, index), (*this)(3, index)};
}

Vector4 Matrix4x4::GetRow(int index) const {
    CheckIndex(index, 4);
    return {(*this)(index, 0), (*this)(index, 1), (*this)(index, 2), (*this)(index, 3)};
}

void Matrix4x4::SetColumn(int index, const Vector4& column) {
    CheckIndex(index, 4);
    for (int row = 0; row < 4; ++row) (*this)(row, index) = column[row];
}

void Matrix4x4::SetRow(int index, const Vector4& row) {
    CheckIndex(index, 4);
    for (int column = 0; column < 4; ++column) (*this)(index, column) = row[column];
}

// Divides by the bottom row's result. For an affine matrix that row is 0, 0, 0, 1 and the divide
// changes nothing, so MultiplyPoint3x4 is the cheaper call. The sum must not be zero, as it is for
// z = 0 under a Perspective matrix.
Vector3 Matrix4x4::MultiplyPoint(const Vector3& point) const {
    const Vector3 p = MultiplyPoint3x4(point);
    const float w = 1.0f / (m30 * point.x + m31 * point.y + m32 * point.z + m33);
    return p * w;
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& vector) const {
    return {m00 * vector.x + m01 * vector.y + m02 * vector.z, m10 * vector.x + m11 * vector.y + m12 * vector.z,
            m20 * vector.x + m21 * vector.y + m22 * vector.z};
}

// Multiplying the columns of the rotation, not its rows, is what applies the scale before the
// rotation. Translation goes straight into the last column and is therefore neither scaled nor
// rotated. The bottom row stays as Rotate left it.
Matrix4x4 Matrix4x4::TRS(const Vector3& pos, const Quaternion& q, const Vector3& s) {
    Matrix4x4 m = Rotate(q);
    m.m00 *= s.x, m.m10 *= s.x, m.m20 *= s.x;
    m.m01 *= s.y, m.m11 *= s.y, m.m21 *= s.y;
    m.m02 *= s.z, m.m12 *= s.z, m.m22 *= s.z;
    m.m03 = pos.x, m.m13 = pos.y, m.m23 = pos.z;
    return m;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& vector) {
    Matrix4x4 m;
    // The matrix starts as all zeros, so m33 has to be set too or points would lose their w.
    m.m00 = vector.x, m.m11 = vector.y, m.m22 = vector.z, m.m33 = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& vector) {
    Matrix4x4 m = identity();
    m.m03 = vector.x, m.m13 = vector.y, m.m23 = vector.z;
    return m;
}

// Expects a unit quaternion; another length distorts the axes. The factor 2 of the usual formula
// is folded into x2, y2 and z2. For 90 degrees about Z, z and w are about 0.7071, so zz and wz are
// 1 and the X axis lands on Y. An all-zero quaternion gives the identity.
Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
    const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Matrix4x4 m;
    m.m00 = 1.0f - (yy + zz), m.m10 = xy + wz, m.m20 = xz - wy;
    m.m01 = xy - wz, m.m11 = 1.0f - (xx + zz), m.m21 = yz + wx;
    m.m02 = xz + wy, m.m12 = yz - wx, m.m22 = 1.0f - (xx + yy);
    m.m33 = 1.0f;
    return m;
}

// Each axis is scaled to a width of 2 and shifted to be centred on zero: with left 0 and right 10,
// x = 10 maps to 0.2 * 10 - 1 = 1. The negative m22 sends z = -zNear to -1 and z = -zFar to 1. The
// two bounds of an axis must differ.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 m = identity();
    m.m00 = 2.0f / (right - left);
    m.m11 = 2.0f / (top - bottom);
    m.m22 = -2.0f / (zFar - zNear);
    m.m03 = -(right + left) / (right - left);
    m.m13 = -(top + bottom) / (top - bottom);
    m.m23 = -(zFar + zNear) / (zFar - zNear);
    return m;
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
    // Half the angle, in radians, spans from the view axis to the top edge. A field of view of 90
    // degrees gives a cotangent of 1.
    const float cotangent = 1.0f / Mathf::Tan(fov * Mathf::Deg2Rad * 0.5f);
    const float depth = zNear - zFar;
    Matrix4x4 m;
    m.m00 = cotangent / aspect;
    m.m11 = cotangent;
    m.m22 = (zFar + zNear) / depth;
    m.m23 = 2.0f * zFar * zNear / depth;
    // Puts -z into w, so that the later divide shrinks distant points. With m33 left at zero, z =
    // -zNear ends at -1 and z = -zFar at 1.
    m.m32 = -1.0f;
    return m;
}

// The result takes local space to world space, with the local origin landing on from. A
// world-to-local matrix is its inverse.
Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    Matrix4x4 m = Rotate(Quaternion::LookRotation(to - from, up));
    m.m03 = from.x, m.m13 = from.y, m.m23 = from.z;
    return m;
}

namespace {

// The 2x2 minors of rows 0-1 and 2-3 that both the determinant and the inverse expand on.
struct Minors {
    // The s values come from rows 0 and 1, the c values from rows 2 and 3. The numbers 0 to 5
    // stand for the column pairs 01, 02, 03, 12, 13 and 23 in both sets.
    float s0, s1, s2, s3, s4, s5, c0, c1, c2, c3, c4, c5;

    explicit Minors(const Matrix4x4& a)
        : s0(a.m00 * a.m11 - a.m10 * a.m01), s1(a.m00 * a.m12 - a.m10 * a.m02), s2(a.m00 * a.m13 - a.m10 * a.m03),
          s3(a.m01 * a.m12 - a.m11 * a.m02), s4(a.m01 * a.m13 - a.m11 * a.m03), s5(a.m02 * a.m13 - a.m12 * a.m03),
          c0(a.m20 * a.m31 - a.m30 * a.m21), c1(a.m20 * a.m32 - a.m30 * a.m22), c2(a.m20 * a.m33 - a.m30 * a.m23),
          c3(a.m21 * a.m32 - a.m31 * a.m22), c4(a.m21 * a.m33 - a.m31 * a.m23), c5(a.m22 * a.m33 - a.m32 * a.m23) {}

    // Each term pairs a minor with the one on the two remaining columns, so the indices add up to
    // 5. For Scale(2, 3, 4), s0 is 6 and c5 is 4, giving 24.
    float Determinant() const { return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0; }
};

} // namespace

float Matrix4x4::Determinant(const Matrix4x4& m) { return Minors(m).Determinant(); }

Matrix4x4 Matrix4x4::Inverse(const Matrix4x4& a) {
    const Minors n(a);
    const float det = n.Determinant();
    // Only an exact zero counts as singular; a tiny determinant is still inverted. An overflowed
    // or NaN determinant also ends here and does not spread through the result.
    if (det == 0.0f || !std::isfinite(det)) return zero();
    const float k = 1.0f / det;
    Matrix4x4 b;
    // The cells from here on are the transposed cofactors over the determinant. The first two
    // columns use the c minors and the last two the s minors. For Scale(2, 3, 4), m00 is 3 * 4 /
    // 24 = 0.5.
    b.m00 = (a.m11 * n.c5 - a.m12 * n.c4 + a.m13 * n.c3) * k;
    b.m01 = (-a.m01 * n.c5 + a.m02 * n.c4 - a.m03 * n.c3) * k;
    b.m02 = (a.m31 * n.s5 - a.m32 * n.s4 + a.m33 * n.s3) * k;
    b.m03 = (-a.m21 * n.s5 + a.m22 * n.s4 - a.m23 * n.s3) * k;
    b.m10 = (-a.m10 * n.c5 + a.m12 * n.c2 - a.m13 * n.c1) * k;
    b.m11 = (a.m00 * n.c5 - a.m02 * n.c2 + a.m03 * n.c1) * k;
    b.m12 = (-a.m30 * n.s5 + a.m32 * n.s2 - a.m33 * n.s1) * k;
    b.m13 = (a.m20 * n.s5 - a.m22 * n.s2 + a.m23 * n.s1) * k;
    b.m20 = (a.m10 * n.c4 - a.m11 * n.c2 + a.m13 * n.c0) * k;
    b.m21 = (-a.m00 * n.c4 + a.m01 * n.c2 - a.m03 * n.c0) * k;
    b.m22 = (a.m30 * n.s4 - a.m31 * n.s2 + a.m33 * n.s0) * k;
    b.m23 = (-a.m20 * n.s4 + a.m21 * n.s2 - a.m23 * n.s0) * k;
    b.m30 = (-a.m10 * n.c3 + a.m11 * n.c1 - a.m12 * n.c0) * k;
    b.m31 = (a.m00 * n.c3 - a.m01 * n.c1 + a.m02 * n.c0) * k;
    b.m32 = (-a.m30 * n.s3 + a.m31 * n.s1 - a.m32 * n.s0) * k;
    b.m33 = (a.m20 * n.s3 - a.m21 * n.s1 + a.m22 * n.s0) * k;
    return b;
}

Matrix4x4 Matrix4x4::Transpose(const Matrix4x4& m) {
    // The constructor takes columns, so handing it the rows does the swap.
    return {m.GetRow(0), m.GetRow(1), m.GetRow(2), m.GetRow(3)};
}

Matrix4x4 operator*(const Matrix4x4& lhs, const Matrix4x4& rhs) {
    // Written out: every transform's world pose goes through here, and the checked
    // element access would cost more than the arithmetic.
    Matrix4x4 r;
// Token pasting turns the digits i and j into member names, so both must be literal digits. Each
// cell is row i of lhs times column j of rhs.
#define ENGINE_MATRIX_CELL(i, j) \
    r.m##i##j = lhs.m##i##0 * rhs.m0##j + lhs.m##i##1 * rhs.m1##j + lhs.m##i##2 * rhs.m2##j + lhs.m##i##3 * rhs.m3##j
    ENGINE_MATRIX_CELL(0, 0); ENGINE_MATRIX_CELL(0, 1); ENGINE_MATRIX_CELL(0, 2); ENGINE_MATRIX_CELL(0, 3);
    ENGINE_MATRIX_CELL(1, 0); ENGINE_MATRIX_CELL(1, 1); ENGINE_MATRIX_CELL(1, 2); ENGINE_MATRIX_CELL(1, 3);
    ENGINE_MATRIX_CELL(2, 0); ENGINE_MATRIX_CELL(2, 1); ENGINE_MATRIX_CELL(2, 2); ENGINE_MATRIX_CELL(2, 3);
    ENGINE_MATRIX_CELL(3, 0); ENGINE_MATRIX_CELL(3, 1); ENGINE_MATRIX_CELL(3, 2); ENGINE_MATRIX_CELL(3, 3);
#undef ENGINE_MATRIX_CELL
    return r;
}

// The translation column is weighted by w: 1 moves a point, 0 leaves a direction unmoved. The
// resulting w is returned without a divide.
Vector4 operator*(const Matrix4x4& lhs, const Vector4& vector) {
    return {lhs.m00 * vector.x + lhs.m01 * vector.y + lhs.m02 * vector.z + lhs.m03 * vector.w,
            lhs.m10 * vector.x + lhs.m11 * vector.y + lhs.m12 * vector.z + lhs.m13 * vector.w,
            lhs.m20 * vector.x + lhs.m21 * vector.y + lhs.m22 * vector.z + lhs.m23 * vector.w,
            lhs.m30 * vector.x + lhs.m31 * vector.y + lhs.m32 * vector.z + lhs.m33 * vector.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int column = 0; column < 4; ++column)
        if (!(a.GetColumn(column) == b.GetColumn(column))) return false;
    return true;
}

std::string Matrix4x4::ToString() const { return ToString("F5"); }

// Walks row by row, across the storage order, so that the text reads like a written matrix. The
// last row ends in a newline as well.
std::string Matrix4x4::ToString(std::string_view format) const {
    std::string text;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            text += detail::FloatText((*this)(row, column), format) + (column < 3 ? "\t" : "\n");
    return text;
}

// The differing shifts make a column's position count. Without them, equal columns would cancel in
// the XOR and swapping two columns would not change the hash.
int32_t Matrix4x4::GetHashCode() const {
    return GetColumn(0).GetHashCode() ^ detail::HashShiftLeft(GetColumn(1).GetHashCode(), 2) ^
           (GetColumn(2).GetHashCode() >> 2) ^ (GetColumn(3).GetHashCode() >> 1);
}

bool Matrix4x4::Equals(const Matrix4x4& other) const {
    for (int i = 0; i < 16; ++i)
        if (!detail::FloatEquals((*this)[i], other[i])) return false;
    return true;
}

} // namespace engine
