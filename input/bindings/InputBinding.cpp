/*
 * Creates, compares, stores and parses bindings, and sorts engine bindings into keys, joystick
 * inputs and mouse inputs. The factories write names in the engine's spelling; key constants get
 * theirs through FromKeyCode and EngineName, which rewrites the key code's member name. The
 * classifiers and ForJoystick then read those names back by prefix, so a changed name format has
 * to be changed in both places. The constants and shared filters are function-local statics, built
 * on first call and handed out by reference. Arguments out of range and malformed text throw
 * engine::Exception.
 */
#include "input/bindings/InputBinding.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "engine/input/KeyCode.h"
#include "engine/input/KeyNames.h"
#include "engine/lang/Exceptions.h"
#include "engine/lang/Format.h"
#include "input/InputTexts.h"
#include "input/library/InputLibrary.h"

namespace skarvel {

namespace {

using namespace InputTexts;

// FromKeyCode's literals: they turn a key code's member name into the engine's key name.
constexpr std::string_view kKeypadPrefix = "Keypad";
constexpr std::string_view kDroppedPrefix = "Alpha";
constexpr std::string_view kDroppedSuffix = "Arrow";
constexpr std::string_view kControlSuffix = "Control";
constexpr std::string_view kControlReplacement = "Ctrl";
// Both suffixes must stay seven characters long, because EngineName cuts either one by the length
// of the first.
constexpr std::array<std::string_view, 2> kCommandSuffixes{"Command", "Windows"};
constexpr std::string_view kCommandReplacement = "Cmd";
constexpr std::string_view kOpenBracket = "[";
constexpr std::string_view kCloseBracket = "]";
// Compared with the whole name after its prefix or suffix is gone, so Minus and KeypadMinus share
// the entry for "-"; the keypad key gets its brackets later.
constexpr std::array<std::pair<std::string_view, std::string_view>, 29> kRenames{{
    {"Exclaim", "!"},      {"DoubleQuote", "\""},  {"Hash", "#"},        {"Dollar", "$"},      {"Ampersand", "&"},
    {"Quote", "'"},        {"LeftParen", "("},     {"RightParen", ")"},  {"Asterisk", "*"},    {"Plus", "+"},
    {"Comma", ","},        {"Minus", "-"},         {"Period", "."},      {"Slash", "/"},       {"Colon", ":"},
    {"Semicolon", ";"},    {"Less", "<"},          {"Equals", "="},      {"Greater", ">"},     {"Question", "?"},
    {"At", "@"},           {"LeftBracket", "["},   {"Backslash", "\\"},  {"RightBracket", "]"}, {"Caret", "^"},
    {"Underscore", "_"},   {"BackQuote", "`"},     {"Divide", "/"},      {"Multiply", "*"},
}};

// Keypad keys are recognised by code, as the range from Keypad0 to KeypadEquals, not by name.
constexpr int32_t kKeypadFirst = static_cast<int32_t>(engine::KeyCode::Keypad0);
constexpr int32_t kKeypadEnter = static_cast<int32_t>(engine::KeyCode::KeypadEnter);
constexpr int32_t kKeypadEqualsCode = static_cast<int32_t>(engine::KeyCode::KeypadEquals);
// Joystick 0 stands for any joystick, so 1 to 11 are the numbers of particular ones.
constexpr int32_t kMaxJoystick = 11;

bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Words of a member name, split where a lower-case letter or digit meets a capital, or a
// lower-case letter meets a digit, and lower-cased.
std::string SplitWords(std::string_view name) {
    std::string words;
    for (size_t i = 0; i < name.size(); ++i) {
        if (i > 0) {
            const char before = name[i - 1];
            const char at = name[i];
            // A capital followed by a digit does not split: F1 becomes "f1", while PageUp becomes
            // "page up" and a name like Joystick1Button0 would become "joystick 1 button 0".
            if (((IsLower(before) || IsDigit(before)) && IsUpper(at)) || (IsLower(before) && IsDigit(at))) words += ' ';
        }
        // The cast to unsigned char is needed because std::tolower is undefined for negative char
        // values.
        words += static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
    }
    return words;
}

// The steps depend on their order: strip one prefix or suffix, rename the whole remainder, split
// and lower-case the words, then add brackets. LeftControl becomes LeftCtrl, then "left ctrl";
// UpArrow becomes "up"; Keypad7 becomes "[7]". Splitting first would lower-case the capitals that
// the rename table matches on. A code without a member name starts from its decimal number.
std::string EngineName(int32_t code) {
    std::string_view member = engine::KeyNames::MemberName(code);
    std::string name = member.empty() ? std::to_string(code) : std::string(member);
    bool bracketed = false;
    if (code >= kKeypadFirst && code <= kKeypadEqualsCode) {
        name = name.substr(kKeypadPrefix.size());
        // Enter is the one keypad key without brackets: its name comes out as "enter".
        bracketed = code != kKeypadEnter;
    } else if (name.starts_with(kDroppedPrefix)) {
        name = name.substr(kDroppedPrefix.size());
    } else if (name.ends_with(kDroppedSuffix)) {
        name.resize(name.size() - kDroppedSuffix.size());
    } else if (name.ends_with(kControlSuffix)) {
        name = name.substr(0, name.size() - kControlSuffix.size()) + std::string(kControlReplacement);
    } else if (name.ends_with(kCommandSuffixes[0]) || name.ends_with(kCommandSuffixes[1])) {
        name = name.substr(0, name.size() - kCommandSuffixes[0].size()) + std::string(kCommandReplacement);
    }
    // KeypadEquals skips the renames and keeps its word, giving "[equals]" where the table would
    // have led to "[=]".
    if (code != kKeypadEqualsCode)
        for (const auto& [from, to] : kRenames)
            if (name == from) {
                name = std::string(to);
                break;
            }
    name = SplitWords(name);
    if (bracketed) name = std::string(kOpenBracket) + name + std::string(kCloseBracket);
    return name;
}

void CheckJoystick(int32_t joystick) {
    if (joystick < 0 || joystick > kMaxJoystick) throw engine::Exception(kJoystickRange);
}

} // namespace

// With Direction -1 a reading of -0.6 gives 0.6 and a reading of 0.6 gives 0. An axis whose
// Direction is still 0 gives 0 for every reading, so a half has to be chosen before it is read.
float InputBinding::Apply(float reading) const {
    return IsAxis ? std::max(0.0f, static_cast<float>(Direction) * reading) : reading;
}

bool InputBinding::operator==(const InputBinding& other) const {
    return Kind == other.Kind && Name == other.Name && IsAxis == other.IsAxis &&
           (!IsAxis || Direction == other.Direction);
}

// Direction is left out because equality ignores it for digital bindings, and equal bindings must
// hash alike. The two halves of one axis therefore share a hash and are told apart by operator==.
size_t InputBinding::GetHashCode() const { return std::hash<std::string>{}(Kind) ^ std::hash<std::string>{}(Name); }

// The sign after the axis marker carries the direction, and direction 0 writes no sign. A digital
// binding's Direction is not written, so it comes back from Parse as 0. Nothing is escaped: Kind
// and Name must not contain '|'.
std::string InputBinding::ToText() const {
    std::string marker = IsAxis ? std::string(kAxisMarker) + (Direction < 0 ? "-" : Direction > 0 ? "+" : "")
                                : std::string(kDigitalMarker);
    return Kind + "|" + marker + "|" + Name;
}

InputBinding InputBinding::Parse(std::string_view text) {
    const size_t first = text.find('|');
    // Without this check a missing first bar would wrap first + 1 round to 0 and search from the
    // start again.
    const size_t second = first == std::string_view::npos ? first : text.find('|', first + 1);
    // A third bar is refused as well as a missing second. Empty fields pass; IsValid is the test
    // for an empty kind or name.
    if (second == std::string_view::npos || text.find('|', second + 1) != std::string_view::npos)
        throw engine::Exception(kBadBindingText + std::string(text));
    const std::string_view marker = text.substr(first + 1, second - first - 1);
    InputBinding binding(std::string(text.substr(0, first)), std::string(text.substr(second + 1)), false);
    // Any marker other than the digital one is taken as an axis, and only its last character
    // decides the direction.
    if (marker != kDigitalMarker) {
        binding.IsAxis = true;
        binding.Direction = marker.ends_with('+') ? 1 : marker.ends_with('-') ? -1 : 0;
    }
    return binding;
}

std::string InputBinding::ToString() const {
    return IsAxis ? engine::Format(kAxisDisplay, Kind, Name, Direction) : engine::Format(kDigitalDisplay, Kind, Name);
}

// Each key is built on its first call, so its construction does not depend on the initialisation
// order of this file's statics.
#define SKARVEL_INPUT_KEY_DEFINITION(key)                                                         \
    const InputBinding& InputBinding::key() {                                                     \
        static const InputBinding binding = FromKeyCode(engine::KeyCode::key);                    \
        return binding;                                                                           \
    }
SKARVEL_INPUT_KEYS(SKARVEL_INPUT_KEY_DEFINITION)
#undef SKARVEL_INPUT_KEY_DEFINITION

const InputBinding& InputBinding::NoAxis() {
    static const InputBinding binding(kEngineSource, kEmptyName, true);
    return binding;
}
const InputBinding& InputBinding::ExtraAxis1() {
    // The extra axes have Direction 0; callers take Positive() or Negative() before Apply can give
    // anything but 0.
    static const InputBinding binding(kEngineSource, kExtraAxis1, true);
    return binding;
}
const InputBinding& InputBinding::ExtraAxis2() {
    static const InputBinding binding(kEngineSource, kExtraAxis2, true);
    return binding;
}
const InputBinding& InputBinding::ExtraAxis3() {
    static const InputBinding binding(kEngineSource, kExtraAxis3, true);
    return binding;
}

InputBinding InputBinding::FromKeyCode(int32_t code) {
    if (code == 0) return InputLibrary::NoBinding();
    return InputBinding(kEngineSource, EngineName(code), false);
}

InputBinding InputBinding::JoystickButton(int32_t joystick, int32_t button) {
    CheckJoystick(joystick);
    if (button < 0 || button >= 20) throw engine::Exception(kJoystickButtonRange);
    // Joystick 0 selects the format without a joystick number, the form that ForJoystick also
    // writes for 0.
    return InputBinding(kEngineSource,
                        joystick == 0 ? engine::Format(kAnyJoystickButton, button)
                                      : engine::Format(kJoystickButton, joystick, button),
                        false);
}

InputBinding InputBinding::JoystickAxis(int32_t joystick, int32_t axis) {
    CheckJoystick(joystick);
    if (axis < 1 || axis > 10) throw engine::Exception(kJoystickAxisRange);
    return InputBinding(kEngineSource,
                        joystick == 0 ? engine::Format(kAnyJoystickAxis, axis) : engine::Format(kJoystickAxis, joystick, axis),
                        true);
}

// A joystick name is "joystick [N ](button|axis) M"; the part after the number is kept.
InputBinding InputBinding::ForJoystick(const InputBinding& binding, int32_t joystick) {
    CheckJoystick(joystick);
    if (!IsEngineBinding(binding)) throw engine::Exception(kNotEngineBinding);
    // Moving "joystick 3 button 12" to joystick 5 cuts the start and "3 ", checks that "button 12"
    // is left, and builds "joystick 5 button 12"; joystick 0 gives "joystick button 12".
    std::string_view rest = binding.Name;
    const std::string_view start = kJoystickNameStart;
    bool matches = rest.starts_with(start);
    if (matches) {
        rest.remove_prefix(start.size());
        size_t digits = 0;
        while (digits < rest.size() && IsDigit(rest[digits])) ++digits;
        // The number is optional, so digits are dropped only when a space follows them; a name for
        // any joystick goes straight on with its word.
        if (digits > 0 && digits < rest.size() && rest[digits] == ' ') rest.remove_prefix(digits + 1);
        const size_t space = rest.find(' ');
        const std::string_view word = rest.substr(0, space);
        // With no space, space + 1 would wrap to 0 and return the whole text; the empty view makes
        // the match fail instead.
        const std::string_view number = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
        matches = (word == "button" || word == "axis") && !number.empty() &&
                  std::all_of(number.begin(), number.end(), IsDigit);
    }
    if (!matches) throw engine::Exception(kNotJoystickName + binding.Name);
    // Copying first keeps the source, the analogue flag and the direction; only the name changes.
    InputBinding result = binding;
    result.Name = std::string(start) + (joystick == 0 ? "" : std::to_string(joystick) + kJoystickSeparator) +
                  std::string(rest);
    return result;
}

InputBinding InputBinding::MouseButton(int32_t button) {
    if (button < 0 || button > 6) throw engine::Exception(kMouseButtonRange);
    return InputBinding(kEngineSource, engine::Format(kMouseButton, button), false);
}

bool InputBinding::IsEngineBinding(const InputBinding& binding) { return binding.Kind == kEngineSource; }

// Keys are defined by exclusion: a digital engine binding with neither the joystick nor the mouse
// prefix counts as a key, whatever its name.
bool InputBinding::IsKey(const InputBinding& binding) {
    return IsEngineBinding(binding) && !binding.IsAxis && !binding.Name.starts_with(kJoystickPrefix) &&
           !binding.Name.starts_with(kMousePrefix);
}

// Each flag rules out one sort: without allowAxes axes fail, without allowButtons digital bindings
// fail, and with both false nothing passes.
bool InputBinding::IsJoystick(const InputBinding& binding, bool allowAxes, bool allowButtons) {
    return IsEngineBinding(binding) && binding.Name.starts_with(kJoystickPrefix) && (allowAxes || !binding.IsAxis) &&
           (allowButtons || binding.IsAxis);
}

bool InputBinding::IsMouse(const InputBinding& binding, bool allowAxes, bool allowButtons) {
    return IsEngineBinding(binding) && binding.Name.starts_with(kMousePrefix) && (allowAxes || !binding.IsAxis) &&
           (allowButtons || binding.IsAxis);
}

const BindingFilter& InputBinding::AnyEngine() {
    static const BindingFilter filter = [](const InputBinding& b) { return IsEngineBinding(b); };
    return filter;
}
const BindingFilter& InputBinding::AnyKey() {
    static const BindingFilter filter = [](const InputBinding& b) { return IsKey(b); };
    return filter;
}
const BindingFilter& InputBinding::AnyJoystick() {
    // The two-argument overload builds a new filter, so this initialiser does not call itself.
    static const BindingFilter filter = AnyJoystick(true, true);
    return filter;
}
const BindingFilter& InputBinding::AnyMouse() {
    static const BindingFilter filter = AnyMouse(true, true);
    return filter;
}
BindingFilter InputBinding::AnyJoystick(bool allowAxes, bool allowButtons) {
    // The flags are captured by value, so the filter stays usable after this call returns.
    return [=](const InputBinding& b) { return IsJoystick(b, allowAxes, allowButtons); };
}
BindingFilter InputBinding::AnyMouse(bool allowAxes, bool allowButtons) {
    return [=](const InputBinding& b) { return IsMouse(b, allowAxes, allowButtons); };
}

} // namespace skarvel
