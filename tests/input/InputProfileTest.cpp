/*
 * Checks how InputProfile assets are loaded, how their rules match a joystick, and how
 * InputDevices turns their bindings into library controls. Most tests build a small profile in
 * memory, make it the active one with SetProfile, and read the controller group back from the
 * fixture's library. The active profile is shared state behind static calls: setting another one
 * replaces the controls of the previous one, and null removes them. A binding is written as kind,
 * index and control name, and a match rule as platform mask, name, regex flag, whitelist and
 * blacklist.
 */
#include <gtest/gtest.h>

#include "engine/content/DataAssetReader.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneFileError.h"
#include "engine/object/AssetStore.h"
#include "engine/render/Texture2D.h"
#include "input/InputTexts.h"
#include "input/controls/AxisControl.h"
#include "input/controls/ButtonControl.h"
#include "input/devices/InputDevices.h"
#include "input/profiles/InputProfile.h"
#include "tests/audio/LogCapture.h"
#include "tests/input/InputFixture.h"

namespace skarvel {
namespace {

using engine::RuntimePlatform;
using Binding = InputProfile::ProfileBinding;

class InputProfileTest : public testing::InputFixture {
protected:
    // Match rules and display names are left empty; a test that needs them fills them in on the
    // returned profile.
    static engine::Ref<InputProfile> Profile(std::vector<Binding> bindings) {
        auto profile = engine::ScriptableObject::CreateInstance<InputProfile>();
        profile->profileName = "test";
        profile->bindings = std::move(bindings);
        return profile;
    }
    // Id and bindings of each control of the controller group, in library order.
    std::vector<std::pair<std::string, std::vector<InputBinding>>> ControllerControls() {
        std::vector<std::pair<std::string, std::vector<InputBinding>>> found;
        for (const auto& control : InputLibrary::EnumerateControls(*library))
            if (control->Group == InputTexts::kControllerGroup) found.emplace_back(control->Id(), control->Bindings());
        return found;
    }
};

TEST_F(InputProfileTest, TheGamepadAssetLoadsAndAMisspeltFieldIsRejectedByFileAndField) {
    auto pad = engine::Resources::Load<InputProfile>("profiles/Gamepad");
    ASSERT_TRUE(pad);
    EXPECT_EQ(pad->profileName, "Gamepad");
    ASSERT_EQ(pad->matchRules.size(), 1u);
    EXPECT_TRUE(pad->matchRules[0].isRegex);
    EXPECT_EQ(pad->bindings.size(), 7u);
    EXPECT_EQ(pad->bindings[0].control, InputTexts::kMoveNegative);
    EXPECT_EQ(pad->displayNames.size(), 3u);
    EXPECT_TRUE(pad->Matches("USB Gamepad", 8, "Linux"));

    try {
        // The misspelt key sits inside an element of matchRules. The error's field is therefore
        // the outer matchRules, and the key itself is found just in the message text.
        engine::DataAssetReader::Parse("resources/profiles/Typo.json", R"({"asset": "skarvel.InputProfile",
            "fields": {"matchRules": [{"joystikName": "Pad"}]}})");
        ADD_FAILURE() << "accepted";
    } catch (const engine::SceneFileError& error) {
        EXPECT_EQ(error.file(), "resources/profiles/Typo.json");
        EXPECT_EQ(error.field(), "matchRules");
        EXPECT_NE(std::string(error.what()).find("joystikName"), std::string::npos) << error.what();
    }
}

TEST_F(InputProfileTest, PlatformMasksFollowTheTable) {
    // Editor and player share a mask on macOS and Windows but not on Linux, where the editor gets
    // 0. Mask 0 passes the platform check of every rule, as the next test shows, so on such
    // platforms the name and the system lists decide alone.
    const std::pair<RuntimePlatform, int32_t> cases[] = {
        {RuntimePlatform::OSXEditor, 2},  {RuntimePlatform::OSXPlayer, 2},     {RuntimePlatform::WindowsPlayer, 4},
        {RuntimePlatform::WindowsEditor, 4}, {RuntimePlatform::LinuxPlayer, 8}, {RuntimePlatform::PS4, 16},
        {RuntimePlatform::PSP2, 32},      {RuntimePlatform::XboxOne, 64},      {RuntimePlatform::IPhonePlayer, 128},
        {RuntimePlatform::Android, 256},  {RuntimePlatform::LinuxEditor, 0},   {RuntimePlatform::WebGLPlayer, 0},
    };
    for (const auto& [platform, mask] : cases) EXPECT_EQ(InputProfile::GetPlatformMask(platform), mask);
}

TEST_F(InputProfileTest, RulesCheckPlatformThenSystemListsThenRegexThenName) {
    struct Case {
        const char* name;
        InputProfile::Match rule;
        const char* joystick;
        int32_t platform;
        bool matches;
        // Tells the kinds of refusal apart: a wrong platform or name is silent, while a refusal by
        // a system list logs one line that quotes the system text.
        int infoLines;
    };
    // The text "Pad (1)" read as a regex matches "Pad 1", because the parentheses form a group.
    // The joystick "pad (1)" thus passes through the plain name comparison that follows a failed
    // regex. List entries are looked for inside the system text, ignoring case: "linux" is found
    // in "Linux 6.1 Ubuntu 22.04 64bit", and so is "UBUNTU".
    const Case cases[] = {
        {"equal ignoring case", {8, "Pad One", false, {}, {}}, "PAD one", 8, true, 0},
        {"another name", {8, "Pad One", false, {}, {}}, "Pad Two", 8, false, 0},
        {"platform outside the rule", {4, "Pad One", false, {}, {}}, "Pad One", 8, false, 0},
        {"platform mask 0 passes every rule", {4, "Pad One", false, {}, {}}, "Pad One", 0, true, 0},
        {"regex ignoring case", {8, "^pad\\s+\\d$", true, {}, {}}, "PAD 7", 8, true, 0},
        {"a failing regex whose text is the name", {8, "Pad (1)", true, {}, {}}, "pad (1)", 8, true, 0},
        {"whitelisted system", {8, "Pad", false, {"linux"}, {}}, "Pad", 8, true, 0},
        {"system not on the whitelist", {8, "Pad", false, {"Windows", "Mac"}, {}}, "Pad", 8, false, 1},
        {"blacklisted system", {8, "Pad", false, {}, {"UBUNTU"}}, "Pad", 8, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto profile = Profile({});
        profile->matchRules = {c.rule};
        // A new capture for each case starts the line count at zero.
        testing::LogCapture log(LogLevel::Info);
        EXPECT_EQ(profile->Matches(c.joystick, c.platform, "Linux 6.1 Ubuntu 22.04 64bit"), c.matches);
        ASSERT_EQ(static_cast<int>(log.Entries().size()), c.infoLines);
        if (c.infoLines) {
            EXPECT_EQ(log.Entries()[0].Level, LogLevel::Info);
            EXPECT_NE(log.Entries()[0].Message.find("Ubuntu"), std::string::npos) << log.Entries()[0].Message;
        }
    }
    auto twoRules = Profile({});
    twoRules->matchRules = {{8, "Other", false, {}, {}}, {8, "Pad", false, {}, {}}};
    EXPECT_TRUE(twoRules->Matches("pad", 8, "Linux")) << "a later rule can match";
}

TEST_F(InputProfileTest, BindingsResolveByKindAndAnUnknownKindLogsAndBindsNothing) {
    // Kind 0 gives no axis, 1 the positive half of an axis, 2 the negative half and 3 a button;
    // the argument of Resolve is the joystick number. The extra parentheses keep the commas inside
    // the braces from splitting the macro's arguments.
    EXPECT_EQ((Binding{0, 0, "Jump"}.Resolve(0)), InputBinding::NoAxis());
    EXPECT_EQ((Binding{1, 3, "Jump"}.Resolve(2)), InputBinding::JoystickAxis(2, 3).Positive());
    EXPECT_EQ((Binding{2, 3, "Jump"}.Resolve(0)), InputBinding::JoystickAxis(0, 3).Negative());
    EXPECT_EQ((Binding{3, 5, "Jump"}.Resolve(0)), InputBinding::JoystickButton(0, 5));
    // A button index out of range throws, whereas the unknown kind 7 below logs an error and
    // yields NoBinding.
    EXPECT_THROW((Binding{3, 20, "Jump"}.Resolve(0)), engine::Exception);
    EXPECT_TRUE((Binding{3, 5, "Jump"}.Matches(3, 5, "Jump")));
    EXPECT_FALSE((Binding{3, 5, "Jump"}.Matches(3, 5, "jump")));
    EXPECT_FALSE((Binding{3, 5, "Jump"}.Matches(1, 5, "Jump")));

    EXPECT_EQ((Binding{7, 1, "Jump"}.Resolve(0)), InputLibrary::NoBinding());
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].message.find('7'), std::string::npos);
}

TEST_F(InputProfileTest, RepeatedNamesGetSuffixesThenACounter) {
    // The caller owns the counts, and each call raises the count of its name. The first use gets
    // no suffix and the second gets ".2", so the number is the position of the use and ".1" does
    // not occur.
    InputDevices::UseCounts counts;
    std::vector<std::string> names;
    for (int i = 0; i < 7; ++i) names.push_back(InputDevices::NextBindingName("Jump", counts));
    EXPECT_EQ(names, (std::vector<std::string>{"", ".2", ".3", ".4", ".5", ".6", ".7"}));
    EXPECT_EQ(InputDevices::NextBindingName("Grab", counts), "") << "counted per name";
}

TEST_F(InputProfileTest, AProfileBecomesControllerControlsWithMoveHalvesPaired) {
    const auto neg = InputTexts::kMoveNegative;
    const auto pos = InputTexts::kMovePositive;
    // The halves need not be neighbours: the second entry, axis 1 negative, and the fourth, axis 1
    // positive, become one axis control. It comes first in the library, before the buttons, which
    // keep the order of the profile. The second Jump takes the id "Jump.2", so the two ids do not
    // clash.
    auto profile = Profile({{3, 0, "Jump"}, {2, 1, neg}, {3, 1, "Jump"}, {1, 1, pos}, {3, 4, "Grab"}});
    InputDevices::SetProfile(profile);
    EXPECT_TRUE(InputDevices::CurrentProfile() == profile);
    const auto axis = InputBinding::JoystickAxis(0, 1);
    const std::vector<std::pair<std::string, std::vector<InputBinding>>> expected{
        {InputTexts::kProfileAxisIdPrefix, {axis.Negative(), axis.Positive()}},
        {"Jump", {InputBinding::JoystickButton(0, 0)}},
        {"Jump.2", {InputBinding::JoystickButton(0, 1)}},
        {"Grab", {InputBinding::JoystickButton(0, 4)}},
    };
    EXPECT_EQ(ControllerControls(), expected);
    auto move = library->GetChild(InputDevices::MoveAxisName(), InputTexts::kControllerGroup, 0);
    EXPECT_TRUE(std::dynamic_pointer_cast<AxisControl>(move));
}

TEST_F(InputProfileTest, UnpairedOrRepeatedHalvesWarnAndTheLaterHalfWins) {
    const auto neg = InputTexts::kMoveNegative;
    const auto pos = InputTexts::kMovePositive;
    {
        testing::LogCapture log;
        InputDevices::SetProfile(Profile({{2, 1, neg}, {3, 0, "Jump"}}));
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].Message, InputTexts::kUnpairedMoveHalf);
        // One control is left, the Jump button. The size is asserted, not just expected, in the
        // style of the checks before an index is used.
        ASSERT_EQ(ControllerControls().size(), 1u) << "the lone half creates nothing";
    }
    {
        testing::LogCapture log;
        // The negative half on axis 1 is replaced by the one on axis 2, then paired with the
        // positive half on axis 3. The result is one control whose halves come from different
        // axes, and one warning for the repeat.
        InputDevices::SetProfile(Profile({{2, 1, neg}, {2, 2, neg}, {1, 3, pos}}));
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].Message, InputTexts::kRepeatedMoveHalf);
        const auto controls = ControllerControls();
        ASSERT_EQ(controls.size(), 1u) << "the old profile's controls went";
        EXPECT_EQ(controls[0].second[0], InputBinding::JoystickAxis(0, 2).Negative());
    }
}

TEST_F(InputProfileTest, SwitchingProfilesTouchesOnlyTheControllerGroup) {
    // This control has the same name as one in the profile, so the group is what keeps it when the
    // profile's controls are removed.
    library->AddControls({std::make_shared<ButtonControl>("Jump", InputTexts::kKeyboardGroup,
                                                          InputBinding::FromKeyCode(engine::KeyCode::UpArrow))});
    auto profile = Profile({{3, 0, "Jump"}, {3, 1, "Action"}});
    InputDevices::SetProfile(profile);
    const auto before = InputLibrary::EnumerateControls(*library);
    InputDevices::SetProfile(profile);
    // The lists hold pointers, so equality means the very same control objects; controls rebuilt
    // with equal bindings would fail here.
    EXPECT_EQ(InputLibrary::EnumerateControls(*library), before) << "the active profile again changes nothing";

    InputDevices::SetProfile(nullptr);
    EXPECT_FALSE(InputDevices::CurrentProfile());
    EXPECT_TRUE(ControllerControls().empty());
    const auto left = InputLibrary::EnumerateControls(*library);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]->Group, InputTexts::kKeyboardGroup);
}

TEST_F(InputProfileTest, DisplayImagesComeFromTheActiveProfileByKeyIgnoringCase) {
    EXPECT_FALSE(InputDevices::GetDisplayImage("Jump"));
    auto image = engine::AssetStore::Create<engine::Texture2D>(4, 4);
    auto profile = Profile({});
    // "JUMP" fits both the second and the third entry. The first fit wins, since the third has no
    // image and would give an empty result. "Grab" has an entry without an image and "Back" has no
    // entry; both answer empty.
    profile->displayNames = {{"Grab", "B", {}}, {"Jump", "A", image}, {"jump", "second", {}}};
    InputDevices::SetProfile(profile);
    EXPECT_TRUE(InputDevices::GetDisplayImage("JUMP") == image);
    EXPECT_FALSE(InputDevices::GetDisplayImage("Grab"));
    EXPECT_FALSE(InputDevices::GetDisplayImage("Back"));
}

} // namespace
} // namespace skarvel
