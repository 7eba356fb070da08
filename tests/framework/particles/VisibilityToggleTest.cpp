/*
 * Checks that a toggle beside a renderer updates only after a render has seen it, and that a
 * toggle without a renderer goes on updating.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "framework/particles/VisibilityToggle.h"
#include "tests/support/EngineTest.h"

namespace skarvel {
namespace {

class CountingToggle : public VisibilityToggle {
public:
    void Update() override { ++updates; }
    int updates = 0;
};

class VisibilityToggleTest : public engine::testing::EngineTest {};

TEST_F(VisibilityToggleTest, WorksOnlyWhileItsRendererIsSeen) {
    auto camera = Make("camera");
    camera->transform()->set_position({0, 0, -10});
    camera->AddComponent<engine::Camera>();
    auto seen = Make("seen");
    seen->AddComponent<engine::MeshRenderer>();
    auto toggle = seen->AddComponent<CountingToggle>();
    // The render follows the updates within a step, so the first step enables the toggle too late
    // for an update of its own.
    Step();
    EXPECT_EQ(toggle->updates, 0) << "not yet seen at its start";
    EXPECT_TRUE(toggle->enabled()) << "the first render saw it";
    Step(2);
    EXPECT_EQ(toggle->updates, 2);
    // The first of the next two steps still updates, since only its render finds the object out of
    // view. The count goes from 2 to 3 and stays there.
    seen->transform()->set_position({0, 0, -20});  // behind the camera
    Step(2);
    EXPECT_FALSE(toggle->enabled());
    EXPECT_EQ(toggle->updates, 3);
}

TEST_F(VisibilityToggleTest, WithoutARendererItStaysEnabled) {
    auto toggle = Make("plain")->AddComponent<CountingToggle>();
    Step(2);
    EXPECT_TRUE(toggle->enabled());
    EXPECT_EQ(toggle->updates, 2);
}

} // namespace
} // namespace skarvel
