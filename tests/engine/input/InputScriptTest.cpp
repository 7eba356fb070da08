/*
 * Checks that a text script of timed events drives Input, and that faulty scripts are refused with
 * file, line and reason. Parse validates the whole text up front; the resulting script is handed
 * to InputState, and stepping frames then applies the events as their time comes.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/lang/Exceptions.h"
#include "engine/time/Time.h"
#include "tests/support/EngineTest.h"

namespace engine::testing {
namespace {

class InputScriptTest : public EngineTest {};

TEST_F(InputScriptTest, EventsApplyInTheFirstFrameThatReachesTheirTime) {
    // Also covers comments, blank lines, quoted names with spaces, and two events at the same
    // time.
    auto script = InputScript::Parse("s.txt", "# keys\n\n0.5 key-down \"left shift\"\n0.5 key-up \"left shift\"\n"
                                              "1 key-down space\n1 joystick 3 \"My Pad\"\n");
    InputState::Get().set_Script(script);
    // Stops game time, so the events can only come due by real time.
    Time::set_timeScale(0.0f);
    int downFrame = 0;
    while (Time::realtimeSinceStartup() < 1.1f) {
        Step();
        if (Input::GetKeyDown("left shift")) downFrame = Time::frameCount();
    }
    EXPECT_EQ(downFrame, 30) << "0.5 s at 60 fps, with the game paused";
    EXPECT_TRUE(Input::GetKey("space"));
    // Slots count from 1, so naming slot 3 leaves two empty names before it.
    EXPECT_EQ(Input::GetJoystickNames(), (std::vector<std::string>{"", "", "My Pad"}));
}

TEST_F(InputScriptTest, BadScriptsNameTheirLineAndReason) {
    // The touch cases show that Parse tracks which fingers are down: the second touch-end for
    // finger 3 fails because the first lifted it.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"1 jump", "s.txt:1: unknown event 'jump'"},
        {"1 key-down foo", "s.txt:1: unknown key 'foo'"},
        {"x key-down a", "s.txt:1: bad number for seconds: 'x'"},
        {"1 key-down a\n0.5 key-up a", "s.txt:2: time 0.5 goes back"},
        {"1 joystick 12 \"P\"", "s.txt:1: joystick slot 12 is out of range 1-11"},
        {"1 joy-axis 1 29 0", "s.txt:1: joystick axis 29 is out of range 1-28"},
        {"1 touch-move 3 1 1", "s.txt:1: finger 3 is not down"},
        {"1 touch-begin 3 1 1\n2 touch-end 3\n3 touch-end 3", "s.txt:3: finger 3 is not down"},
        {"1 key-down \"left shift", "s.txt:1: a quoted name has no closing quote"},
        {"1 mouse-move 1", "s.txt:1: mouse-move takes 2 argument(s)"},
    };
    for (const auto& [text, message] : cases) {
        try {
            InputScript::Parse("s.txt", text);
            ADD_FAILURE() << text << ": accepted";
        } catch (const FormatError& error) {
            EXPECT_EQ(error.what(), message) << text;
        }
    }
}

} // namespace
} // namespace engine::testing
