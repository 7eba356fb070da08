#pragma once
// Where a control's reading comes from: a source (its kind), a key, button or
// axis of that source (its name), analogue or digital, and for an axis the half
// that counts. Written as text "KIND|MARKER|NAME"; the catalogue holds every
// engine key, joystick button and axis, and mouse button.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/input/KeyCode.h"
#include "input/bindings/BindingFilter.h"

namespace skarvel {

// The catalogue's keys, one per keyboard member of the engine's key codes.
#define SKARVEL_INPUT_KEYS(KEY_) \
    KEY_(Backspace) \
    KEY_(Tab) \
    KEY_(Clear) \
    KEY_(Return) \
    KEY_(Pause) \
    KEY_(Escape) \
    KEY_(Space) \
    KEY_(Exclaim) \
    KEY_(DoubleQuote) \
    KEY_(Hash) \
    KEY_(Dollar) \
    KEY_(Ampersand) \
    KEY_(Quote) \
    KEY_(LeftParen) \
    KEY_(RightParen) \
    KEY_(Asterisk) \
    KEY_(Plus) \
    KEY_(Comma) \
    KEY_(Minus) \
    KEY_(Period) \
    KEY_(Slash) \
    KEY_(Alpha0) \
    KEY_(Alpha1) \
    KEY_(Alpha2) \
    KEY_(Alpha3) \
    KEY_(Alpha4) \
    KEY_(Alpha5) \
    KEY_(Alpha6) \
    KEY_(Alpha7) \
    KEY_(Alpha8) \
    KEY_(Alpha9) \
    KEY_(Colon) \
    KEY_(Semicolon) \
    KEY_(Less) \
    KEY_(Equals) \
    KEY_(Greater) \
    KEY_(Question) \
    KEY_(At) \
    KEY_(LeftBracket) \
    KEY_(Backslash) \
    KEY_(RightBracket) \
    KEY_(Caret) \
    KEY_(Underscore) \
    KEY_(BackQuote) \
    KEY_(A) \
    KEY_(B) \
    KEY_(C) \
    KEY_(D) \
    KEY_(E) \
    KEY_(F) \
    KEY_(G) \
    KEY_(H) \
    KEY_(I) \
    KEY_(J) \
    KEY_(K) \
    KEY_(L) \
    KEY_(M) \
    KEY_(N) \
    KEY_(O) \
    KEY_(P) \
    KEY_(Q) \
    KEY_(R) \
    KEY_(S) \
    KEY_(T) \
    KEY_(U) \
    KEY_(V) \
    KEY_(W) \
    KEY_(X) \
    KEY_(Y) \
    KEY_(Z) \
    KEY_(Delete) \
    KEY_(Keypad0) \
    KEY_(Keypad1) \
    KEY_(Keypad2) \
    KEY_(Keypad3) \
    KEY_(Keypad4) \
    KEY_(Keypad5) \
    KEY_(Keypad6) \
    KEY_(Keypad7) \
    KEY_(Keypad8) \
    KEY_(Keypad9) \
    KEY_(KeypadPeriod) \
    KEY_(KeypadDivide) \
    KEY_(KeypadMultiply) \
    KEY_(KeypadMinus) \
    KEY_(KeypadPlus) \
    KEY_(KeypadEnter) \
    KEY_(KeypadEquals) \
    KEY_(UpArrow) \
    KEY_(DownArrow) \
    KEY_(RightArrow) \
    KEY_(LeftArrow) \
    KEY_(Insert) \
    KEY_(Home) \
    KEY_(End) \
    KEY_(PageUp) \
    KEY_(PageDown) \
    KEY_(F1) \
    KEY_(F2) \
    KEY_(F3) \
    KEY_(F4) \
    KEY_(F5) \
    KEY_(F6) \
    KEY_(F7) \
    KEY_(F8) \
    KEY_(F9) \
    KEY_(F10) \
    KEY_(F11) \
    KEY_(F12) \
    KEY_(F13) \
    KEY_(F14) \
    KEY_(F15) \
    KEY_(Numlock) \
    KEY_(CapsLock) \
    KEY_(ScrollLock) \
    KEY_(RightShift) \
    KEY_(LeftShift) \
    KEY_(RightControl) \
    KEY_(LeftControl) \
    KEY_(RightAlt) \
    KEY_(LeftAlt) \
    KEY_(RightCommand) \
    KEY_(RightApple) \
    KEY_(LeftCommand) \
    KEY_(LeftApple) \
    KEY_(LeftWindows) \
    KEY_(RightWindows) \
    KEY_(AltGr) \
    KEY_(Help) \
    KEY_(Print) \
    KEY_(SysReq) \
    KEY_(Break) \
    KEY_(Menu)

struct InputBinding {
    /// The name of the source that reads it.
    std::string Kind;
    /// The key, button or axis within that source.
    std::string Name;
    /// An analogue axis, else a digital key or button.
    bool IsAxis = false;
    /// -1 the negative half, +1 the positive half, 0 none; ignored for digital bindings.
    int32_t Direction = 0;

    InputBinding() = default;
    InputBinding(std::string kind, std::string name, bool isAxis, int32_t direction = 0)
        : Kind(std::move(kind)), Name(std::move(name)), IsAxis(isAxis), Direction(direction) {}

    /// A copy that reads the positive half.
    InputBinding Positive() const { return {Kind, Name, IsAxis, 1}; }
    /// A copy that reads the negative half.
    InputBinding Negative() const { return {Kind, Name, IsAxis, -1}; }
    /// A digital reading unchanged; for an axis the chosen half as a positive number.
    float Apply(float reading) const;
    /// Both kind and name are present.
    bool IsValid() const { return !Kind.empty() && !Name.empty(); }
    /// Kind, name and analogue flag equal, and the direction when both are axes.
    bool operator==(const InputBinding& other) const;
    size_t GetHashCode() const;

    /// "KIND|MARKER|NAME".
    std::string ToText() const;
    /// The binding of a text form; an error when it has not exactly three fields.
    static InputBinding Parse(std::string_view text);
    /// A text to show.
    std::string ToString() const;

#define SKARVEL_INPUT_KEY_CONSTANT(key) static const InputBinding& key();
    SKARVEL_INPUT_KEYS(SKARVEL_INPUT_KEY_CONSTANT)
#undef SKARVEL_INPUT_KEY_CONSTANT
    /// The axis every source reads as 0, and the three further engine axes.
    static const InputBinding& NoAxis();
    static const InputBinding& ExtraAxis1();
    static const InputBinding& ExtraAxis2();
    static const InputBinding& ExtraAxis3();

    /// The engine binding of a key code (0: the library's NoBinding).
    static InputBinding FromKeyCode(int32_t code);
    static InputBinding FromKeyCode(engine::KeyCode code) { return FromKeyCode(static_cast<int32_t>(code)); }
    /// A joystick's button (joystick 0: any joystick); errors outside 0..11 and 0..19.
    static InputBinding JoystickButton(int32_t button) { return JoystickButton(0, button); }
    static InputBinding JoystickButton(int32_t joystick, int32_t button);
    /// A joystick's axis (joystick 0: any joystick); errors outside 0..11 and 1..10.
    static InputBinding JoystickAxis(int32_t axis) { return JoystickAxis(0, axis); }
    static InputBinding JoystickAxis(int32_t joystick, int32_t axis);
    /// The same joystick button or axis of another joystick.
    static InputBinding ForJoystick(const InputBinding& binding, int32_t joystick);
    /// A mouse button, 0 to 6.
    static InputBinding MouseButton(int32_t button);

    static bool IsEngineBinding(const InputBinding& binding);
    static bool IsKey(const InputBinding& binding);
    static bool IsJoystick(const InputBinding& binding, bool allowAxes, bool allowButtons);
    static bool IsMouse(const InputBinding& binding, bool allowAxes, bool allowButtons);

    /// Shared filters, made on first use.
    static const BindingFilter& AnyEngine();
    static const BindingFilter& AnyKey();
    static const BindingFilter& AnyJoystick();
    static const BindingFilter& AnyMouse();
    /// New filters with their flags.
    static BindingFilter AnyJoystick(bool allowAxes, bool allowButtons);
    static BindingFilter AnyMouse(bool allowAxes, bool allowButtons);
};

} // namespace skarvel

template <>
struct std::hash<skarvel::InputBinding> {
    size_t operator()(const skarvel::InputBinding& binding) const noexcept { return binding.GetHashCode(); }
};
