/*
 * Decides whether a profile applies to a connected controller and turns its stored entries into
 * input bindings. InputProfile::Matches takes a mask of GetPlatformMask bits with the controller
 * name and system text, and the first rule to pass the platform, system and name tests settles the
 * answer. ProfileBinding::Resolve then makes the binding for one joystick number. The registration
 * at the end exposes the fields by name.
 */
#include "input/profiles/InputProfile.h"

#include <algorithm>
#include <cctype>

#include "core/log/Log.h"
#include "core/text/StringUtil.h"
#include "engine/reflection/Registration.h"
#include "engine/text/Regex.h"
#include "input/InputTexts.h"
#include "input/library/InputLibrary.h"

namespace skarvel {

namespace {

using engine::RuntimePlatform;

// Compares byte by byte. The casts to unsigned char are needed because std::tolower is undefined
// for negative char values. An empty part is found in any text that is not empty.
bool ContainsIgnoreCase(std::string_view text, std::string_view part) {
    const auto fold = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    return std::search(text.begin(), text.end(), part.begin(), part.end(), fold) != text.end();
}

// False for an empty list, so a rule without a blacklist blocks no system.
bool ContainsAny(std::string_view text, const std::vector<std::string>& parts) {
    return std::any_of(parts.begin(), parts.end(), [&](const std::string& part) { return ContainsIgnoreCase(text, part); });
}

} // namespace

// The bits can be added up in a rule: 2 + 4 = 6 covers macOS and Windows. The two editors share
// the bit of their player.
int32_t InputProfile::GetPlatformMask(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::OSXEditor:
        case RuntimePlatform::OSXPlayer: return 2;
        case RuntimePlatform::WindowsPlayer:
        case RuntimePlatform::WindowsEditor: return 4;
        case RuntimePlatform::LinuxPlayer: return 8;
        case RuntimePlatform::PS4: return 16;
        case RuntimePlatform::PSP2: return 32;
        case RuntimePlatform::XboxOne: return 64;
        case RuntimePlatform::IPhonePlayer: return 128;
        case RuntimePlatform::Android: return 256;
        default: return 0;
    }
}

bool InputProfile::Matches(std::string_view joystickName, int32_t platformMask, std::string_view operatingSystem) const {
    const engine::Ref<InputProfile> self(const_cast<InputProfile*>(this));
    for (const Match& rule : matchRules) {
        // Skips the rule unless it holds the platform's bit: 4 against a rule of 6 leaves 0 and
        // goes on, 4 against a rule of 2 leaves 4 and is skipped. A platform without a bit passes
        // 0 and gets through here with any rule.
        if ((platformMask & ~rule.platformMask) != 0) continue;
        if (!rule.platformWhitelist.empty() && !ContainsAny(operatingSystem, rule.platformWhitelist)) {
            LOG_INFO(self, InputTexts::kNotOnWhitelist, std::string(joystickName), std::string(operatingSystem));
            continue;
        }
        if (ContainsAny(operatingSystem, rule.platformBlacklist)) {
            LOG_INFO(self, InputTexts::kOnBlacklist, std::string(joystickName), std::string(operatingSystem));
            continue;
        }
        // A pattern that does not match still falls through to the plain comparison below, so a
        // regex rule also accepts its own text as a literal name.
        if (rule.isRegex && engine::Regex::IsMatch(joystickName, rule.joystickName, engine::RegexOptions::IgnoreCase))
            return true;
        if (StringUtil::EqualsIgnoreCase(joystickName, rule.joystickName)) return true;
    }
    return false;
}

// Kinds 1 and 2 take the same axis and differ in the half they use, so two entries can drive two
// controls from one axis.
InputBinding InputProfile::ProfileBinding::Resolve(int32_t joystick) const {
    switch (kind) {
        case 0: return InputBinding::NoAxis();
        case 1: return InputBinding::JoystickAxis(joystick, index).Positive();
        case 2: return InputBinding::JoystickAxis(joystick, index).Negative();
        case 3: return InputBinding::JoystickButton(joystick, index);
        default:
            LOG_ERROR(engine::Type::Of<ProfileBinding>(), InputTexts::kUnknownProfileBindingKind, kind);
            return InputLibrary::NoBinding();
    }
}

bool InputProfile::ProfileBinding::Matches(int32_t otherKind, int32_t otherIndex, std::string_view otherControl) const {
    return kind == otherKind && index == otherIndex && control == otherControl;
}

} // namespace skarvel

// The strings are independent of the C++ names, so renaming a member leaves its registered name as
// it was.
ENGINE_REGISTRATION {
    using skarvel::InputProfile;
    engine::Registration::Struct<InputProfile::Match>("skarvel.InputProfile+Match")
        .Field("platformMask", &InputProfile::Match::platformMask)
        .Field("joystickName", &InputProfile::Match::joystickName)
        .Field("isRegex", &InputProfile::Match::isRegex)
        .Field("platformWhitelist", &InputProfile::Match::platformWhitelist)
        .Field("platformBlacklist", &InputProfile::Match::platformBlacklist);
    engine::Registration::Struct<InputProfile::ProfileBinding>("skarvel.InputProfile+ProfileBinding")
        .Field("kind", &InputProfile::ProfileBinding::kind)
        .Field("index", &InputProfile::ProfileBinding::index)
        .Field("control", &InputProfile::ProfileBinding::control);
    engine::Registration::Struct<InputProfile::DisplayName>("skarvel.InputProfile+DisplayName")
        .Field("key", &InputProfile::DisplayName::key)
        .Field("text", &InputProfile::DisplayName::text)
        .Field("displayImage", &InputProfile::DisplayName::displayImage);
    engine::Registration::Class<InputProfile>("skarvel.InputProfile")
        .Base<engine::ScriptableObject>()
        .Field("profileName", &InputProfile::profileName)
        .Field("matchRules", &InputProfile::matchRules)
        .Field("bindings", &InputProfile::bindings)
        .Field("displayNames", &InputProfile::displayNames);
}
