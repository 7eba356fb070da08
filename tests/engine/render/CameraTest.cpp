/*
 * Checks a camera's coordinate conversions, its projection and aspect settings, the choice of the
 * main camera, the render callbacks and the clear of a target texture. The camera tests build
 * their scenes through MakeCamera, then query the camera directly, advance frames with Step or
 * draw one camera with Render. Callbacks are observed through the shared CallLog that
 * RenderCallbacks writes to, so a test clears it before the part it measures, and Take hands out
 * the entries and empties it. The last test uses no fixture and looks component types up by name.
 */
#include <gtest/gtest.h>

#include "engine/app/Screen.h"
#include "engine/content/ComponentTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "tests/engine/math/MathExpect.h"
#include "tests/support/EngineTest.h"

namespace engine::testing {
namespace {

class CameraTest : public EngineTest {
protected:
    // Without a position the camera stays at the origin, looking along +z.
    Ref<Camera> MakeCamera(const std::string& name, const Vector3& position = {}) {
        auto object = Make(name);
        object->transform()->set_position(position);
        return object->AddComponent<Camera>();
    }
};

TEST_F(CameraTest, ScreenPointsAndRaysInvertEachOtherForBothProjections) {
    Screen::SetResolution(800, 600, true);
    auto camera = MakeCamera("camera", {1, 2, -10});
    camera->transform()->set_rotation(Quaternion::Euler(10, 20, 5));
    for (bool orthographic : {false, true}) {
        camera->set_orthographic(orthographic);
        // Steps of 1.5 and 1 are exact in binary, so both loops reach their upper ends: five x
        // values by five y values, each at three depths.
        for (float x = -3; x <= 3; x += 1.5f) {
            for (float y = -2; y <= 2; y += 1.0f) {
                for (float z : {0.0f, 5.0f, 40.0f}) {
                    // The added 1 puts the points 1, 6 and 41 units in front of the camera. At
                    // distance 0 a perspective projection would divide by zero.
                    const Vector3 world = camera->transform()->TransformPoint({x, y, z + 1});
                    const Vector3 screen = camera->WorldToScreenPoint(world);
                    mathtest::ExpectNear(camera->ScreenToWorldPoint(screen), world, 1e-3f);
                    const Ray ray = camera->ScreenPointToRay(screen);
                    // The ray passes through the point: its offset from the ray is along the ray.
                    const Vector3 offset = world - ray.origin();
                    // The dot product is the offset's length along the ray only if the direction
                    // has unit length. What is left after subtracting that part is the point's
                    // distance from the ray.
                    const Vector3 along = ray.direction() * Vector3::Dot(offset, ray.direction());
                    EXPECT_LT((offset - along).magnitude(), 1e-3f) << x << "," << y << "," << z;
                    // Walking the offset's length along the ray returns to the same point only
                    // when the point lies ahead of the ray's origin, so a ray pointing backwards
                    // fails here.
                    const Vector3 back = camera->WorldToScreenPoint(ray.GetPoint(offset.magnitude()));
                    EXPECT_NEAR(back.x, screen.x, 1e-2f);
                    EXPECT_NEAR(back.y, screen.y, 1e-2f);
                }
            }
        }
    }
}

TEST_F(CameraTest, ProjectionFollowsTheSettingsUntilSetAndTheAspectUntilSet) {
    Screen::SetResolution(200, 100, true);
    auto camera = MakeCamera("camera");
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    // Half of 200 pixels by 100 is a square viewport, so the aspect drops from 2 to 1 without
    // being set.
    camera->set_rect({0, 0, 0.5f, 1});
    EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);
    camera->set_aspect(3);
    // 60, 0.3 and 1000 are the values a new camera starts with, since nothing above sets them.
    EXPECT_EQ(camera->projectionMatrix(), Matrix4x4::Perspective(60, 3, 0.3f, 1000));
    camera->ResetAspect();
    EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);

    const Matrix4x4 custom = Matrix4x4::Scale({2, 2, 2});
    camera->set_projectionMatrix(custom);
    // The custom matrix hides this change but the value is kept: after the reset the matrix is
    // built from 30 degrees and aspect 1.
    camera->set_fieldOfView(30);
    EXPECT_EQ(camera->projectionMatrix(), custom);
    camera->ResetProjectionMatrix();
    EXPECT_EQ(camera->projectionMatrix(), Matrix4x4::Perspective(30, 1, 0.3f, 1000));

    // A point straight ahead lands in the middle of the viewport at its distance.
    const Vector3 viewport = camera->WorldToViewportPoint({0, 0, 7});
    mathtest::ExpectNear(viewport, Vector3(0.5f, 0.5f, 7), 1e-5f);
    // The viewport is 100 by 100 pixels starting at the left edge, so 0.5 of each side is 50, and
    // z stays the distance.
    mathtest::ExpectNear(camera->WorldToScreenPoint({0, 0, 7}), Vector3(50, 50, 7), 1e-3f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    auto other = MakeCamera("other");
    // An enabled camera without the tag is no fallback: main stays null.
    EXPECT_FALSE(Camera::main());
    auto first = MakeCamera("first");
    auto second = MakeCamera("second");
    first->set_tag("MainCamera");
    second->set_tag("MainCamera");
    EXPECT_TRUE(Camera::main() == first);
    first->set_enabled(false);
    EXPECT_TRUE(Camera::main() == second);
    // Three cameras exist and one is disabled. The untagged one still counts.
    EXPECT_EQ(Camera::allCamerasCount(), 2);
    EXPECT_TRUE(Camera::allCameras()[0] == other);
}

class RenderCallbacks : public MonoBehaviour {
public:
    void OnPreCull() override { CallLog::Record(name() + ".OnPreCull"); }
    void OnPreRender() override { CallLog::Record(name() + ".OnPreRender"); }
    void OnRenderObject() override { CallLog::Record(name() + ".OnRenderObject"); }
    void OnPostRender() override { CallLog::Record(name() + ".OnPostRender"); }
    void OnBecameVisible() override { CallLog::Record(name() + ".OnBecameVisible"); }
    void OnBecameInvisible() override { CallLog::Record(name() + ".OnBecameInvisible"); }
};

TEST_F(CameraTest, CamerasRenderInDepthOrderAndRenderRunsOneCameraAlone) {
    auto back = MakeCamera("back");
    auto front = MakeCamera("front");
    back->set_depth(-1);
    front->set_depth(2);
    front->gameObject()->AddComponent<RenderCallbacks>();
    back->gameObject()->AddComponent<RenderCallbacks>();
    CallLog::Clear();
    Step();
    // OnPreCull, OnPreRender and OnPostRender reach only the object holding the camera being
    // drawn, while OnRenderObject reaches both objects once per camera.
    EXPECT_EQ(CallLog::Take(), (std::vector<std::string>{
                                   "back.OnPreCull", "back.OnPreRender", "back.OnRenderObject", "front.OnRenderObject",
                                   "back.OnPostRender", "front.OnPreCull", "front.OnPreRender", "back.OnRenderObject",
                                   "front.OnRenderObject", "front.OnPostRender"}));
    front->Render();
    EXPECT_EQ(CallLog::Take(), (std::vector<std::string>{"front.OnPreCull", "front.OnPreRender", "back.OnRenderObject",
                                                         "front.OnRenderObject", "front.OnPostRender"}));
}

TEST_F(CameraTest, RendererVisibilityFollowsTheFrustumAndTheCullingMask) {
    auto camera = MakeCamera("camera", {0, 0, -10});
    auto cube = Make("cube");
    auto mesh = Mesh::Create();
    // Two opposite corners and no triangles are enough, as visibility depends on the bounds and
    // not on drawn pixels.
    mesh->set_vertices({{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}});
    cube->AddComponent<MeshFilter>()->set_sharedMesh(mesh);
    auto renderer = cube->AddComponent<MeshRenderer>();
    cube->AddComponent<RenderCallbacks>();
    CallLog::Clear();
    Step();
    EXPECT_TRUE(renderer->isVisible());
    cube->transform()->set_position({0, 0, -20});  // behind the camera
    // Three frames out of view add a single OnBecameInvisible to the list below: the callback
    // marks a change, not a state.
    Step(3);
    EXPECT_FALSE(renderer->isVisible());
    cube->transform()->set_position({0, 0, 0});
    Step();
    cube->set_layer(3);
    camera->set_cullingMask(~(1 << 3));
    Step();
    cube->set_layer(0);
    Step();
    // No Step follows, so disabling the renderer has to report the cube invisible at once.
    renderer->set_enabled(false);
    auto entries = CallLog::Take();
    std::erase_if(entries, [](const std::string& e) { return e.find("Became") == std::string::npos; });
    EXPECT_EQ(entries, (std::vector<std::string>{"cube.OnBecameVisible", "cube.OnBecameInvisible",
                                                 "cube.OnBecameVisible", "cube.OnBecameInvisible",
                                                 "cube.OnBecameVisible", "cube.OnBecameInvisible"}));
}

TEST_F(CameraTest, RenderClearsTheTargetTextureToTheBackground) {
    auto camera = MakeCamera("camera");
    auto target = RenderTexture::Create(64, 32, 24);
    camera->set_targetTexture(target);
    camera->set_backgroundColor(Color::red());
    // The size comes from the 64 x 32 target and no longer from the screen, hence the aspect of 2.
    EXPECT_EQ(camera->pixelWidth(), 64);
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    camera->Render();
    EXPECT_EQ(target->GetPixel(3, 3), Color::red());
}

} // namespace
} // namespace engine::testing

namespace engine::testing {
namespace {

TEST(RenderTypesTest, SceneFilesFindTheRenderAndUiComponentsByName) {
    for (const char* name : {"engine.Camera", "engine.MeshFilter", "engine.MeshRenderer", "engine.Canvas",
                             "engine.CanvasGroup", "engine.ScrollRect"})
        EXPECT_NE(ComponentTypes::Find(name), nullptr) << name;
    // Stops the test on a missing type, because the next line dereferences the result.
    ASSERT_NE(ComponentTypes::Find("engine.Camera"), nullptr);
    EXPECT_NE(ComponentTypes::FindStoredField(*ComponentTypes::Find("engine.Camera"), "fieldOfView"), nullptr);
}

} // namespace
} // namespace engine::testing
