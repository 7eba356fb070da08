/*
 * Renders small scenes into a texture and compares pixels with positions worked out by hand. The
 * fixture's SetUp links one orthographic camera to a 100 x 100 target, and Cube places coloured
 * boxes before that. Tests then either call Render and read the target directly, or go through
 * RenderToPng, which also covers reading back and PNG encoding. The target keeps its contents
 * between renders, so what an earlier render left behind matters wherever the camera does not
 * clear.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/math/Color32.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveType.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Transform.h"
#include "tests/support/EngineTest.h"
#include "tests/support/PngImage.h"

namespace engine::testing {
namespace {

// A 100 x 100 target seen by an orthographic camera 10 units high at the origin: 10 pixels per
// unit, world (0, 0) at pixel (50, 50).
class RasterizerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        target = RenderTexture::Create(100, 100, 24);
        camera = Make("camera")->AddComponent<Camera>();
        // The camera looks along +z from here, so a smaller z is nearer and an object at z 0 is 10
        // units away.
        camera->transform()->set_position({0, 0, -10});
        camera->set_orthographic(true);
        // This is half the view's height: 10 units over 100 pixels.
        camera->set_orthographicSize(5);
        camera->set_clearFlags(CameraClearFlags::SolidColor);
        camera->set_backgroundColor(Color::white());
        camera->set_targetTexture(target);
    }

    Ref<GameObject> Cube(const Color& colour, const Vector3& position, const Vector3& scale) {
        auto cube = GameObject::CreatePrimitive(PrimitiveType::Cube);
        cube->transform()->set_position(position);
        cube->transform()->set_localScale(scale);
        // Relies on each primitive having a material of its own. If cubes shared one, the last
        // colour set would show on both cubes of a two-colour scene.
        cube->GetComponent<MeshRenderer>()->sharedMaterial()->set_color(colour);
        return cube;
    }

    // Renders, reads the target into a texture and decodes that texture's PNG file.
    PngImage RenderToPng() {
        camera->Render();
        auto texture = Texture2D::Create(target->width(), target->height());
        // ReadPixels takes its pixels from the active render texture, so the target must be active
        // before the call. It is released afterwards so that later code does not read from it by
        // accident.
        RenderTexture::set_active(target);
        texture->ReadPixels(Rect(0, 0, static_cast<float>(target->width()), static_cast<float>(target->height())), 0,
                            0);
        RenderTexture::set_active({});
        auto decoded = PngImage::Decode(texture->EncodeToPNG());
        // An ASSERT cannot be used in a function that returns a value, so a failed decode is
        // reported here and a default image is returned.
        EXPECT_TRUE(decoded.has_value());
        return decoded.value_or(PngImage{});
    }

    // Every pixel at least one pixel inside [x0, x1) x [y0, y1) has inside, every one at least one pixel
    // outside has outside.
    static void ExpectRectangle(const PngImage& image, int x0, int y0, int x1, int y1, Color32 inside, Color32 outside) {
        // Mismatches are counted and reported once, instead of one failure per pixel.
        int wrong = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                // The band around each edge is left unchecked, which allows for rounding. For x0 =
                // 50 and x1 = 70, columns 51 to 68 must be inside and those up to 48 or from 71
                // outside; 49, 50, 69 and 70 may be either.
                const bool in = x >= x0 + 1 && x < x1 - 1 && y >= y0 + 1 && y < y1 - 1;
                const bool out = x < x0 - 1 || x >= x1 + 1 || y < y0 - 1 || y >= y1 + 1;
                if ((in && image.At(x, y) != inside) || (out && image.At(x, y) != outside)) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0);
    }

    static constexpr Color32 kRed{255, 0, 0, 255};
    static constexpr Color32 kBlue{0, 0, 255, 255};
    static constexpr Color32 kWhite{255, 255, 255, 255};

    Ref<RenderTexture> target;
    Ref<Camera> camera;
};

TEST_F(RasterizerTest, ARedCubeCoversItsPixelRectangleAndTheRestHasTheClearColour) {
    // x runs from 0 to 2, which is pixels 50 to 70, and y from -2.5 to 0.5, which is 25 to 55
    // counted from the bottom. Lying off centre, the cube would miss this rectangle if the picture
    // were mirrored in either axis.
    Cube(Color::red(), {1, -1, 0}, {2, 3, 1});
    const PngImage image = RenderToPng();
    ASSERT_EQ(image.width, 100);
    ASSERT_EQ(image.height, 100);
    ExpectRectangle(image, 50, 25, 70, 55, kRed, kWhite);
}

TEST_F(RasterizerTest, TheNearerOfTwoCubesWinsInEitherDrawingOrder) {
    for (bool nearFirst : {true, false}) {
        Ref<GameObject> nearCube, farCube;
        // The near cube covers pixels 40 to 60 and the far one 30 to 70, so (50, 50) lies on both
        // and (32, 50) only on the far one. Swapping the order of creation shows that depth
        // decides, not order.
        if (nearFirst) nearCube = Cube(Color::blue(), {0, 0, -2}, {2, 2, 1});
        farCube = Cube(Color::red(), {0, 0, 0}, {4, 4, 1});
        if (!nearFirst) nearCube = Cube(Color::blue(), {0, 0, -2}, {2, 2, 1});
        const PngImage image = RenderToPng();
        EXPECT_EQ(image.At(50, 50), kBlue) << nearFirst;
        EXPECT_EQ(image.At(32, 50), kRed) << nearFirst;
        // Removes both cubes now, so that the second pass does not draw the first pass's pair as
        // well.
        Object::DestroyImmediate(nearCube);
        Object::DestroyImmediate(farCube);
    }
}

TEST_F(RasterizerTest, LayersOutsideTheCullingMaskAndDisabledRenderersAreNotDrawn) {
    auto hidden = Cube(Color::red(), {-3, 0, 0}, {2, 2, 1});
    hidden->set_layer(9);
    auto disabled = Cube(Color::red(), {3, 0, 0}, {2, 2, 1});
    disabled->GetComponent<MeshRenderer>()->set_enabled(false);
    camera->set_cullingMask(~(1 << 9));
    const PngImage image = RenderToPng();
    EXPECT_EQ(image.At(20, 50), kWhite);
    EXPECT_EQ(image.At(80, 50), kWhite);
    // With the mask inverted the same cube appears, which proves that the mask hid it before and
    // not its position.
    camera->set_cullingMask(1 << 9);
    EXPECT_EQ(RenderToPng().At(20, 50), kRed);
}

TEST_F(RasterizerTest, TheViewportRectLimitsTheClearAndTheDrawing) {
    target->Clear(Color::green());
    Cube(Color::red(), {0, 0, 0}, {20, 20, 1});  // fills the whole view
    // The viewport is now columns 50 to 99. The left half must stay green: white there would mean
    // the clear spilled over, red that the cube did.
    camera->set_rect({0.5f, 0, 0.5f, 1});
    camera->set_orthographicSize(5);
    camera->Render();
    EXPECT_EQ(target->GetPixel(10, 50), Color::green());
    EXPECT_EQ(target->GetPixel(49, 50), Color::green());
    EXPECT_EQ(target->GetPixel(50, 50), Color::red());
    EXPECT_EQ(target->GetPixel(99, 99), Color::red());
}

TEST_F(RasterizerTest, ClearFlagsDecideWhatSurvivesFromTheLastRender) {
    auto cube = Cube(Color::red(), {0, 0, 0}, {2, 2, 1});
    // Leaves red and near depth in the centre and white in the corner. The cases below start from
    // this picture.
    camera->Render();
    cube->transform()->set_position({0, 0, 5});  // farther away, still covering the centre
    cube->GetComponent<MeshRenderer>()->sharedMaterial()->set_color(Color::blue());
    struct Case {
        CameraClearFlags flags;
        Color centre;
        Color corner;
    };
    for (const Case& c : {Case{CameraClearFlags::Nothing, Color::red(), Color::white()},  // the old depth hides it
                          Case{CameraClearFlags::Depth, Color::blue(), Color::white()},
                          Case{CameraClearFlags::SolidColor, Color::blue(), Color::green()}}) {
        // Green differs from the white already in the corner, so the corner tells whether the
        // colour was cleared, while the centre tells whether the depth was.
        camera->set_backgroundColor(Color::green());
        camera->set_clearFlags(c.flags);
        camera->Render();
        EXPECT_EQ(target->GetPixel(50, 50), c.centre) << static_cast<int>(c.flags);
        EXPECT_EQ(target->GetPixel(2, 2), c.corner) << static_cast<int>(c.flags);
        // Start the next case from the first picture.
        camera->set_clearFlags(CameraClearFlags::SolidColor);
        // Rebuilds the first picture with a full clear and the cube back at z 0. The cube is then
        // moved away and turned blue without rendering, so the target still holds the near red
        // one.
        camera->set_backgroundColor(Color::white());
        cube->transform()->set_position({0, 0, 0});
        cube->GetComponent<MeshRenderer>()->sharedMaterial()->set_color(Color::red());
        camera->Render();
        cube->transform()->set_position({0, 0, 5});
        cube->GetComponent<MeshRenderer>()->sharedMaterial()->set_color(Color::blue());
    }
}

TEST_F(RasterizerTest, AProjectionSetByCodeIsHonoured) {
    Cube(Color::red(), {1, 1, 0}, {2, 2, 1});
    // The view of x 0..4, y 0..4: the cube's corner (0, 0) is the bottom-left of the picture.
    camera->set_projectionMatrix(Matrix4x4::Ortho(0, 4, 0, 4, 0.3f, 100));
    ExpectRectangle(RenderToPng(), 0, 0, 50, 50, kRed, kWhite);
}

TEST_F(RasterizerTest, PerspectiveTrianglesAreClippedAtTheNearPlaneAndTexturedWithTheMainColour) {
    camera->set_orthographic(false);
    camera->set_fieldOfView(90);
    auto texture = Texture2D::Create(2, 1);
    texture->SetPixel(0, 0, Color(1, 1, 0, 1));
    texture->SetPixel(1, 0, Color(0, 1, 1, 1));
    // With blending between texels the samples at columns 30 and 70 would mix yellow and cyan, and
    // the exact comparisons would fail.
    texture->set_filterMode(FilterMode::Point);
    // A floor reaching behind the camera: clipped, its near part fills the bottom of the view.
    auto floor = GameObject::CreatePrimitive(PrimitiveType::Quad);
    floor->transform()->set_position({0, -2, 0});
    floor->transform()->set_rotation(Quaternion::Euler(90, 0, 0));
    // Turned flat, the quad spans z -20 to 20 with the camera at z -10, so 10 units of it lie
    // behind the camera.
    floor->transform()->set_localScale({8, 40, 1});
    auto material = floor->GetComponent<MeshRenderer>()->sharedMaterial();
    material->set_color(Color(1, 0, 0, 1));
    material->set_mainTexture(texture);
    camera->Render();
    // Left half of the quad samples the yellow texel, right half the cyan one; times red.
    EXPECT_EQ(target->GetPixel(30, 2), Color(1, 0, 0, 1));
    EXPECT_EQ(target->GetPixel(70, 2), Color(0, 0, 0, 1));
    EXPECT_EQ(target->GetPixel(50, 90), Color::white());  // above the horizon
}

TEST_F(RasterizerTest, AHugeTriangleStillFillsTheViewAndOneWithANanCornerDrawsNothing) {
    auto object = GameObject::CreatePrimitive(PrimitiveType::Quad);
    auto mesh = Mesh::Create();
    object->GetComponent<MeshFilter>()->set_sharedMesh(mesh);
    object->GetComponent<MeshRenderer>()->sharedMaterial()->set_color(Color::red());
    // The products of such coordinates, around 1e60, overflow a float, so coverage computed
    // carelessly would turn into infinities or NaN.
    mesh->set_vertices({{-1e30f, -1e30f, 0}, {1e30f, -1e30f, 0}, {0, 1e30f, 0}});
    mesh->set_triangles({0, 1, 2});
    EXPECT_EQ(RenderToPng().At(50, 50), kRed);
    // Bounds of a NaN corner see nothing; drawn anyway it must not reach a pixel.
    mesh->set_vertices({{std::numeric_limits<float>::quiet_NaN(), 0, 0}, {1, 0, 0}, {0, 1, 0}});
    // The bounds are set after the vertices so that they replace any derived from the NaN corner.
    // The triangle then passes culling and reaches the rasterizer.
    mesh->set_bounds(Bounds({0, 0, 0}, {2, 2, 2}));
    EXPECT_EQ(RenderToPng().At(50, 50), kWhite);
}

} // namespace
} // namespace engine::testing
