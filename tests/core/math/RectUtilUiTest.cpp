/*
 * Checks RectUtil against live rect transforms, scroll views, canvases, cameras and GUI drawing.
 * The fixture builds scene objects, and the tests compare results with numbers worked out by hand.
 * Fitting and random points need no scene objects, while sprite drawing goes through a stepped
 * frame so that OnGUI runs and fills the GUI draw list.
 */
#include <gtest/gtest.h>

#include "core/math/RectUtil.h"
#include "engine/app/Screen.h"
#include "engine/gui/GUI.h"
#include "engine/ui/Canvas.h"
#include "tests/engine/math/MathExpect.h"
#include "tests/support/EngineTest.h"

namespace skarvel {
namespace {
namespace rect_util_ui_test {

// In a namespace of this file's own: the unity build shares a translation unit between sources.
using namespace engine;

class RectUtilUiTest : public engine::testing::EngineTest {
protected:
    Ref<RectTransform> MakeRect(const std::string& name, const Ref<GameObject>& parent, Vector2 size) {
        auto rect = Make(name, parent)->AddComponent<RectTransform>();
        rect->set_sizeDelta(size);
        return rect;
    }
    // A 200-high viewport with a 1000-high content hanging from its top.
    Ref<ScrollRect> MakeScrollView() {
        auto view = MakeRect("view", {}, {200, 200});
        auto scroll = view->gameObject()->AddComponent<ScrollRect>();
        auto content = MakeRect("content", view->gameObject(), {200, 1000});
        // With the pivot on the top edge, 100 up from the view's centre is half its height of 200,
        // so the two top edges meet.
        content->set_pivot({0.5f, 1});
        content->set_anchoredPosition({0, 100});
        scroll->set_content(content);
        return scroll;
    }
};

TEST_F(RectUtilUiTest, RelativeBoundsOfARectangleInItsOwnSpaceAreItsLocalCorners) {
    auto rect = MakeRect("panel", {}, {200, 100});
    rect->set_pivot({0, 0});
    // Position and scale cancel when a rectangle is measured against itself. Against the origin
    // they count: 30 + 2 * 200 = 430 and 40 + 2 * 100 = 240.
    rect->transform()->set_position({30, 40, 0});
    rect->transform()->set_localScale({2, 2, 2});
    const Bounds own = RectUtil::GetRelativeBounds(rect, rect);
    mathtest::ExpectNear(own.min(), Vector3(0, 0, 0), 1e-4f);
    mathtest::ExpectNear(own.max(), Vector3(200, 100, 0), 1e-4f);
    const Bounds world = RectUtil::GetRelativeBounds(rect, Make("origin")->transform());
    mathtest::ExpectNear(world.max(), Vector3(430, 240, 0), 1e-3f);
    EXPECT_EQ(RectUtil::GetRelativeBounds({}, rect), Bounds());
}

TEST_F(RectUtilUiTest, ScrollAmountsAndScrollingIntoViewStayWithinTheContent) {
    auto scroll = MakeScrollView();
    EXPECT_NEAR(RectUtil::GetScrollPositionFor(scroll, 1, 80), 0.1f, 1e-6f);
    auto content = scroll->content();
    struct Case {
        float childY;  // centre of the child, from the content's top
        float expected;
    };
    // The content can scroll by 1000 - 200 = 800, with 1 at the top and 0 at the bottom. Centring
    // the child at 500 puts the view's top 400 down: 1 - 400 / 800 = 0.5. At 20 and 990 the
    // offsets would be -80 and 890, so they are held at the ends.
    for (const Case c : {Case{500, 0.5f}, Case{20, 1.0f}, Case{990, 0.0f}}) {
        auto child = MakeRect("child", content->gameObject(), {200, 10});
        child->set_anchorMin({0.5f, 1});
        child->set_anchorMax({0.5f, 1});
        child->set_anchoredPosition({0, -c.childY});
        RectUtil::ScrollIntoView(scroll, child);
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.expected, 1e-4f) << c.childY;
        Object::DestroyImmediate(child->gameObject());
    }
}

TEST_F(RectUtilUiTest, ScreenRectsComeFromTheCameraOrTheOverlayCanvas) {
    Screen::SetResolution(400, 300, true);
    auto canvas = Make("canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    // Lays out the canvas before the item is measured; the centred item then starts at 200 - 50 =
    // 150 and 150 - 25 = 125.
    Canvas::ForceUpdateCanvases();
    auto item = MakeRect("item", canvas, {100, 50});
    EXPECT_EQ(RectUtil::GetScreenRect(item, {}), Rect(150, 125, 100, 50));

    auto eye = Make("eye");
    eye->transform()->set_position({0, 0, -10});
    auto camera = eye->AddComponent<Camera>();
    camera->set_orthographic(true);
    // The orthographic size is half the visible height, so 300 units fill 300 pixels and one unit
    // is one pixel.
    camera->set_orthographicSize(150);
    auto free = MakeRect("free", {}, {100, 50});
    const Rect seen = RectUtil::GetScreenRect(free, camera);
    EXPECT_NEAR(seen.x(), 150, 1e-2f);
    EXPECT_NEAR(seen.height(), 50, 1e-2f);

    // With neither a camera nor a canvas above it, the object gets an empty rectangle and one
    // logged error.
    EXPECT_EQ(RectUtil::GetScreenRect(free, {}), Rect());
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0].message, std::string("free") + RectUtil::kNoCanvasSuffix);
}

TEST_F(RectUtilUiTest, AspectFittingCentresTheLargestRectangle) {
    EXPECT_EQ(RectUtil::FitAspect(Rect(0, 0, 200, 100), 1), Rect(50, 0, 100, 100));
    EXPECT_EQ(RectUtil::FitAspect(Rect(0, 0, 200, 100), 4), Rect(0, 25, 200, 50));
    EXPECT_EQ(RectUtil::FitScaled(false, Rect(5, 5, 0, 100), 1, 1, 1), Rect(5, 5, 0, 100));
    EXPECT_EQ(RectUtil::FitScaled(false, Rect(0, 0, 200, 100), 4, 1, 1), Rect(0, 25, 200, 50));
    // With true the content covers the area: the height stays 100, the width becomes 4 * 100 =
    // 400, and centring moves x to (200 - 400) / 2 = -100.
    EXPECT_EQ(RectUtil::FitScaled(true, Rect(0, 0, 200, 100), 4, 1, 1), Rect(-100, 0, 400, 100));
    EXPECT_EQ(RectUtil::FitScaled(false, Rect(0, 0, 200, 100), 1, 2, 1), Rect(50, 0, 100, 100))
        << "drawn twice as wide, the content needs half the width";
}

class SpriteDrawer : public MonoBehaviour {
public:
    Ref<Sprite> sprite;
    void OnGUI() override { RectUtil::DrawSprite(sprite, Rect(0, 0, 200, 100)); }
};

TEST_F(RectUtilUiTest, DrawSpritePlacesThePackedPartInsideTheFittedRectangle) {
    auto atlas = Texture2D::Create(256, 128);
    auto drawer = Make("drawer")->AddComponent<SpriteDrawer>();
    // A 64 x 64 sprite whose opaque 32 x 16 part sits 8 right of and 4 above its lower-left corner.
    drawer->sprite = Sprite::CreatePacked(atlas, Rect(0, 0, 64, 64), Rect(128, 32, 32, 16), {8, 4}, {0.5f, 0.5f});
    Step();
    ASSERT_EQ(GUI::drawList().size(), 1u);
    const auto& drawn = GUI::drawList()[0];
    // The square sprite fits as 100 x 100 from x = 50, so a sprite pixel is 100 / 64 units. GUI y
    // runs down, so the part's top edge, 4 + 16 = 20 above the sprite's bottom, lies at 100 - 20 *
    // s = 68.75.
    const float s = 100.0f / 64.0f;
    EXPECT_EQ(drawn.texCoords, Rect(0.5f, 0.25f, 0.125f, 0.125f));
    EXPECT_NEAR(drawn.position.x(), 50 + s * 8, 1e-4f);
    EXPECT_NEAR(drawn.position.y(), 100 - s * 20, 1e-4f);
    EXPECT_NEAR(drawn.position.width(), s * 32, 1e-4f);
    EXPECT_NEAR(drawn.position.height(), s * 16, 1e-4f);
}

TEST_F(RectUtilUiTest, RandomPointsFallInsideTheRectangle) {
    for (int i = 0; i < 50; ++i) {
        const Vector2 p = RectUtil::RandomPointInRect(Rect(-5, 10, 2, 3));
        EXPECT_TRUE(p.x >= -5 && p.x <= -3 && p.y >= 10 && p.y <= 13);
    }
}

} // namespace rect_util_ui_test
} // namespace
} // namespace skarvel
