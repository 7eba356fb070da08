/*
 * Checks 4x4 matrices: composing and applying transforms, inversion, projections, look-at, element
 * access and text. Vectors are columns, so in a product the rightmost matrix acts first, and
 * storage runs down the columns. Transformed points are compared through the tolerant helper,
 * while plain element reads are compared exactly.
 */
#include <gtest/gtest.h>

#include "MathExpect.h"
#include "engine/math/Matrix4x4.h"
#include "engine/lang/Exceptions.h"

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using engine::Vector4;
using mathtest::ExpectNear;

namespace {

TEST(Matrix4x4, TRSScalesThenRotatesThenTranslates) {
    const Quaternion q = Quaternion::Euler(30.0f, -60.0f, 45.0f);
    // Uneven scale with a negative axis makes a wrong order of scale and rotation visible; a
    // uniform scale would hide it.
    const Vector3 position(1.0f, 2.0f, 3.0f), scale(2.0f, 0.5f, -1.0f);
    const Matrix4x4 m = Matrix4x4::TRS(position, q, scale);
    for (const Vector3& p : {Vector3(1.0f, 0.0f, 0.0f), Vector3(-2.0f, 4.0f, 0.5f), Vector3::zero()}) {
        ExpectNear(m.MultiplyPoint3x4(p), q * Vector3::Scale(p, scale) + position);
        ExpectNear(m.MultiplyPoint(p), q * Vector3::Scale(p, scale) + position);
        // Directions take scale and rotation but not the translation.
        ExpectNear(m.MultiplyVector(p), q * Vector3::Scale(p, scale));
    }
    EXPECT_TRUE(m == Matrix4x4::Translate(position) * Matrix4x4::Rotate(q) * Matrix4x4::Scale(scale));
    ExpectNear(Vector3(m.GetColumn(3)), position);
    EXPECT_EQ(m.GetRow(3).w, 1.0f);
    // The scale of 3 has to be taken out of the axes before the rotation can be read from them.
    mathtest::ExpectSameRotation(Matrix4x4::TRS(position, q, Vector3(3.0f, 3.0f, 3.0f)).rotation(), q);
}

TEST(Matrix4x4, InverseAndDeterminant) {
    const Matrix4x4 m = Matrix4x4::TRS({5.0f, -1.0f, 2.0f}, Quaternion::Euler(10.0f, 20.0f, 30.0f), {2.0f, 3.0f, 4.0f});
    // Rotation and translation leave volume unchanged, so the determinant is 2 * 3 * 4 = 24.
    EXPECT_NEAR(m.determinant(), 24.0f, 1e-4f);
    EXPECT_TRUE((m * m.inverse()).isIdentity());
    EXPECT_TRUE((m.inverse() * m).isIdentity());
    const Vector3 p(0.3f, 7.0f, -2.0f);
    ExpectNear(m.inverse().MultiplyPoint(m.MultiplyPoint(p)), p, 1e-4f);
    // A scale of 0 on one axis can't be inverted; the answer is the zero matrix, not an exception,
    // so callers must test for it.
    EXPECT_TRUE(Matrix4x4::Scale({1.0f, 0.0f, 1.0f}).inverse() == Matrix4x4::zero());
    EXPECT_EQ(Matrix4x4::identity().determinant(), 1.0f);
    const Matrix4x4 t = m.transpose();
    EXPECT_EQ(t.m01, m.m10);
    EXPECT_EQ(t.m32, m.m23);
    EXPECT_FALSE(m.isIdentity());
}

TEST(Matrix4x4, ProjectionsMapTheirVolumeOntoTheUnitCube) {
    const Matrix4x4 ortho = Matrix4x4::Ortho(-2.0f, 2.0f, -1.0f, 1.0f, 0.1f, 10.0f);
    // The view looks down -Z: the near plane, z = -0.1, maps to -1 and the far plane, z = -10, to
    // 1.
    ExpectNear(ortho.MultiplyPoint({2.0f, 1.0f, -0.1f}), {1.0f, 1.0f, -1.0f});
    ExpectNear(ortho.MultiplyPoint({-2.0f, -1.0f, -10.0f}), {-1.0f, -1.0f, 1.0f});
    // 90 degrees vertical: at depth d the frustum spans +-d vertically and +-2d across at aspect 2.
    const Matrix4x4 perspective = Matrix4x4::Perspective(90.0f, 2.0f, 1.0f, 100.0f);
    // At depth 5, x = 10 / (5 * 2) = 1 and y = 5 / 5 = 1. Depth is (101 * 5 - 200) / 99 / 5 =
    // 0.616162, not linear between the planes.
    ExpectNear(perspective.MultiplyPoint({10.0f, 5.0f, -5.0f}), {1.0f, 1.0f, 0.616162f});
    EXPECT_NEAR(perspective.MultiplyPoint({0.0f, 0.0f, -1.0f}).z, -1.0f, 1e-5f);
    EXPECT_NEAR(perspective.MultiplyPoint({0.0f, 0.0f, -100.0f}).z, 1.0f, 1e-5f);
    const Vector4 clip = perspective * Vector4(0.0f, 0.0f, -4.0f, 1.0f);
    // w holds the distance in front of the viewer, -z, by which MultiplyPoint divides.
    EXPECT_EQ(clip.w, 4.0f);
}

TEST(Matrix4x4, LookAtPlacesAnObjectFacingItsTarget) {
    const Matrix4x4 m = Matrix4x4::LookAt({0.0f, 0.0f, 5.0f}, {10.0f, 0.0f, 5.0f}, Vector3::up());
    // Local +Z points at the target, here along world +X, so 2 units forward from (0, 0, 5) is (2,
    // 0, 5).
    ExpectNear(m.MultiplyPoint({0.0f, 0.0f, 2.0f}), {2.0f, 0.0f, 5.0f});
    ExpectNear(m.MultiplyVector(Vector3::up()), Vector3::up());
}

TEST(Matrix4x4, IndexingRowsColumnsAndText) {
    Matrix4x4 m = Matrix4x4::identity();
    m(1, 3) = 7.0f;
    EXPECT_EQ(m.m13, 7.0f);
    // Row 1, column 3 gives 1 + 4 * 3 = 13.
    EXPECT_EQ(m[13], 7.0f); // row + 4 * column
    m.SetRow(2, {1.0f, 2.0f, 3.0f, 4.0f});
    EXPECT_EQ(m.m23, 4.0f);
    m.SetColumn(0, {9.0f, 8.0f, 7.0f, 6.0f});
    // The column written last replaces the first element of row 2, which was 1.
    EXPECT_EQ(m.GetRow(2).x, 7.0f);
    EXPECT_THROW((void)m[16], engine::IndexOutOfRangeError);
    EXPECT_THROW((void)m(5, 0), engine::IndexOutOfRangeError);
    EXPECT_THROW((void)m.GetRow(4), engine::IndexOutOfRangeError);
    EXPECT_THROW(m.SetColumn(-1, {}), engine::IndexOutOfRangeError);
    // Columns are split by tabs, and the last row ends in a newline too.
    EXPECT_EQ(Matrix4x4::Translate({1.5f, 0.0f, -2.0f}).ToString(),
              "1.00000\t0.00000\t0.00000\t1.50000\n"
              "0.00000\t1.00000\t0.00000\t0.00000\n"
              "0.00000\t0.00000\t1.00000\t-2.00000\n"
              "0.00000\t0.00000\t0.00000\t1.00000\n");
}

} // namespace
