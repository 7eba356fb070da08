/*
 * Turns key codes into text and back through one set of lookup tables. Keyboard rows are spelled
 * out, while mouse and joystick texts are generated from number ranges; all land in arrays indexed
 * by code, plus a map from name to code. The tables are built on the first lookup and stay
 * constant afterwards, so the views handed out remain valid until program exit. An unknown name
 * gives -1, and a code without text gives an empty view.
 */
#include "engine/input/KeyNames.h"

#include "engine/input/NameHash.h"

#include <array>
#include <string>
#include <unordered_map>

namespace engine {

namespace {

// Rows that share a code must share its key name, because the table build lets the last row win
// for names but the first for members. The size is fixed, so a new row needs a larger count; a
// count above the number of rows would leave entries with code 0 and empty texts.
constexpr std::array<KeyEntry, 133> kKeyboard{{
    {8, "Backspace", "backspace"},
    {9, "Tab", "tab"},
    {12, "Clear", "clear"},
    {13, "Return", "return"},
    {19, "Pause", "pause"},
    {27, "Escape", "escape"},
    {32, "Space", "space"},
    {33, "Exclaim", "!"},
    {34, "DoubleQuote", "\""},
    {35, "Hash", "#"},
    {36, "Dollar", "$"},
    {38, "Ampersand", "&"},
    {39, "Quote", "'"},
    {40, "LeftParen", "("},
    {41, "RightParen", ")"},
    {42, "Asterisk", "*"},
    {43, "Plus", "+"},
    {44, "Comma", ","},
    {45, "Minus", "-"},
    {46, "Period", "."},
    {47, "Slash", "/"},
    {48, "Alpha0", "0"},
    {49, "Alpha1", "1"},
    {50, "Alpha2", "2"},
    {51, "Alpha3", "3"},
    {52, "Alpha4", "4"},
    {53, "Alpha5", "5"},
    {54, "Alpha6", "6"},
    {55, "Alpha7", "7"},
    {56, "Alpha8", "8"},
    {57, "Alpha9", "9"},
    {58, "Colon", ":"},
    {59, "Semicolon", ";"},
    {60, "Less", "<"},
    {61, "Equals", "="},
    {62, "Greater", ">"},
    {63, "Question", "?"},
    {64, "At", "@"},
    {91, "LeftBracket", "["},
    {92, "Backslash", "\\"},
    {93, "RightBracket", "]"},
    {94, "Caret", "^"},
    {95, "Underscore", "_"},
    {96, "BackQuote", "`"},
    {97, "A", "a"},
    {98, "B", "b"},
    {99, "C", "c"},
    {100, "D", "d"},
    {101, "E", "e"},
    {102, "F", "f"},
    {103, "G", "g"},
    {104, "H", "h"},
    {105, "I", "i"},
    {106, "J", "j"},
    {107, "K", "k"},
    {108, "L", "l"},
    {109, "M", "m"},
    {110, "N", "n"},
    {111, "O", "o"},
    {112, "P", "p"},
    {113, "Q", "q"},
    {114, "R", "r"},
    {115, "S", "s"},
    {116, "T", "t"},
    {117, "U", "u"},
    {118, "V", "v"},
    {119, "W", "w"},
    {120, "X", "x"},
    {121, "Y", "y"},
    {122, "Z", "z"},
    {127, "Delete", "delete"},
    {256, "Keypad0", "[0]"},
    {257, "Keypad1", "[1]"},
    {258, "Keypad2", "[2]"},
    {259, "Keypad3", "[3]"},
    {260, "Keypad4", "[4]"},
    {261, "Keypad5", "[5]"},
    {262, "Keypad6", "[6]"},
    {263, "Keypad7", "[7]"},
    {264, "Keypad8", "[8]"},
    {265, "Keypad9", "[9]"},
    {266, "KeypadPeriod", "[.]"},
    {267, "KeypadDivide", "[/]"},
    {268, "KeypadMultiply", "[*]"},
    {269, "KeypadMinus", "[-]"},
    {270, "KeypadPlus", "[+]"},
    {271, "KeypadEnter", "enter"},
    {272, "KeypadEquals", "[equals]"},
    {273, "UpArrow", "up"},
    {274, "DownArrow", "down"},
    {275, "RightArrow", "right"},
    {276, "LeftArrow", "left"},
    {277, "Insert", "insert"},
    {278, "Home", "home"},
    {279, "End", "end"},
    {280, "PageUp", "page up"},
    {281, "PageDown", "page down"},
    {282, "F1", "f1"},
    {283, "F2", "f2"},
    {284, "F3", "f3"},
    {285, "F4", "f4"},
    {286, "F5", "f5"},
    {287, "F6", "f6"},
    {288, "F7", "f7"},
    {289, "F8", "f8"},
    {290, "F9", "f9"},
    {291, "F10", "f10"},
    {292, "F11", "f11"},
    {293, "F12", "f12"},
    {294, "F13", "f13"},
    {295, "F14", "f14"},
    {296, "F15", "f15"},
    {300, "Numlock", "numlock"},
    {301, "CapsLock", "caps lock"},
    {302, "ScrollLock", "scroll lock"},
    {303, "RightShift", "right shift"},
    {304, "LeftShift", "left shift"},
    {305, "RightControl", "right ctrl"},
    {306, "LeftControl", "left ctrl"},
    {307, "RightAlt", "right alt"},
    {308, "LeftAlt", "left alt"},
    {309, "RightCommand", "right cmd"},
    {309, "RightApple", "right cmd"},
    {310, "LeftCommand", "left cmd"},
    {310, "LeftApple", "left cmd"},
    {311, "LeftWindows", "left cmd"},
    {312, "RightWindows", "right cmd"},
    {313, "AltGr", "alt gr"},
    {315, "Help", "help"},
    {316, "Print", "print"},
    {317, "SysReq", "sys req"},
    {318, "Break", "break"},
    {319, "Menu", "menu"},
}};

// The last joystick whose buttons are KeyCode members.
constexpr int32_t kLastJoystickMember = 4;

// Every name of every code, built once: constant data, not input state.
struct Tables {
    std::array<std::string, KeyNames::kCodeCount> names;
    // Covers fewer joysticks than names does: code 430, slot 5 button 0, has a key name but no
    // member name.
    std::array<std::string, KeyNames::kCodeCount> members;
    // The transparent hash and equality let CodeOf search with a string_view without building a
    // std::string.
    std::unordered_map<std::string, int32_t, NameHash, std::equal_to<>> codes;

    Tables() {
        for (const auto& key : kKeyboard) {
            names[static_cast<size_t>(key.code)] = std::string(key.name);
            // The first row keeps its place, so code 309 answers RightCommand and not RightApple.
            if (members[static_cast<size_t>(key.code)].empty()) members[static_cast<size_t>(key.code)] = std::string(key.member);
        }
        // Seven buttons from 323 take codes 323 to 329, ending just before the first joystick
        // code, 330.
        for (int32_t b = 0; b < KeyNames::kMouseButtons; ++b) {
            names[static_cast<size_t>(KeyNames::kFirstMouse + b)] = "mouse " + std::to_string(b);
            members[static_cast<size_t>(KeyNames::kFirstMouse + b)] = "Mouse" + std::to_string(b);
        }
        // Joystick 0 gets no joystick number in its text. Slot 3 button 19 is code 330 + 20 * 3 +
        // 19 = 409, member Joystick3Button19.
        for (int32_t j = 0; j <= kLastJoystickMember; ++j)
            for (int32_t b = 0; b < KeyNames::kJoystickButtons; ++b)
                members[static_cast<size_t>(KeyNames::JoystickButton(j, b))] =
                    j == 0 ? "JoystickButton" + std::to_string(b)
                           : "Joystick" + std::to_string(j) + "Button" + std::to_string(b);
        for (int32_t j = 0; j <= KeyNames::kJoysticks; ++j)
            for (int32_t b = 0; b < KeyNames::kJoystickButtons; ++b)
                names[static_cast<size_t>(KeyNames::JoystickButton(j, b))] =
                    j == 0 ? "joystick button " + std::to_string(b)
                           : "joystick " + std::to_string(j) + " button " + std::to_string(b);
        // emplace keeps an existing entry, so ascending order lets the lowest code win a shared
        // name: "left cmd" gives 310, although NameOf(311) also returns "left cmd".
        for (int32_t code = 0; code < KeyNames::kCodeCount; ++code)
            if (!names[static_cast<size_t>(code)].empty()) codes.emplace(names[static_cast<size_t>(code)], code);
    }
};

// A function-local static is built on first use, and concurrent first callers wait until it is
// complete.
const Tables& TheTables() {
    static const Tables tables;
    return tables;
}

} // namespace

std::span<const KeyEntry> KeyNames::Keyboard() { return kKeyboard; }

// The match is exact, so "a" gives 97 while "A" gives -1.
int32_t KeyNames::CodeOf(std::string_view name) {
    const auto& codes = TheTables().codes;
    const auto found = codes.find(name);
    return found == codes.end() ? -1 : found->second;
}

std::string_view KeyNames::NameOf(int32_t code) {
    // Codes index the array directly, so negative ones and those from 570 up must be turned away
    // first.
    if (code < 0 || code >= kCodeCount) return {};
    return TheTables().names[static_cast<size_t>(code)];
}

std::string_view KeyNames::MemberName(int32_t code) {
    if (code < 0 || code >= kCodeCount) return {};
    return TheTables().members[static_cast<size_t>(code)];
}

} // namespace engine
