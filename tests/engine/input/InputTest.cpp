/*
 * Checks the Input queries against simulated devices: keys, joysticks, axes, mouse and touches.
 * HeadlessInput calls queue changes, and nothing is visible until the next Step, so the tests
 * alternate between feeding events and stepping. Down and up states last one frame, while held
 * states persist until a release. Axis tests first install their own axis definitions through
 * UseAxes; their expected values rest on 60 frames per second.
 */
#include <gtest/gtest.h>

#include "engine/content/ProjectSettings.h"
#include "engine/input/HeadlessInput.h"
#include "engine/input/Input.h"
#include "engine/input/KeyNames.h"
#include "engine/lang/Exceptions.h"
#include "tests/support/EngineTest.h"

namespace engine::testing {
namespace {

class InputTest : public EngineTest {
protected:
    // Takes the inside of a JSON array, one or more objects separated by commas, and wraps it into
    // a minimal project file. Call it before the Step whose axis values are to be read.
    void UseAxes(const std::string& axes) {
        ProjectSettings::Parse("project.json", R"({"inputAxes": [)" + axes + "]}").Apply();
    }
};

TEST_F(InputTest, KeysGoDownForOneFrameAndStayHeldUntilReleased) {
    HeadlessInput::PressKey("left shift");
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftShift)) << "nothing changes before the next frame";
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftShift));
    EXPECT_TRUE(Input::GetKey("left shift"));
    EXPECT_TRUE(Input::anyKeyDown());
    Step();
    EXPECT_FALSE(Input::GetKeyDown("left shift"));
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftShift));
    EXPECT_TRUE(Input::anyKey());
    HeadlessInput::ReleaseKey(KeyCode::LeftShift);
    Step();
    EXPECT_TRUE(Input::GetKeyUp("left shift"));
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftShift));
    EXPECT_FALSE(Input::anyKey());

    // Press and release queued for the same frame must not cancel out: both edges show, though the
    // key does not count as held.
    HeadlessInput::PressKey(KeyCode::Space);
    HeadlessInput::ReleaseKey(KeyCode::Space);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space) && Input::GetKeyUp(KeyCode::Space)) << "both edges in one frame";
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

TEST_F(InputTest, KeyNamesCoverKeysMiceAndEveryJoystick) {
    // Pins the size of the table, so a key lost or added by accident shows up.
    EXPECT_EQ(KeyNames::Keyboard().size(), 133u);
    for (const auto& [code, name] : std::vector<std::pair<KeyCode, std::string>>{
             {KeyCode::A, "a"}, {KeyCode::Keypad1, "[1]"}, {KeyCode::KeypadEnter, "enter"},
             {KeyCode::PageUp, "page up"}, {KeyCode::Mouse0, "mouse 0"},
             {KeyCode::Joystick3Button19, "joystick 3 button 19"}, {KeyCode::JoystickButton0, "joystick button 0"}})
        EXPECT_EQ(KeyNames::NameOf(static_cast<int32_t>(code)), name);
    EXPECT_EQ(KeyNames::CodeOf("joystick 11 button 19"), KeyNames::JoystickButton(11, 19));
    // CodeOf answers an unknown name with -1, whereas Input::GetKey below throws for one. Joystick
    // 11 is accepted and 12 is already out of range.
    EXPECT_EQ(KeyNames::CodeOf("joystick 12 button 0"), -1);
    try {
        Input::GetKey("foo");
        FAIL() << "no error";
    } catch (const ArgumentError& error) {
        EXPECT_STREQ(error.what(), "Input Key named: foo is unknown");
    }
}

TEST_F(InputTest, AJoystickButtonIsAlsoAnyJoysticksButton) {
    HeadlessInput::SetJoystick(2, "Pad");
    HeadlessInput::PressKey("joystick 2 button 5");
    Step();
    EXPECT_TRUE(Input::GetKeyDown("joystick button 5"));
    EXPECT_TRUE(Input::GetKey(KeyCode::Joystick2Button5));
    // An empty name removes the joystick. Its slot stays in the list, which is why two empty names
    // are expected below.
    HeadlessInput::SetJoystick(2, "");
    Step();
    EXPECT_TRUE(Input::GetKeyUp("joystick button 5")) << "a removed joystick lets go of its buttons";
    EXPECT_EQ(Input::GetJoystickNames(), (std::vector<std::string>{"", ""}));
}

TEST_F(InputTest, KeyAxesRampAtTheirSensitivityAndSnapOnReversal) {
    // Two entries share one name. The first ramps slowly and snaps; the second reaches its limit
    // within one frame.
    UseAxes(R"({"name": "Horizontal", "negativeButton": "left", "positiveButton": "right", "gravity": 3,
                "sensitivity": 3, "snap": true},
               {"name": "Horizontal", "positiveButton": "d", "gravity": 1000, "sensitivity": 1000})");
    HeadlessInput::PressKey(KeyCode::RightArrow);
    // Each frame adds 3 / 60 = 0.05, so 19 frames reach about 0.95 and the twentieth completes the
    // ramp.
    Step(19);
    EXPECT_LT(Input::GetAxis("Horizontal"), 1.0f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f) << "raw does no smoothing";
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f) << "sensitivity 3 at 60 fps: 20 frames";
    HeadlessInput::ReleaseKey(KeyCode::RightArrow);
    HeadlessInput::PressKey(KeyCode::LeftArrow);
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.05f) << "snap: from 0, not from 1";
    HeadlessInput::ReleaseKey(KeyCode::LeftArrow);
    HeadlessInput::PressKey("d");
    Step();
    // The d entry would move by 1000 / 60 in one frame and is limited to 1.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f) << "the larger of the two entries";
    // An axis name also works as a button name, and its positive key d went down in this frame.
    EXPECT_TRUE(Input::GetButtonDown("Horizontal"));
    EXPECT_TRUE(Input::GetButton("Horizontal"));
}

TEST_F(InputTest, JoystickAndMouseAxesReadTheDevice) {
    // The axis number in the settings counts from 0 and the one in SetJoystickAxis from 1, so axis
    // 1 here reads device axis 2. An entry without joyNum listens to all joysticks.
    UseAxes(R"({"name": "Stick", "type": "JoystickAxis", "axis": 1, "dead": 0.2},
               {"name": "Second", "type": "JoystickAxis", "axis": 1, "joyNum": 2, "invert": true},
               {"name": "Mouse X", "type": "MouseMovement", "axis": 0, "sensitivity": 0.5})");
    HeadlessInput::SetJoystick(1, "One");
    HeadlessInput::SetJoystick(2, "Two");
    HeadlessInput::SetJoystickAxis(1, 2, 0.1f);
    HeadlessInput::SetJoystickAxis(2, 2, -0.6f);
    HeadlessInput::MoveMouse({10, 0});
    Step();
    // The value comes through unscaled: -0.6 lies outside the dead zone of 0.2 and is not
    // stretched or shrunk for it.
    EXPECT_FLOAT_EQ(Input::GetAxis("Stick"), -0.6f) << "joystick 0: the largest magnitude";
    EXPECT_FLOAT_EQ(Input::GetAxis("Second"), 0.6f);
    // Mouse movement is the distance times the sensitivity, 10 * 0.5, with no ramp and no frame
    // time.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 5.0f);
    // Leaves joystick 1's 0.1 as the largest value, which is below the dead zone of 0.2.
    HeadlessInput::SetJoystickAxis(2, 2, 0.0f);
    Step();
    EXPECT_EQ(Input::GetAxis("Stick"), 0.0f) << "inside the dead zone";
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f) << "the mouse did not move this frame";
    EXPECT_EQ(Input::GetJoystickNames(), (std::vector<std::string>{"One", "Two"}));
}

TEST_F(InputTest, UndefinedAxesAndButtonsRaiseTheEnginesText) {
    // Axes and buttons share this ending, and the comparison covers the whole message, line break
    // included.
    const std::string tail = " is not setup.\n To change the input settings use: Edit -> Settings -> Input";
    try {
        Input::GetAxisRaw("Nope");
        FAIL();
    } catch (const ArgumentError& error) {
        EXPECT_EQ(error.what(), "Input Axis Nope" + tail);
    }
    try {
        Input::GetButtonDown("Nope");
        FAIL();
    } catch (const ArgumentError& error) {
        EXPECT_EQ(error.what(), "Input Button Nope" + tail);
    }
}

TEST_F(InputTest, TouchesGoThroughTheirPhases) {
    HeadlessInput::BeginTouch(4, {10, 10});
    // Queued before the first frame has seen the touch. Applying both at once would hide Began, so
    // the phases are spread over two frames.
    HeadlessInput::EndTouch(4);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began) << "an end right after the start waits a frame";
    EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Step();
    // An ended touch is listed for one frame and is then gone.
    EXPECT_EQ(Input::touchCount(), 0);

    HeadlessInput::BeginTouch(1, {10, 10});
    Step();
    // The first Step reports Began; a second one without movement is needed to reach Stationary.
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    HeadlessInput::MoveTouch(1, {13, 6});
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The difference from the frame before: 13 - 10 = 3 and 6 - 10 = -4.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(3, -4));
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(13, 6));
    HeadlessInput::EndTouch(1);
    Step();
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Ended);
    // The finger did not move since the last frame, so the final delta is zero although the touch
    // had moved before.
    EXPECT_EQ(Input::touches()[0].deltaPosition, Vector2());
    // The ended touch still occupies index 0 in this frame, so index 1 is the first one out of
    // range.
    EXPECT_THROW(Input::GetTouch(1), ArgumentError);
}

} // namespace
} // namespace engine::testing
