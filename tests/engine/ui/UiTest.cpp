/*
 * Builds small hierarchies of rectangles and checks canvas sizing, graphic rebuilds, resize and
 * parent notifications, raycast blocking and scrolling. Rectangles come from a fixture helper, and
 * a Graphic subclass writes the notifications it receives to the shared CallLog. Because adding
 * components and parenting may log too, tests clear the log just before the changes they care
 * about and then take it as an ordered list.
 */
#include <gtest/gtest.h>

#include "engine/app/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/math/MathExpect.h"
#include "tests/support/EngineTest.h"

namespace engine::testing {
namespace {

class UiTest : public EngineTest {
protected:
    // An empty parent makes a root object. The size goes in as sizeDelta, which equals the real
    // size only while the anchors are collapsed to a point.
    Ref<RectTransform> MakeRect(const std::string& name, const Ref<GameObject>& parent, Vector2 size) {
        auto rect = Make(name, parent)->AddComponent<RectTransform>();
        rect->set_sizeDelta(size);
        return rect;
    }
};

// Logs each notification under the object's name before passing it to Graphic, whose own handling
// must still run for the rebuild checks to mean anything.
class Panel : public Graphic {
public:
    void OnRectTransformDimensionsChange() override {
        CallLog::Record(name() + ".dimensions");
        Graphic::OnRectTransformDimensionsChange();
    }
    void OnTransformParentChanged() override {
        CallLog::Record(name() + ".parent");
        Graphic::OnTransformParentChanged();
    }
};

TEST_F(UiTest, RootCanvasFillsTheScreenAtItsScale) {
    Screen::SetResolution(800, 600, true);
    auto root = Make("canvas");
    auto rect = root->AddComponent<RectTransform>();
    auto canvas = root->AddComponent<Canvas>();
    canvas->set_scaleFactor(2);
    Canvas::ForceUpdateCanvases();
    // The canvas measures itself in scaled units, 800 / 2 by 600 / 2, but its position and corners
    // stay in screen pixels: the centre is at (400, 300) and corner 2, the upper right, at (800,
    // 600).
    mathtest::ExpectNear(Vector3(rect->sizeDelta()), Vector3(400, 300, 0), 1e-4f);
    mathtest::ExpectNear(rect->position(), Vector3(400, 300, 0), 1e-4f);
    std::array<Vector3, 4> corners;
    rect->GetWorldCorners(corners);
    mathtest::ExpectNear(corners[2], Vector3(800, 600, 0), 1e-3f);
    auto nested = Make("nested", root)->AddComponent<Canvas>();
    EXPECT_FALSE(nested->isRootCanvas());
    EXPECT_TRUE(nested->rootCanvas() == canvas);
}

TEST_F(UiTest, GraphicsRebuildOnceWhenDirtyAndHearTheirOwnRectangleAndParent) {
    auto root = MakeRect("root", {}, {300, 200});
    root->gameObject()->AddComponent<Canvas>();
    auto other = MakeRect("other", {}, {50, 50});
    auto item = MakeRect("item", root->gameObject(), {100, 40});
    auto panel = item->gameObject()->AddComponent<Panel>();
    Step();
    EXPECT_EQ(panel->rebuildCount(), 1);
    ASSERT_EQ(panel->canvasVertices().size(), 4u);
    // Vertices are relative to the rectangle's centre, so the upper right one is half of 100 by
    // 40.
    mathtest::ExpectNear(panel->canvasVertices()[2].position, Vector3(50, 20, 0), 1e-5f);
    Step();
    EXPECT_EQ(panel->rebuildCount(), 1) << "nothing changed";
    CallLog::Clear();
    // Four changes before one frame: colour, own size, the root's size and the parent. They must
    // collapse into a single rebuild, taking the count from 1 to 2, and the root's resize must add
    // no log entry.
    panel->set_color(Color::red());
    item->set_sizeDelta({120, 40});
    root->set_sizeDelta({400, 200});  // the item's anchors are collapsed: its size stays
    item->SetParent(other);
    Step();
    EXPECT_EQ(CallLog::Take(), (std::vector<std::string>{"item.dimensions", "item.parent"}));
    EXPECT_EQ(panel->rebuildCount(), 2);
    EXPECT_EQ(panel->canvasVertices()[0].color, Color32(255, 0, 0, 255));
}

TEST_F(UiTest, StretchedChildrenHearTheirParentsResize) {
    auto root = MakeRect("root", {}, {300, 200});
    auto item = MakeRect("item", root->gameObject(), {0, 0});
    // Anchors at opposite corners make the size the parent's plus sizeDelta, so widening the root
    // from 300 to 310 widens the item as well.
    item->set_anchorMin({0, 0});
    item->set_anchorMax({1, 1});
    item->gameObject()->AddComponent<Panel>();
    CallLog::Clear();
    root->set_sizeDelta({310, 200});
    // No frame runs between the resize and this check, so the notification has to be sent from
    // within set_sizeDelta.
    EXPECT_EQ(CallLog::Take(), (std::vector<std::string>{"item.dimensions"}));
}

TEST_F(UiTest, CanvasGroupsStopRaycastsUnlessAGroupBelowIgnoresThem) {
    auto root = MakeRect("root", {}, {300, 200});
    auto group = root->gameObject()->AddComponent<CanvasGroup>();
    auto middle = MakeRect("middle", root->gameObject(), {100, 100});
    auto panel = MakeRect("item", middle->gameObject(), {10, 10})->gameObject()->AddComponent<Panel>();
    EXPECT_TRUE(panel->Raycast({}, {}));
    group->set_blocksRaycasts(false);
    EXPECT_FALSE(panel->Raycast({}, {}));
    // The nearer group ends the walk towards the root, so the root group's refusal no longer
    // reaches the panel.
    middle->gameObject()->AddComponent<CanvasGroup>()->set_ignoreParentGroups(true);
    EXPECT_TRUE(panel->Raycast({}, {}));
    panel->set_enabled(false);
    EXPECT_FALSE(panel->Raycast({}, {}));
}

TEST_F(UiTest, ScrollPositionsMoveTheContentBetweenItsEnds) {
    auto view = MakeRect("view", {}, {200, 200});
    auto scroll = view->gameObject()->AddComponent<ScrollRect>();
    auto content = MakeRect("content", view->gameObject(), {200, 1000});
    content->set_pivot({0.5f, 1});
    scroll->set_content(content);
    // With the pivot on the content's top edge, y is the height of that edge above the anchor in
    // the middle of the 200-high view, hence 100.
    content->set_anchoredPosition({0, 100});  // the content's top at the view's top
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-5f);
    scroll->set_verticalNormalizedPosition(0);
    // The content can travel 1000 - 200 = 800, so the lower end is 100 + 800 = 900 and the
    // midpoint 100 + 400 = 500.
    EXPECT_NEAR(content->anchoredPosition().y, 900.0f, 1e-3f);
    scroll->set_verticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->anchoredPosition().y, 500.0f, 1e-3f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.0f, 1e-5f) << "content no wider than the view";
}

} // namespace
} // namespace engine::testing
