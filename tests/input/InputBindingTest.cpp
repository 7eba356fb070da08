/*
 * Checks the value type that names one key, button or axis of an input source: its text form,
 * equality and hash, its names and number limits, and the filters that sort bindings by device.
 * The last two tests read bindings through the virtual source, which holds values set by name, and
 * through the engine source, whose whole candidate list must be readable under the project's
 * settings.
 */
#include <gtest/gtest.h>

#include "engine/content/ContentFolder.h"
#include "engine/content/ProjectSettings.h"
#include "engine/input/KeyNames.h"
#include "engine/lang/Exceptions.h"
#include "input/bindings/BindingFilters.h"
#include "input/bindings/InputBinding.h"
#include "input/library/InputLibrary.h"
#include "input/sources/EngineInputSource.h"
#include "input/sources/VirtualInputSource.h"
#include "tests/support/EngineTest.h"

namespace skarvel {
namespace {

class InputBindingTest : public engine::testing::EngineTest {};

TEST_F(InputBindingTest, TextFormRoundTripsAndRefusesOtherFieldCounts) {
    const InputBinding axis("Engine", "joystick axis 2", true);
    for (const auto& binding : {InputBinding::Space(), axis, axis.Negative(), axis.Positive()}) {
        const InputBinding back = InputBinding::Parse(binding.ToText());
        EXPECT_EQ(back, binding) << binding.ToText();
        // Equality ignores the direction of a key, so the check above would not notice if the text
        // of Space changed it.
        EXPECT_EQ(back.Direction, binding.Direction) << binding.ToText();
    }
    for (const char* text : {"Engine|key", "Engine|key|a|b"}) EXPECT_THROW(InputBinding::Parse(text), engine::Exception) << text;
}

TEST_F(InputBindingTest, DirectionCountsOnlyBetweenAxes) {
    InputBinding key = InputBinding::Space();
    InputBinding other = key;
    other.Direction = 1;
    EXPECT_EQ(key, other);
    const InputBinding axis("Engine", "joystick axis 1", true);
    EXPECT_NE(axis.Negative(), axis.Positive());
    EXPECT_EQ(axis.Apply(0.8f), 0.0f) << "no direction reads nothing";
    // The negative half turns -0.8 into 0.8, so each half of an axis reads as a positive amount.
    EXPECT_FLOAT_EQ(axis.Negative().Apply(-0.8f), 0.8f);
    // Unequal bindings may share a hash, but equal ones must. Two keys that differ only in
    // direction compare equal, so the direction has to stay out of the hash.
    EXPECT_EQ(std::hash<InputBinding>{}(axis.Negative()), std::hash<InputBinding>{}(axis.Positive()));
}

TEST_F(InputBindingTest, KeyCodesGiveTheEnginesKeyNames) {
    EXPECT_EQ(InputBinding::FromKeyCode(0), InputLibrary::NoBinding());
    for (const auto& key : engine::KeyNames::Keyboard())
        EXPECT_EQ(InputBinding::FromKeyCode(key.code).Name, key.name) << key.member;
    EXPECT_EQ(InputBinding::Keypad7().Name, "[7]");
    EXPECT_EQ(InputBinding::KeypadEnter().Name, "enter");
    // Both give one name, so bindings made from the two cannot be told apart.
    EXPECT_EQ(InputBinding::LeftWindows().Name, InputBinding::LeftApple().Name);
    EXPECT_EQ(InputBinding::FromKeyCode(engine::KeyCode::Joystick2Button7).Name, "joystick 2 button 7");
    EXPECT_EQ(InputBinding::FromKeyCode(engine::KeyCode::Mouse1).Name, "mouse 1");
}

TEST_F(InputBindingTest, JoystickAndMouseNumbersAreChecked) {
    EXPECT_EQ(InputBinding::JoystickButton(11, 19).Name, "joystick 11 button 19");
    EXPECT_EQ(InputBinding::JoystickButton(4).Name, "joystick button 4");
    EXPECT_EQ(InputBinding::JoystickAxis(3, 10).Name, "joystick 3 axis 10");
    EXPECT_EQ(InputBinding::MouseButton(6).Name, "mouse 6");
    // Each case lies just past a limit: joysticks go from 0 to 11, their buttons from 0 to 19,
    // axes from 1 to 10, and mouse buttons end at 6. ForJoystick also refuses a keyboard key, and
    // a virtual binding even when its name reads like a joystick button.
    const std::vector<std::function<void()>> refused{
        [] { InputBinding::JoystickButton(12, 0); }, [] { InputBinding::JoystickButton(0, 20); },
        [] { InputBinding::JoystickButton(-1, 0); }, [] { InputBinding::JoystickAxis(0, 0); },
        [] { InputBinding::JoystickAxis(0, 11); },   [] { InputBinding::MouseButton(7); },
        [] { InputBinding::ForJoystick(InputBinding::Space(), 1); },
        [] { InputBinding::ForJoystick(VirtualInputSource::MakeBinding("joystick button 1", false), 1); },
    };
    for (size_t i = 0; i < refused.size(); ++i) EXPECT_THROW(refused[i](), engine::Exception) << "case " << i;
}

TEST_F(InputBindingTest, ForJoystickMovesAButtonOrAxisToAnotherJoystick) {
    // Joystick 0 means any joystick, and its names carry no number: button 5 of joystick 3 becomes
    // "joystick button 5".
    EXPECT_EQ(InputBinding::ForJoystick(InputBinding::JoystickButton(3, 5), 0), InputBinding::JoystickButton(5));
    // With one argument JoystickAxis takes the axis number, with two the joystick comes first.
    // Axes compare by direction too, so this also shows that the positive half is kept.
    EXPECT_EQ(InputBinding::ForJoystick(InputBinding::JoystickAxis(2).Positive(), 7),
              InputBinding::JoystickAxis(7, 2).Positive());
}

TEST_F(InputBindingTest, ClassificationAndFilters) {
    const auto button = InputBinding::JoystickButton(1, 0);
    const auto axis = InputBinding::JoystickAxis(1);
    EXPECT_TRUE(InputBinding::AnyKey()(InputBinding::A()));
    EXPECT_FALSE(InputBinding::AnyKey()(button));
    EXPECT_TRUE(InputBinding::AnyJoystick()(axis));
    // The first flag lets axes through and the second buttons.
    EXPECT_FALSE(InputBinding::AnyJoystick(false, true)(axis));
    EXPECT_TRUE(InputBinding::AnyJoystick(false, true)(button));
    EXPECT_TRUE(InputBinding::AnyMouse(true, false)(InputBinding::ExtraAxis1()));
    // The filter goes by the source, so a virtual binding called a does not pass for the
    // keyboard's A.
    EXPECT_FALSE(InputBinding::AnyEngine()(VirtualInputSource::MakeBinding("a", false)));
    const auto notA = BindingFilters::Excluding(BindingFilters::Any(), {InputBinding::A()});
    EXPECT_FALSE(notA(InputBinding::A()));
    EXPECT_TRUE(notA(InputBinding::B()));
}

TEST_F(InputBindingTest, VirtualValuesReadZeroUntilSetAndAfterClear) {
    VirtualInputSource source;
    const auto binding = VirtualInputSource::MakeBinding("fire", false);
    EXPECT_EQ(source.GetValue(binding), 0.0f);
    source.SetValue("fire", 0.5f);
    EXPECT_EQ(source.GetValue(binding), 0.5f);
    source.Clear();
    EXPECT_EQ(source.GetValue(binding), 0.0f);
}

TEST_F(InputBindingTest, EveryCandidateOfTheEngineSourceReadsUnderTheProjectSettings) {
    engine::ContentFolder::set_Root("content");
    // Joystick axes are read through the project's input axes, so the settings must be applied
    // before the source reads any value.
    engine::ProjectSettings::Read().Apply();
    EngineInputSource source;
    const auto& bindings = source.GetBindings();
    EXPECT_EQ(&bindings, &source.GetBindings()) << "built once";
    // 128 keys, the key codes' joystick buttons (any and 1-4), joysticks 5-11, their axes, three more.
    EXPECT_EQ(bindings.size(), 128u + 5 * 20 + 7 * 20 + 11 * 10 + 3);
    for (const auto& binding : bindings) {
        EXPECT_NO_THROW(source.GetValue(binding)) << binding.ToText();
        // The list is read as it stands, then each joystick axis once more as the positive half of
        // the same axis on any joystick.
        if (binding.IsAxis && InputBinding::IsJoystick(binding, true, false)) {
            EXPECT_NO_THROW(source.GetValue(InputBinding::ForJoystick(binding, 0).Positive())) << binding.ToText();
        }
    }
    EXPECT_EQ(source.GetValue(InputBinding::NoAxis()), 0.0f);
}

} // namespace
} // namespace skarvel
