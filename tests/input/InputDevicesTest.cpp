/*
 * Drives the device layer with simulated keys, touches and joystick names, and checks which
 * controls it builds into the library, which controller profile it picks, which device it takes to
 * be in use and how it labels prompts. A test usually fills a host's fields, wakes it, feeds
 * input, steps frames and then asks the static InputDevices functions. Those functions answer for
 * one current host, so a test must wake its host before it asks about a profile, and must step
 * after feeding input for the change to be seen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/content/ProjectSettings.h"
#include "engine/input/HeadlessInput.h"
#include "engine/lang/Delegate.h"
#include "engine/object/AssetStore.h"
#include "engine/render/Texture2D.h"
#include "engine/time/Time.h"
#include "input/InputTexts.h"
#include "input/controls/ButtonControl.h"
#include "input/devices/InputDevices.h"
#include "input/library/InputLibrary.h"
#include "input/sources/VirtualInputSource.h"
#include "persistence/save/SaveStore.h"
#include "tests/audio/LogCapture.h"
#include "tests/support/EngineTest.h"

namespace skarvel {
namespace {

using engine::HeadlessInput;
using engine::KeyCode;
using engine::Ref;
namespace Texts = InputTexts;

// Counts the device changes it hears; held by a shared pointer, so the layer holds it weakly.
struct DeviceListener : std::enable_shared_from_this<DeviceListener> {
    void OnChanged(const std::string& name) { heard.push_back(name); }
    std::vector<std::string> heard;
};

class InputDevicesTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The project's axes, which the engine source's joystick bindings read.
        engine::ProjectSettings::Read().Apply();
        // The library exists before any host wakes, because a waking host looks for one and
        // reports an error when there is none.
        library = Make("input")->AddComponent<InputLibrary>();
    }

    // A joystick name gives the profile a rule to be matched by. Without one it has no rule, and
    // the tests use it only as a default or forced profile.
    static Ref<InputProfile> Profile(const std::string& name, const std::string& joystick = {}) {
        auto profile = engine::ScriptableObject::CreateInstance<InputProfile>();
        profile->profileName = name;
        profile->set_name(name);
        if (!joystick.empty()) profile->matchRules = {{8, joystick, false, {}, {}}};
        // Four bindings but three controls: the two move entries join into one axis beside Jump
        // and Grab, which is why the tests count 3 controls in the controller group.
        profile->bindings = {{2, 1, Texts::kMoveNegative}, {1, 1, Texts::kMovePositive}, {3, 0, Texts::kJump},
                             {3, 1, Texts::kGrab}};
        return profile;
    }
    // A host whose fields are set before it wakes, as a scene sets them.
    template <class Configure>
    Ref<InputDevices> WakeHost(Configure configure) {
        auto object = Make("devices");
        object->SetActive(false);
        auto host = object->AddComponent<InputDevices>();
        configure(*host);
        object->SetActive(true);
        return host;
    }
    Ref<InputDevices> WakeHost() {
        return WakeHost([](InputDevices&) {});
    }
    std::vector<std::shared_ptr<InputControl>> GroupControls(const std::string& group) {
        std::vector<std::shared_ptr<InputControl>> found;
        for (const auto& control : InputLibrary::EnumerateControls(*library))
            if (control->Group == group) found.push_back(control);
        return found;
    }
    static std::string Prompt(std::string_view text) { return InputDevices::FormatPrompt(text).value_or("<none>"); }

    Ref<InputLibrary> library;
};

TEST_F(InputDevicesTest, TheFirstWakeBuildsTheKeyboardAndTouchSetsOverTheStoredBindings) {
    EXPECT_TRUE(InputDevices::IsSupported()) << "before any component";
    EXPECT_FALSE(InputDevices::CurrentDeviceName());
    // A stored binding of the keyboard's jump, in the section detection uses.
    library->SectionNumber = 2;
    auto stored = std::make_shared<ButtonControl>(Texts::kJump, Texts::kKeyboardGroup, Texts::kKeyJumpId,
                                                  InputBinding::UpArrow());
    // Only customised bindings are stored, so Space must differ from the default up arrow. The
    // control the host builds later is another object and finds this entry by the shared id.
    stored->SetBinding(0, InputBinding::Space());
    library->AddControls({stored});
    library->SaveBindings();
    library->RemoveAllControls();
    // Set back to 0, so that the 2 found after the wake must have been set by the host.
    library->SectionNumber = 0;

    auto linuxDefault = Profile("Linux default");
    auto fallback = Profile("Fallback");
    WakeHost([&](InputDevices& host) {
        host.defaultProfile = fallback;
        // The entry marked 8 is the one that applies where this test runs, and it goes ahead of
        // the general default.
        host.defaultsByPlatform = {{4, fallback}, {8, linuxDefault}};
    });

    EXPECT_EQ(GroupControls(Texts::kKeyboardGroup).size(), 11u);
    EXPECT_EQ(GroupControls(Texts::kTouchGroup).size(), 5u);
    EXPECT_EQ(library->SectionNumber, 2);
    EXPECT_FLOAT_EQ(library->DeadZone(), 0.2f);
    EXPECT_TRUE(std::isinf(library->Sensitivity()) && std::isinf(library->Gravity()));
    EXPECT_TRUE(library->GetSource<VirtualInputSource>()) << "the touch set has a source to read";
    // With no controls in the library nothing was saved first, so the stored entry survived to load.
    EXPECT_EQ(library->FindControlById(Texts::kKeyJumpId)->GetBinding(0), InputBinding::Space());
    EXPECT_TRUE(InputDevices::CurrentProfile() == linuxDefault);
    // The wake alone makes touch the device in use, before any input has arrived.
    EXPECT_EQ(InputDevices::CurrentDeviceName(), std::optional<std::string>(Texts::kTouchGroup));
}

TEST_F(InputDevicesTest, DetectionPicksTheForcedTheMatchingOrTheDefaultProfile) {
    auto fallback = Profile("Fallback");
    auto forced = Profile("Forced");
    auto one = Profile("One", "Pad One");
    auto two = Profile("Two", "Pad Two");
    auto three = Profile("Three", "Pad Three");
    auto host = WakeHost([&](InputDevices& h) {
        h.defaultProfile = fallback;
        h.forcedProfile = forced;
        h.profiles = {one, two, three};
    });
    // No joystick is connected, so nothing matches, and a forced profile does not count until its
    // flag is saved as on.
    EXPECT_TRUE(InputDevices::CurrentProfile() == fallback);

    HeadlessInput::SetJoystick(1, "Some Wheel");
    // Detection has to go on past the first joystick, which matches no profile, and past the first
    // two profiles, which match neither joystick.
    HeadlessInput::SetJoystick(2, "Pad Three");
    Step();
    {
        // The capture covers only this detection, so the list below must match line for line: both
        // joysticks in order, then the profile chosen.
        testing::LogCapture log(LogLevel::Info);
        InputDevices::DetectProfile();
        EXPECT_TRUE(InputDevices::CurrentProfile() == three) << "behind a joystick that matches nothing";
        std::vector<std::string> lines;
        for (const auto& entry : log.Entries()) lines.push_back(entry.Message);
        EXPECT_EQ(lines, (std::vector<std::string>{"Joystick: Some Wheel", "Joystick: Pad Three",
                                                   "Controller profile: Three"}));
    }
    EXPECT_EQ(GroupControls(Texts::kControllerGroup).size(), 3u);

    // Detection reads the flag from the saved values, so setting it here and detecting again is
    // enough to switch profiles.
    SaveStore::SetBool(Texts::kForcedProfileKey, true);
    InputDevices::DetectProfile();
    EXPECT_TRUE(InputDevices::CurrentProfile() == forced) << "the forced flag wins";

    // A rebound pad control keeps its binding through switching the forced profile off.
    const std::string reboundName = GroupControls(Texts::kControllerGroup).at(0)->Name;
    // The profiles made here all have the same bindings, so the control comes back under the same
    // name when the profile changes. The controls are rebuilt on the way, so the binding to S has
    // to be saved in order to survive.
    GroupControls(Texts::kControllerGroup).at(0)->SetBinding(0, InputBinding::S());
    library->SaveBindings();
    InputDevices::SetProfileEnabled(false);
    EXPECT_FALSE(SaveStore::GetBool(Texts::kForcedProfileKey));
    EXPECT_TRUE(InputDevices::CurrentProfile() == three);
    // Counted inside the loop's condition, so that a group without the rebound control fails below
    // instead of passing with nothing checked.
    int matched = 0;
    for (const auto& control : GroupControls(Texts::kControllerGroup))
        if (control->Name == reboundName && ++matched) {
            EXPECT_EQ(control->GetBinding(0), InputBinding::S());
        }
    EXPECT_EQ(matched, 1);
    InputDevices::SetProfileEnabled();
    EXPECT_TRUE(InputDevices::CurrentProfile() == forced) << "no value toggles";
    EXPECT_TRUE(SaveStore::GetBool(Texts::kForcedProfileKey));
}

TEST_F(InputDevicesTest, AChangedJoystickListIsNoticedWithinASecondWhilePaused) {
    auto pad = Profile("Pad", "Pad");
    WakeHost([&](InputDevices& h) { h.profiles = {pad}; });
    EXPECT_FALSE(InputDevices::CurrentProfile());
    // With time stopped, the regular look at the joystick list has to run on unscaled time to
    // notice a change.
    engine::Time::set_timeScale(0.0f);

    HeadlessInput::SetJoystick(1, "Pad");
    StepSeconds(1.0);
    EXPECT_TRUE(InputDevices::CurrentProfile() == pad);
    EXPECT_EQ(GroupControls(Texts::kControllerGroup).size(), 3u);

    // A second pad of the same profile: detection rebuilds everything, the profile's controls included.
    HeadlessInput::SetJoystick(2, "Pad");
    StepSeconds(1.0);
    EXPECT_TRUE(InputDevices::CurrentProfile() == pad);
    // Still 3 and not 6: the old controls must go before the profile's controls are added again.
    EXPECT_EQ(GroupControls(Texts::kControllerGroup).size(), 3u);

    // An empty name unplugs the joystick. This host has no default profile, so detection must end
    // with none at all.
    HeadlessInput::SetJoystick(1, "");
    HeadlessInput::SetJoystick(2, "");
    StepSeconds(1.0);
    EXPECT_FALSE(InputDevices::CurrentProfile()) << "the unplugged pad's profile does not linger";
    EXPECT_TRUE(GroupControls(Texts::kControllerGroup).empty());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(InputDevicesTest, TheDeviceInUseIsAnnouncedOnceToLiveHandlers) {
    WakeHost();
    auto listener = std::make_shared<DeviceListener>();
    auto gone = std::make_shared<DeviceListener>();
    InputDevices::add_DeviceChanged(InputDevices::DeviceHandler::Bind<&DeviceListener::OnChanged>(listener));
    InputDevices::add_DeviceChanged(InputDevices::DeviceHandler::Bind<&DeviceListener::OnChanged>(gone));
    // The handler does not keep its listener alive, so this destroys it, and the next announcement
    // has to pass over the dead handler.
    gone.reset();

    HeadlessInput::PressKey(KeyCode::RightArrow);
    // The key is held for three frames, yet the listener must hear of the keyboard once. Touch was
    // in use since the wake, so the keyboard counts as a change.
    Step(3);
    HeadlessInput::ReleaseKey(KeyCode::RightArrow);
    Step();
    EXPECT_EQ(listener->heard, std::vector<std::string>{Texts::kKeyboardGroup});

    HeadlessInput::BeginTouch(0, {10.0f, 10.0f});
    Step();
    EXPECT_EQ(listener->heard, (std::vector<std::string>{Texts::kKeyboardGroup, Texts::kTouchGroup}));
    HeadlessInput::EndTouch(0);
    Step();
}

TEST_F(InputDevicesTest, AnyButtonPressedClaimsEveryHeldButton) {
    WakeHost();
    HeadlessInput::PressKey(KeyCode::C);
    HeadlessInput::PressKey(KeyCode::X);
    Step();
    // The call both answers and claims, and must not stop at the first pressed button: C is Action
    // and X is Grab, and a Grab left unclaimed would still read as pressed.
    EXPECT_TRUE(InputDevices::AnyButtonPressed());
    EXPECT_FALSE(library->GetButton(Texts::kAction));
    EXPECT_FALSE(library->GetButton(Texts::kGrab)) << "the second button is claimed too";
    Step();
    EXPECT_FALSE(library->GetButton(Texts::kGrab)) << "until released";
    // Grab is the name of a control, so GetKey reads the claimed control and not the X key, which
    // is still down.
    EXPECT_TRUE(InputDevices::GetKey(Texts::kGrab) == false);
    HeadlessInput::ReleaseKey(KeyCode::C);
    HeadlessInput::ReleaseKey(KeyCode::X);
    Step();
    EXPECT_FALSE(InputDevices::AnyButtonPressed());
    HeadlessInput::PressKey(KeyCode::C);
    Step();
    EXPECT_TRUE(library->GetButton(Texts::kAction)) << "a new press counts again";
    EXPECT_TRUE(InputDevices::GetKey("c")) << "a name that is no control reads the engine's key";
}

TEST_F(InputDevicesTest, PromptsUseTheLabelsOfTheDeviceInUse) {
    auto image = engine::AssetStore::Create<engine::Texture2D>(4, 4);
    auto pad = Profile("Pad");
    // Jump has only a text label, while Grab has an image as well, which takes the place of its
    // text in a prompt.
    pad->displayNames = {{"Jump", "A", {}}, {"Grab", "B", image}};
    WakeHost([&](InputDevices& h) { h.defaultProfile = pad; });
    EXPECT_FALSE(InputDevices::FormatPrompt(""));

    const std::string prompt = "[Move] [Jump] [Action] [Grab] [Tap]";
    // No control answers to Tap, so its brackets stay in the text.
    EXPECT_EQ(Prompt(prompt), "arrow keys up c x [Tap]") << "touch play shows the keyboard's labels";
    auto axis = library->GetChild(Texts::kMoveAxis, Texts::kKeyboardGroup, 0);
    axis->SetBinding(0, InputBinding::A());
    axis->SetBinding(1, InputBinding::D());
    // The label for the arrow keys fits only the default bindings. Once left and right are rebound
    // the keys are listed one by one: a and d from the two slots, then up.
    EXPECT_EQ(Prompt("[Move]"), "a/d/up");

    InputDevices::SetCurrentDeviceName(Texts::kControllerGroup);
    // Both halves of the move axis are bound to axis 1, so its name appears twice. The label A
    // comes out in lower case, and Grab becomes a sprite tag.
    EXPECT_EQ(Prompt(prompt), "joystick axis 1/joystick axis 1 a [Action] <sprite=Grab> [Tap]")
        << "a control the profile does not bind keeps its placeholder";
    library->GetChild(Texts::kJump, Texts::kControllerGroup, 0)->SetBinding(0, InputBinding::JoystickButton(5));
    EXPECT_EQ(Prompt("[Jump]"), "joystick button 5") << "a rebound control shows its binding";
}

TEST_F(InputDevicesTest, WithoutALibraryOrAHostNothingIsRebuilt) {
    // No host has woken yet, so the call can only log its error.
    InputDevices::DetectProfile();
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].message.find(Texts::kNoDeviceHost), std::string::npos);

    engine::Object::DestroyImmediate(library);
    Step();
    WakeHost();
    // The errors add up over the test: the first came from detecting without a host, the second
    // from waking without a library.
    ASSERT_EQ(Errors().size(), 2u);
    EXPECT_NE(Errors()[1].message.find(Texts::kNoInputLibrary), std::string::npos);
    EXPECT_FALSE(InputDevices::AnyButton(QueryMode::kHeld));
    HeadlessInput::PressKey(KeyCode::C);
    Step();
    // With no library to ask for a control, the name goes straight to the engine's key.
    EXPECT_TRUE(InputDevices::GetKeyDown("c"));
}

TEST_F(InputDevicesTest, ASecondHostDestroysItselfAndALaterOneTakesOverWithoutDetecting) {
    auto first = WakeHost();
    auto second = WakeHost();
    // A destroyed object goes away only as the frame is stepped, so the second host is looked at
    // after this.
    Step();
    EXPECT_FALSE(second);
    EXPECT_TRUE(first);

    // The library is emptied so that any control found at the end must have been built by the
    // third host's wake.
    library->RemoveAllControls();
    engine::Object::Destroy(first);
    Step();
    auto third = WakeHost();
    EXPECT_TRUE(third);
    EXPECT_TRUE(InputLibrary::EnumerateControls(*library).empty()) << "no detection on a later wake";
}

#ifdef SKARVEL_DEVELOPER_KEYS
TEST_F(InputDevicesTest, DeveloperChordsToggleTheOverlayAndTheForcedProfile) {
    auto forced = Profile("Forced");
    WakeHost([&](InputDevices& h) { h.forcedProfile = forced; });
    HeadlessInput::PressKey(KeyCode::D);
    Step();
    EXPECT_FALSE(InputDevices::OverlayVisible()) << "D alone does nothing";
    HeadlessInput::ReleaseKey(KeyCode::D);
    // G and P go down a frame before D and N, so they are already held when the other two are
    // pressed. One frame then switches on both the overlay and the forced profile.
    HeadlessInput::PressKey(KeyCode::G);
    HeadlessInput::PressKey(KeyCode::P);
    Step();
    HeadlessInput::PressKey(KeyCode::D);
    HeadlessInput::PressKey(KeyCode::N);
    Step();
    EXPECT_TRUE(InputDevices::OverlayVisible());
    EXPECT_TRUE(InputDevices::CurrentProfile() == forced);
    EXPECT_TRUE(SaveStore::GetBool(Texts::kForcedProfileKey));
    // Two more frames with the overlay visible make it draw, so that an error raised while drawing
    // would show up below.
    Step(2);
    EXPECT_TRUE(Errors().empty()) << "the overlay draws";
}
#endif

} // namespace
} // namespace skarvel
