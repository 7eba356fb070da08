/*
 * Builds the list of engine inputs once and reads one input's value on demand. GetBindings walks
 * the key codes, then adds joystick inputs and further axes by number, and keeps the list in
 * bindings_ for later calls. GetValue does not use that list: it works from the binding's name and
 * IsAxis alone.
 */
#include "input/sources/EngineInputSource.h"

#include <array>
#include <cstring>

#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/input/KeyNames.h"
#include "input/InputTexts.h"

namespace skarvel {

namespace {
constexpr int32_t kKeypadEquals = static_cast<int32_t>(engine::KeyCode::KeypadEquals);
constexpr int32_t kRightCommand = static_cast<int32_t>(engine::KeyCode::RightCommand);
constexpr int32_t kLeftCommand = static_cast<int32_t>(engine::KeyCode::LeftCommand);
constexpr int32_t kLastMember = static_cast<int32_t>(engine::KeyCode::Joystick4Button19);
} // namespace

std::string EngineInputSource::Name() const { return InputTexts::kEngineSource; }

const std::vector<InputBinding>& EngineInputSource::GetBindings() {
    if (bindings_) return *bindings_;
    auto& bindings = bindings_.emplace();
    for (int32_t code = 1; code <= kLastMember; ++code) {
        if (code == kKeypadEquals || code == kRightCommand || code == kLeftCommand) continue;
        // The key codes have gaps, and a number without a member name is no key.
        if (engine::KeyNames::MemberName(code).empty()) continue;
        InputBinding binding = InputBinding::FromKeyCode(code);
        if (!binding.Name.starts_with(InputTexts::kExcludedPrefix)) bindings.push_back(std::move(binding));
    }
    // Joysticks 5 to 11 lie beyond the last code walked above, so their 7 x 20 = 140 buttons are
    // added by number.
    for (int32_t j = 5; j <= 11; ++j)
        for (int32_t b = 0; b < 20; ++b) bindings.push_back(InputBinding::JoystickButton(j, b));
    for (int32_t j = 1; j <= 11; ++j)
        for (int32_t a = 1; a <= 10; ++a) bindings.push_back(InputBinding::JoystickAxis(j, a));
    bindings.push_back(InputBinding::ExtraAxis1());
    bindings.push_back(InputBinding::ExtraAxis2());
    bindings.push_back(InputBinding::ExtraAxis3());
    return bindings;
}

float EngineInputSource::GetValue(const InputBinding& binding) {
    if (binding.Name == InputTexts::kEmptyName) return 0.0f;
    if (!binding.IsAxis) return engine::Input::GetKey(binding.Name) ? 1.0f : 0.0f;
    // The project axis name is built on the stack: reads allocate nothing.
    constexpr size_t kSuffix = std::char_traits<char>::length(InputTexts::kAxisSuffix);
    std::array<char, 64> name;
    // Name and suffix may fill all 64 characters, because the view passed below carries its length
    // and needs no terminator. From 65 on the name is built as a string instead, which may
    // allocate.
    if (binding.Name.size() + kSuffix > name.size()) return engine::Input::GetAxisRaw(binding.Name + InputTexts::kAxisSuffix);
    std::memcpy(name.data(), binding.Name.data(), binding.Name.size());
    std::memcpy(name.data() + binding.Name.size(), InputTexts::kAxisSuffix, kSuffix);
    return engine::Input::GetAxisRaw(std::string_view(name.data(), binding.Name.size() + kSuffix));
}

} // namespace skarvel
