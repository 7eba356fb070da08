/*
 * Checks where automatic layout places labels and how it reports scripts whose controls do not fit
 * the layout. Each test puts a lambda into a Script component, runs a frame with Step, then reads
 * the outcome from GUI::drawList and the logged errors. OnGUI runs first in a layout pass and then
 * in a repaint pass, and the two must ask for matching controls; the error tests break that match
 * on purpose through Repainting.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/app/Screen.h"
#include "engine/gui/Event.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUILayout.h"
#include "tests/support/EngineTest.h"

namespace engine::testing {
namespace {

class GuiLayoutTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Set after the base SetUp, so each test starts from the same 400 by 300 screen.
        Screen::SetResolution(400, 300, true);
    }

    // Copies the text and rectangle out of each draw command, so the result does not depend on the
    // list staying unchanged.
    static std::vector<std::pair<std::string, Rect>> Drawn() {
        std::vector<std::pair<std::string, Rect>> drawn;
        for (const auto& command : GUI::drawList()) drawn.emplace_back(command.text, command.position);
        return drawn;
    }
};

class Script : public MonoBehaviour {
public:
    std::function<void()> gui;
    // The function must be assigned before the first Step, since calling an empty std::function
    // throws.
    void OnGUI() override { gui(); }
};

GUIStyle Spaced() {
    GUIStyle style("spaced");
    style.margin = {4, 6, 3, 5};  // left, right, top, bottom
    return style;                 // 13-pixel font: one line is 17 high
}

// Lets a script behave differently in the repaint than in the layout pass before it, which is how
// the tests provoke a mismatch.
bool Repainting() { return Event::current()->type() == EventType::Repaint; }

// Compares side by side, so a failure tells which of the four values is off.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_EQ(actual.x(), expected.x());
    EXPECT_EQ(actual.y(), expected.y());
    EXPECT_EQ(actual.width(), expected.width());
    EXPECT_EQ(actual.height(), expected.height());
}

TEST_F(GuiLayoutTest, LabelsFillTheAreaTopDownWithMarginsSpacesAndNestedAreas) {
    auto overlay = Make("overlay")->AddComponent<Script>();
    overlay->gui = [] {
        const GUIStyle style = Spaced();
        GUILayout::BeginArea(Rect(10, 20, 200, 120));
        GUILayout::Label("first", style);
        GUILayout::Space(20);
        GUILayout::Label("second", style);
        // Its bottom is 20 + 90 + 30 = 140, the same as the outer area's, so either area would cut
        // the last label there.
        GUILayout::BeginArea(Rect(5, 90, 50, 30));  // relative to the outer area
        GUILayout::Label("inner", style);
        GUILayout::Label("clipped", style);
        GUILayout::EndArea();
        GUILayout::EndArea();
    };
    Step();
    const auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 4u);
    // Margins on both sides of an explicit space count in full, while directly adjacent labels
    // share the larger one. So "clipped" starts at 113 + 17 + 5 = 135 and keeps 5 of its 17 pixels
    // before the bottom at 140.
    const std::vector<std::pair<std::string, Rect>> expected{
        {"first", Rect(14, 23, 190, 17)},    // top margin 3 below the area's top, width less both margins
        {"second", Rect(14, 68, 190, 17)},   // 40 + bottom margin 5 + space 20 + top margin 3
        {"inner", Rect(19, 113, 40, 17)},    // the inner area starts at (15, 110)
        {"clipped", Rect(19, 135, 40, 5)},   // the larger of the two margins apart, cut at the area's bottom
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].first);
        EXPECT_EQ(drawn[i].first, expected[i].first);
        ExpectRect(drawn[i].second, expected[i].second);
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(GuiLayoutTest, AWrappingLabelIsAsHighAsItsStyleWrapsItAtTheAreaWidth) {
    auto overlay = Make("overlay")->AddComponent<Script>();
    const std::string text = "a label that wraps over several lines";
    overlay->gui = [text] {
        GUILayout::BeginArea(Rect(0, 0, 60, 300));
        GUILayout::Label(text);
        GUILayout::EndArea();
    };
    Step();
    ASSERT_EQ(GUI::drawList().size(), 1u);
    const GUIStyle& label = GUI::skin()->label;
    ASSERT_TRUE(label.wordWrap);
    EXPECT_EQ(GUI::drawList()[0].position.height(), label.CalcHeight(GUIContent(text), 60));
    // Guards the check above: a one-letter label gives the height of a single line, so a greater
    // height proves that the text really wrapped.
    EXPECT_GT(GUI::drawList()[0].position.height(), label.CalcHeight(GUIContent("a"), 60));
}

TEST_F(GuiLayoutTest, ALayoutErrorIsLoggedOnceAndSkipsOnlyTheRestOfThatScript) {
    struct Case {
        const char* name;
        std::function<void()> gui;
    };
    // In the first case the layout pass saw one control and the repaint asks for a second. In the
    // second the counts agree, but a space stands where the layout pass saw a label, so the script
    // stops there and "after" is not drawn.
    const std::vector<Case> cases{
        {"a control past the layout pass's last",
         [] {
             GUILayout::Label("kept");
             if (Repainting()) GUILayout::Label("late");
         }},
        {"another control in the repaint",
         [] {
             GUILayout::Label("kept");
             if (Repainting()) GUILayout::Space(5);
             else GUILayout::Label("late");
             GUILayout::Label("after");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Errors from the case before would otherwise spoil the count of one below.
        Console::Clear();
        auto broken = Make("broken")->AddComponent<Script>();
        broken->gui = c.gui;
        auto healthy = Make("healthy")->AddComponent<Script>();
        healthy->gui = [] { GUILayout::Label("healthy"); };
        Step();
        std::vector<std::string> texts;
        for (const auto& [text, rect] : Drawn()) texts.push_back(text);
        EXPECT_EQ(texts, (std::vector<std::string>{"kept", "healthy"}));
        const auto errors = Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].message.find("GUI layout error"), std::string::npos) << errors[0].message;
        // The error must point at the component that caused it, not at the healthy one beside it.
        EXPECT_EQ(errors[0].contextId, broken->GetInstanceID());
        // Both objects have to go before the next case, or their OnGUI would run again in its Step
        // and add texts and errors.
        Object::DestroyImmediate(broken->gameObject());
        Object::DestroyImmediate(healthy->gameObject());
    }
}

TEST_F(GuiLayoutTest, EndAreaWithoutBeginAreaIsALayoutError) {
    auto broken = Make("broken")->AddComponent<Script>();
    broken->gui = [] {
        GUILayout::EndArea();
        GUILayout::Label("never");
    };
    Step();
    EXPECT_TRUE(GUI::drawList().empty());
    const auto errors = Errors();
    // The loop below would pass on an empty list, so at least one error is required first. The
    // number is left open.
    ASSERT_FALSE(errors.empty());
    for (const auto& error : errors) EXPECT_NE(error.message.find("EndArea without a BeginArea"), std::string::npos);
}

} // namespace
} // namespace engine::testing
