/*
 * Checks a graphic that sizes its rectangle to the parent's size plus margins, and that takes
 * raycasts without drawing anything. Both tests build a parent and a child rectangle, add the
 * component to the child and step a frame before measuring. The first then changes sizes and
 * parents to see which changes cause a new fit.
 */
#include <gtest/gtest.h>

#include "core/ui/FitParentGraphic.h"
#include "tests/engine/math/MathExpect.h"
#include "tests/support/EngineTest.h"

namespace skarvel {
namespace {
namespace fit_parent_graphic_test {

// In a namespace of this file's own: the unity build shares a translation unit between sources.
using namespace engine;

class FitParentGraphicTest : public engine::testing::EngineTest {
protected:
    Ref<RectTransform> MakeRect(const std::string& name, Vector2 size, const Ref<GameObject>& parent = {}) {
        auto rect = Make(name, parent)->AddComponent<RectTransform>();
        rect->set_sizeDelta(size);
        return rect;
    }
};

TEST_F(FitParentGraphicTest, FitsAtStartOnReparentingAndOnItsOwnResizeOnly) {
    auto parent = MakeRect("parent", {200, 100});
    auto rect = MakeRect("area", {10, 10}, parent->gameObject());
    rect->set_anchoredPosition({30, 30});
    auto area = rect->gameObject()->AddComponent<FitParentGraphic>();
    // Margins are added to the parent's size, so a negative one shrinks the area: 200 + 10 = 210
    // and 100 - 20 = 80. The fit also undoes the offset of 30.
    area->horizontalMargin = 10;
    area->verticalMargin = -20;
    Step();
    mathtest::ExpectNear(Vector3(rect->sizeDelta()), Vector3(210, 80, 0), 1e-5f);
    mathtest::ExpectNear(rect->transform()->position(), parent->transform()->position(), 1e-5f);

    parent->set_sizeDelta({300, 100});
    EXPECT_FLOAT_EQ(rect->sizeDelta().x, 210) << "the parent's resize is not followed";
    rect->set_sizeDelta({5, 5});
    EXPECT_FLOAT_EQ(rect->sizeDelta().x, 310) << "its own resize fits again";

    auto other = MakeRect("other", {40, 40});
    // The fit happens during the call, with no frame in between: 40 + 10 = 50 and 40 - 20 = 20.
    rect->transform()->SetParent(other);
    mathtest::ExpectNear(Vector3(rect->sizeDelta()), Vector3(50, 20, 0), 1e-5f);
    rect->transform()->SetParent(Make("plain")->transform());
    EXPECT_FLOAT_EQ(rect->sizeDelta().x, 50) << "a parent without a rectangle changes nothing";
}

TEST_F(FitParentGraphicTest, CatchesEveryRaycastAndDrawsNothing) {
    auto parent = MakeRect("parent", {200, 100});
    auto area = MakeRect("area", {10, 10}, parent->gameObject())->gameObject()->AddComponent<FitParentGraphic>();
    area->set_color(Color::red());
    Step();
    // One rebuild has run, so the empty vertex list below is its result and not just the initial
    // state.
    EXPECT_EQ(area->rebuildCount(), 1);
    EXPECT_TRUE(area->canvasVertices().empty());
    EXPECT_TRUE(area->Raycast({-1e6f, 1e6f}, {}));
}

} // namespace fit_parent_graphic_test
} // namespace
} // namespace skarvel
