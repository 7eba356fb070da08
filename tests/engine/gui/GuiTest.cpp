/*
 * Checks the immediate-mode GUI: which passes OnGUI gets, how buttons answer the pointer, what the
 * repaint records and how text is measured. Tests feed pointer events through HeadlessInput, run a
 * frame with Step, then look at what the component noted or at GUI::drawList. Pointer positions
 * count y from the bottom of the screen while GUI rectangles count it from the top, so the screen
 * height of 300 set in SetUp takes part in the conversions.
 */
#include <gtest/gtest.h>

#include "engine/app/Screen.h"
#include "engine/gui/Event.h"
#include "engine/gui/GUI.h"
#include "engine/input/HeadlessInput.h"
#include "engine/input/Input.h"
#include "engine/render/Texture2D.h"
#include "tests/support/EngineTest.h"

namespace engine::testing {
namespace {

class GuiTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetResolution(400, 300, true);
    }
};

class Panel : public MonoBehaviour {
public:
    int clicks = 0;
    std::vector<EventType> passes;
    void OnGUI() override {
        GUI::set_color(Color::yellow());
        GUI::Label(Rect(10, 10, 100, 20), "score");
        if (GUI::Button(Rect(10, 40, 100, 30), "go")) ++clicks;
        // Read after the button has run, because a button that takes an event changes its type to
        // Used. Noted earlier, the original type would show instead.
        passes.push_back(Event::current()->type());
    }
};

TEST_F(GuiTest, PassesAreLayoutRepaintThenOnePerPointerChange) {
    auto panel = Make("panel")->AddComponent<Panel>();
    Step();
    EXPECT_EQ(panel->passes, (std::vector<EventType>{EventType::Layout, EventType::Repaint}));
    panel->passes.clear();
    // A screen height of 300 turns this point into y 50 for the GUI, inside the button's 40 to 70.
    HeadlessInput::Click(0, {20, 300 - 50});
    Step();
    EXPECT_EQ(panel->passes, (std::vector<EventType>{EventType::Layout, EventType::Repaint, EventType::Used,
                                                     EventType::Used}))
        << "the button took both mouse events";
    // The button is called in four passes but reports the click in just one of them.
    EXPECT_EQ(panel->clicks, 1);
    // A disabled component gets no pass at all, not even the layout.
    panel->set_enabled(false);
    panel->passes.clear();
    Step();
    EXPECT_TRUE(panel->passes.empty());
}

class PointerLog : public MonoBehaviour {
public:
    std::vector<EventType> passes;
    // Draws no controls, so nothing here uses up an event and the types are seen as delivered.
    void OnGUI() override { passes.push_back(Event::current()->type()); }
};

TEST_F(GuiTest, MovesWhileAButtonIsHeldAreDragsAcrossFrames) {
    auto log = Make("log")->AddComponent<PointerLog>();
    HeadlessInput::MoveMouse({5, 5});
    HeadlessInput::PressMouse(0, {5, 5});
    HeadlessInput::MoveMouse({6, 5});
    Step();
    // Pointer events follow the repaint in the order they were queued. The same kind of move is a
    // MouseMove before the press and a MouseDrag after it.
    EXPECT_EQ(log->passes, (std::vector<EventType>{EventType::Layout, EventType::Repaint, EventType::MouseMove,
                                                   EventType::MouseDown, EventType::MouseDrag}));
    log->passes.clear();
    HeadlessInput::MoveMouse({7, 5});
    HeadlessInput::ReleaseMouse(0, {7, 5});
    HeadlessInput::MoveMouse({8, 5});
    Step();
    EXPECT_EQ(log->passes, (std::vector<EventType>{EventType::Layout, EventType::Repaint, EventType::MouseDrag,
                                                   EventType::MouseUp, EventType::MouseMove}))
        << "the button went down in the frame before";
}

TEST_F(GuiTest, AButtonAnswersOnlyAClickThatStartsAndEndsInsideIt) {
    auto panel = Make("panel")->AddComponent<Panel>();
    struct Case {
        Vector2 down, up;
        int clicks;
    };
    // Screen points: the button spans x 10..110 and y 230..260 from the bottom.
    const Case cases[] = {{{20, 250}, {100, 240}, 1}, {{5, 250}, {20, 250}, 0}, {{20, 250}, {200, 250}, 0}};
    for (const auto& c : cases) {
        panel->clicks = 0;
        // Press and release go into separate frames, so the button has to remember between frames
        // where the press began.
        HeadlessInput::PressMouse(0, c.down);
        Step();
        EXPECT_TRUE(Input::GetMouseButton(0));
        HeadlessInput::ReleaseMouse(0, c.up);
        Step();
        // Shows that the release did arrive, so a count of zero comes from the button and not from
        // a lost event.
        EXPECT_TRUE(Input::GetMouseButtonUp(0));
        EXPECT_EQ(panel->clicks, c.clicks) << c.down.x << "," << c.up.x;
    }
}

TEST_F(GuiTest, RepaintRecordsEachControlWithTheStateAtTheCall) {
    Make("panel")->AddComponent<Panel>();
    Step();
    const auto& list = GUI::drawList();
    // OnGUI ran for both layout and repaint, yet two controls give two commands: the layout pass
    // records nothing.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].kind, GuiDrawCommand::Kind::Label);
    EXPECT_EQ(list[0].text, "score");
    EXPECT_EQ(list[0].color, Color::yellow());
    EXPECT_EQ(list[0].style.name, "label");
    EXPECT_EQ(list[1].kind, GuiDrawCommand::Kind::Button);
    EXPECT_EQ(list[1].position, Rect(10, 40, 100, 30));
}

TEST_F(GuiTest, CalcSizeUsesTheFixedMetricWithPaddingAndBoldWidth) {
    // Works on a copy, so the shared skin keeps its own label style.
    GUIStyle style(GUI::skin()->label);
    style.fontSize = 20;
    style.padding = {1, 3, 2, 4};
    EXPECT_EQ(style.CalcSize(GUIContent("abcd")), Vector2(4 * 10 + 4, 25 + 6));
    style.fontStyle = FontStyle::Bold;
    // Bold widens each character to 11. The longest line sets the width, 4 * 11 + 4 = 48, and two
    // lines give 2 * 25 + 6 = 56.
    EXPECT_EQ(style.CalcSize(GUIContent("abcd\nab")), Vector2(44 + 4, 50 + 6));
    EXPECT_EQ(GUIStyle().CalcSize(GUIContent("é")), Vector2(7, 17)) << "one code point, default size 13";
    GUIStyle copy(style);
    copy.fontSize = 8;
    EXPECT_EQ(style.fontSize, 20) << "a copied style is independent";
}

class Painter : public MonoBehaviour {
public:
    Ref<Texture> texture;
    void OnGUI() override {
        GUI::DrawTexture(Rect(0, 0, 100, 50), texture, ScaleMode::ScaleToFit);
        GUI::DrawTextureWithTexCoords(Rect(0, 0, 10, 10), texture, Rect(0.5f, 0, 0.5f, 1));
    }
};

TEST_F(GuiTest, TexturesAreRecordedWithTheirFittedRectangleAndCoordinates) {
    auto painter = Make("painter")->AddComponent<Painter>();
    painter->texture = Texture2D::Create(10, 10);
    Step();
    ASSERT_EQ(GUI::drawList().size(), 2u);
    // The square texture is limited by the height of 50, and the 50 left over in width is split
    // evenly, hence x 25.
    EXPECT_EQ(GUI::drawList()[0].position, Rect(25, 0, 50, 50));
    EXPECT_EQ(GUI::drawList()[1].texCoords, Rect(0.5f, 0, 0.5f, 1));
    EXPECT_TRUE(GUI::drawList()[1].texture == painter->texture);
}

} // namespace
} // namespace engine::testing
