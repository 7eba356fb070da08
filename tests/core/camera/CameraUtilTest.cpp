/*
 * Checks camera helpers against numbers that can be worked out by hand: visibility tests, frustum
 * size, projection of part of the view, rendering to a texture and conversion of lengths to
 * pixels. MakeCamera sets a screen of 200 by 100 before it creates the camera, so the aspect ratio
 * is 2 wherever a camera is used. Several tests place their points through the camera's own
 * viewport conversion. The length test needs no camera and depends only on the screen density it
 * sets.
 */
#include <gtest/gtest.h>

#include "core/camera/CameraUtil.h"
#include "engine/app/Screen.h"
#include "tests/engine/math/MathExpect.h"
#include "tests/support/EngineTest.h"

namespace skarvel {
namespace {
namespace camera_util_test {

// In a namespace of this file's own: the unity build shares a translation unit between sources.
using namespace engine;

class CameraUtilTest : public engine::testing::EngineTest {
protected:
    Ref<Camera> MakeCamera() {
        Screen::SetResolution(200, 100, true);
        return Make("camera")->AddComponent<Camera>();
    }
};

TEST_F(CameraUtilTest, InViewTestsTheViewportWithAMarginButNotDepth) {
    auto camera = MakeCamera();
    // Lets the cases be written as fractions of the viewport plus a distance from the camera.
    auto at = [&](float x, float y, float z) { return camera->ViewportToWorldPoint({x, y, z}); };
    // A point at 0.05 is on screen but inside the margin of 0.1, so it does not count as in view.
    EXPECT_FALSE(CameraUtil::IsInView(camera, at(0.05f, 0.5f, 10), 0.1f));
    EXPECT_TRUE(CameraUtil::IsInView(camera, at(0.5f, 0.5f, 10), 0.1f));
    EXPECT_TRUE(CameraUtil::IsInView(camera, Vector3(0, 0, -10), 0.1f)) << "behind the camera passes";
    EXPECT_TRUE(CameraUtil::IsBoundsInView(camera, Bounds({0, 0, 10}, {1, 1, 1}), 0.1f));
    // At distance 10 a 60 degree view is about 11.5 high and 23 wide, so bounds 30 wide stick out
    // on both sides.
    EXPECT_FALSE(CameraUtil::IsBoundsInView(camera, Bounds({0, 0, 10}, {30, 1, 1}), 0.1f));
    // A missing camera raises an error instead of counting as not in view.
    EXPECT_THROW(CameraUtil::IsInView(Ref<Camera>(), Vector3(), 0), NullReferenceError);
}

TEST_F(CameraUtilTest, FrustumSizeFollowsTheFieldOfViewOrTheOrthographicSize) {
    auto camera = MakeCamera();
    camera->set_fieldOfView(90);
    // At 90 degrees and distance 1 the height is 2 * tan(45) = 2, and the aspect ratio of 2 makes
    // the width 4.
    const Vector2 size = CameraUtil::GetFrustumSize(camera, 1);
    EXPECT_NEAR(size.x, 4, 1e-5f);
    EXPECT_NEAR(size.y, 2, 1e-5f);
    camera->set_orthographic(true);
    camera->set_orthographicSize(3);
    // The orthographic size is half the height, so 3 gives 6 high and 12 wide, and the distance of
    // 100 has no influence.
    EXPECT_EQ(CameraUtil::GetFrustumSize(camera, 100), Vector2(12, 6));
}

TEST_F(CameraUtilTest, ViewportProjectionOfTheWholeViewIsTheNormalOneAndAQuarterShowsThatQuarter) {
    auto camera = MakeCamera();
    CameraUtil::SetViewportProjection(camera, Rect(0, 0, 1, 1));
    const Matrix4x4 normal = Matrix4x4::Perspective(60, 2, 0.3f, 1000);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(camera->projectionMatrix()[i], normal[i], 1e-4f) << i;
    // The centre of the upper-right quarter of the normal view comes to the middle of the viewport.
    CameraUtil::SetViewportProjection(camera, Rect(0.5f, 0.5f, 0.5f, 0.5f));
    const Vector3 point = [&] {
        // The point must be measured with the normal projection, so the quarter view set above is
        // removed first and set again afterwards. The upper-right quarter runs from 0.5 to 1, with
        // its centre at 0.75.
        camera->ResetProjectionMatrix();
        return camera->ViewportToWorldPoint({0.75f, 0.75f, 10});
    }();
    CameraUtil::SetViewportProjection(camera, Rect(0.5f, 0.5f, 0.5f, 0.5f));
    mathtest::ExpectNear(camera->WorldToViewportPoint(point), Vector3(0.5f, 0.5f, 10), 1e-4f);
}

TEST_F(CameraUtilTest, RenderToTextureRestoresTheCameraAndTheActiveTarget) {
    auto camera = MakeCamera();
    camera->set_clearFlags(CameraClearFlags::SolidColor);
    // With nothing else to draw, a solid blue background makes every pixel's colour known in
    // advance.
    camera->set_backgroundColor(Color::blue());
    auto ownTarget = RenderTexture::Create(50, 50, 0);
    auto active = RenderTexture::Create(8, 8, 0);
    camera->set_targetTexture(ownTarget);
    // The camera's target and the active one are different textures, so mixing them up when
    // restoring would show.
    RenderTexture::set_active(active);
    const float aspectBefore = camera->aspect();
    auto texture = CameraUtil::RenderToTexture(camera, 32, 16, true, 2);
    EXPECT_EQ(texture->width(), 32);
    EXPECT_EQ(texture->format(), TextureFormat::ARGB32);
    EXPECT_EQ(CameraUtil::RenderToTexture(camera, 4, 4, false, 1)->format(), TextureFormat::RGB24);
    // The far corner pixel shows that the picture fills the texture up to its last column and row.
    EXPECT_EQ(texture->GetPixel(31, 15), Color::blue());
    EXPECT_TRUE(camera->targetTexture() == ownTarget);
    EXPECT_FLOAT_EQ(camera->aspect(), aspectBefore);
    EXPECT_TRUE(RenderTexture::active() == active);
}

TEST_F(CameraUtilTest, LengthsUseTheScreenDensityOrTheFallback) {
    Screen::set_dpi(0);  // a device that reports no density
    // With no density reported the fallback of 160 applies: 2 * 160 = 320. Once the screen reports
    // 300, the fallback is ignored and the result is 600.
    EXPECT_FLOAT_EQ(CameraUtil::InchesToPixels(2, 160), 320);
    EXPECT_FLOAT_EQ(CameraUtil::MillimetresToPixels(10, 100), 10 * 0.0393701f * 100);
    Screen::set_dpi(300);
    EXPECT_FLOAT_EQ(CameraUtil::InchesToPixels(2, 160), 600);
    EXPECT_FLOAT_EQ(CameraUtil::MillimetresToPixels(10, 100), 10 * 0.0393701f * 300);
}

} // namespace camera_util_test
} // namespace
} // namespace skarvel
