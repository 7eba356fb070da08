/*
 * Drives the input library's listen mode with simulated keys and joystick axes, and checks which
 * slot of which control receives the press. The fixture adds a control with one slot and another
 * with two, and subscribes handlers that turn each notification into text in events. A test starts
 * a listen, changes the headless input, steps frames so that the library can see the change, then
 * compares events and the controls' bindings. Because notifications share one list, a comparison
 * checks their order as well as their content.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/ProjectSettings.h"
#include "engine/input/HeadlessInput.h"
#include "input/controls/AxisControl.h"
#include "input/controls/ButtonControl.h"
#include "tests/input/InputFixture.h"

namespace skarvel {
namespace {

using engine::HeadlessInput;
using engine::KeyCode;

class RebindingTest : public testing::InputFixture {
protected:
    void SetUp() override {
        // The base set-up runs first because the lines below already use Add and library.
        InputFixture::SetUp();
        // The project's axes, which the engine source's joystick candidates read.
        engine::ProjectSettings::Read().Apply();
        // The starting bindings differ from the keys the tests bind, so GetBinding tells a rebound
        // slot from an untouched one: Move starts with LeftArrow and RightArrow, and a tap of A
        // turns only slot 0 into A.
        jump = Add(std::make_shared<ButtonControl>("Jump", InputBinding::UpArrow()));
        move = Add(std::make_shared<AxisControl>("Move", InputBinding::LeftArrow(), InputBinding::RightArrow()));
        library->add_ListenSlotStarted(InputCallback2::FromFunction(
            [this](const std::shared_ptr<InputControl>& c, int32_t slot) { Note("Started", c, slot); }));
        library->add_ListenSlotBound(InputCallback2::FromFunction(
            [this](const std::shared_ptr<InputControl>& c, int32_t slot) { Note("Bound", c, slot); }));
        // The control passed at the finish may be null. A non-null one would add ", a control" to
        // the text, so an exact match with "Finished(true)" also proves that none was passed.
        library->add_ListenFinished(InputCallback::FromFunction([this](const std::shared_ptr<InputControl>& c, bool ok) {
            events.push_back(std::string("Finished(") + (ok ? "true" : "false") + (c ? ", a control" : "") + ")");
        }));
    }
    // Builds entries such as "Bound(Move 1)"; a null control is written as "none" instead of being
    // dereferenced.
    void Note(const char* what, const std::shared_ptr<InputControl>& control, int32_t slot) {
        events.push_back(std::string(what) + "(" + (control ? control->Name : "none") + " " + std::to_string(slot) + ")");
    }
    // The Step between press and release gives the library a frame in which the key is down. The
    // second Step lets it see the key up before the next press.
    void Tap(KeyCode key) {
        HeadlessInput::PressKey(key);
        Step();
        HeadlessInput::ReleaseKey(key);
        Step();
    }

    std::shared_ptr<ButtonControl> jump;
    std::shared_ptr<AxisControl> move;
    std::vector<std::string> events;
};

TEST_F(RebindingTest, EverySlotOfAnAxisIsFilledInTurn) {
    // Slot -1 starts at slot 0 and goes on through the rest. Move has two slots, so the taps of A
    // and D complete it.
    library->StartListen(move, -1, InputBinding::AnyKey());
    EXPECT_TRUE(library->IsListening());
    Tap(KeyCode::A);
    Tap(KeyCode::D);
    EXPECT_EQ(events, (std::vector<std::string>{"Started(Move 0)", "Bound(Move 0)", "Started(Move 1)",
                                                "Bound(Move 1)", "Finished(true)"}));
    EXPECT_EQ(move->GetBinding(0), InputBinding::A());
    EXPECT_EQ(move->GetBinding(1), InputBinding::D());
    EXPECT_FALSE(library->IsListening());
}

TEST_F(RebindingTest, AListenStartedFromTheCancelHandlerStillBinds) {
    bool again = true;
    library->add_ListenFinished(InputCallback::FromFunction([&](const std::shared_ptr<InputControl>&, bool ok) {
        // The exchange lets the restart happen once: the first failed finish reads true and clears
        // the flag, so a later failure would not start another listen.
        if (!ok && std::exchange(again, false)) library->StartListen(jump, 0, InputBinding::AnyKey());
    }));
    library->StartListen(move, 0, InputBinding::AnyKey());
    Step();
    library->CancelListen();
    // These frames would expose late clean-up of the cancelled listen that also ended the new one.
    Step(2);
    ASSERT_TRUE(library->IsListening());
    Tap(KeyCode::S);
    EXPECT_EQ(jump->GetBinding(0), InputBinding::S());
    EXPECT_FALSE(library->IsListening());
}

TEST_F(RebindingTest, AKeyHeldAtTheStartIsTakenOnlyAfterANewPressAndThenReadsNothingUntilReleased) {
    HeadlessInput::PressKey(KeyCode::Space);
    // UpArrow is Jump's present binding, which makes the button read true before the listen; Space
    // is the key that will replace it.
    HeadlessInput::PressKey(KeyCode::UpArrow);
    Step();
    EXPECT_TRUE(library->GetButton("Jump"));
    library->StartListen(jump, 0, InputBinding::AnyKey());
    EXPECT_FALSE(library->GetButton("Jump")) << "while listening every query answers nothing";
    Step(2);
    EXPECT_TRUE(library->IsListening()) << "the held keys are not taken";
    HeadlessInput::ReleaseKey(KeyCode::Space);
    HeadlessInput::ReleaseKey(KeyCode::UpArrow);
    Step();
    // This press follows a frame with both keys up, so it counts as new and is taken.
    HeadlessInput::PressKey(KeyCode::Space);
    Step(3);
    EXPECT_EQ(jump->GetBinding(0), InputBinding::Space());
    EXPECT_EQ(events.back(), "Finished(true)") << "the finish names no control";
    EXPECT_FALSE(library->GetButton("Jump")) << "the completing press is claimed until released";
    HeadlessInput::ReleaseKey(KeyCode::Space);
    Step();
    // Space was released and seen up for a frame, so this press reaches the button through its new
    // binding.
    HeadlessInput::PressKey(KeyCode::Space);
    Step();
    EXPECT_TRUE(library->GetButton("Jump"));
}

TEST_F(RebindingTest, CancelKeysAndCancelListenEndWithoutABinding) {
    HeadlessInput::PressKey(KeyCode::Escape);
    Step();
    // Escape is already down, so the listen both starts and ends inside this call, with no Step
    // between.
    library->StartListen(jump);
    EXPECT_FALSE(library->IsListening()) << "a held cancel key ends at once";
    EXPECT_EQ(events, (std::vector<std::string>{"Started(Jump 0)", "Finished(false)"}));
    HeadlessInput::ReleaseKey(KeyCode::Escape);
    Step();

    events.clear();
    library->StartListen(move, InputBinding::AnyKey());
    Tap(KeyCode::A);
    library->CancelListen();
    // The second cancel finds nothing listening and must add no entry: the list below holds a
    // single "Finished(false)".
    library->CancelListen();
    Step(2);
    EXPECT_EQ(events, (std::vector<std::string>{"Started(Move 0)", "Bound(Move 0)", "Started(Move 1)",
                                                "Finished(false)"}));
    EXPECT_EQ(move->GetBinding(0), InputBinding::A()) << "a slot bound before the cancel stays";
    // Slot 1 was started but never bound, so it keeps its default.
    EXPECT_EQ(move->GetBinding(1), InputBinding::RightArrow());
}

TEST_F(RebindingTest, AJoystickAxisBindsWithTheSideItWasPushedTo) {
    HeadlessInput::SetJoystick(1, "Pad");
    // The same axis is pushed both ways: -0.8 must give Direction -1 and 0.8 must give 1, so the
    // sign has to come from the push.
    for (const float push : {-0.8f, 0.8f}) {
        SCOPED_TRACE(push);
        library->StartListen(jump, 0, InputBinding::AnyJoystick());
        HeadlessInput::SetJoystickAxis(1, 2, push);
        Step(2);
        const InputBinding& bound = jump->GetBinding(0);
        EXPECT_TRUE(bound.IsAxis);
        EXPECT_EQ(bound.Direction, push < 0.0f ? -1 : 1);
        // The axis goes back to rest, or the second round would begin its listen with the axis
        // still pushed.
        HeadlessInput::SetJoystickAxis(1, 2, 0.0f);
        Step(2);
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(RebindingTest, TheGuardedStartRefusesWhatItCannotListenFor) {
    EXPECT_THROW(library->StartListen(library->FindControl("Jump"), -1, {}), engine::Exception) << "a group";
    // Move has slots 0 and 1, so 2 is the first index out of range.
    EXPECT_THROW(library->StartListen(move, 2, {}), engine::Exception) << "index = binding count";
    // This start is accepted and leaves a listen running, which the next two starts run into.
    library->StartListen(move, -1, {});
    EXPECT_THROW(library->StartListen(jump, 0, {}), engine::Exception) << "already listening";
    // The unguarded start replaces a running routine, which then ends without a word.
    library->StartListen(jump);
    Tap(KeyCode::B);
    EXPECT_EQ(jump->GetBinding(0), InputBinding::B());
    EXPECT_EQ(move->GetBinding(0), InputBinding::LeftArrow());
    EXPECT_EQ(events, (std::vector<std::string>{"Started(Move 0)", "Started(Jump 0)", "Bound(Jump 0)", "Finished(true)"}));
}

TEST_F(RebindingTest, DisablingTheLibraryCancelsListeningThenSaves) {
    // After the tap slot 0 is bound and slot 1 still waits, so disabling meets both a finished
    // change and an open listen.
    library->StartListen(move, InputBinding::AnyKey());
    Tap(KeyCode::A);
    library->set_enabled(false);
    EXPECT_FALSE(library->IsListening());
    EXPECT_EQ(events.back(), "Finished(false)");
    // The test makes no save call itself, so finding A's text under the section and control id
    // shows that disabling stored the new binding.
    const auto stored = library->Store->GetString(*library, library->SectionName() + "/" + move->Id());
    ASSERT_TRUE(stored);
    EXPECT_NE(stored->find(InputBinding::A().ToText()), std::string::npos) << *stored;
    library->set_enabled(true);
    Hold("nothing");
    // A routine that resumed after enabling would take this D for slot 1.
    Tap(KeyCode::D);
    EXPECT_EQ(move->GetBinding(1), InputBinding::RightArrow()) << "the old routine does not come back";
}

} // namespace
} // namespace skarvel
