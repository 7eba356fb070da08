// Prompt texts: placeholders replaced by the labels of the device in use. A control that
// does not exist leaves its label out, so its placeholder stays as written.

#include <cctype>

#include "core/text/StringUtil.h"
#include "engine/lang/Format.h"
#include "input/InputTexts.h"
#include "input/devices/InputDevices.h"
#include "input/library/InputLibrary.h"
#include "persistence/localization/Localize.h"

namespace skarvel {

namespace {

namespace Texts = InputTexts;

const std::string& SourceGroup(int32_t source) { return InputDevices::SourceNames()[source]; }

// Only the first control of the group supplies a label, even when the group holds several. Null
// covers both a missing group and an empty one.
std::shared_ptr<InputControl> FirstControl(InputLibrary& library, const std::string& name, const std::string& group) {
    auto container = library.GetControl(name, group);
    if (!container || container->Children().empty()) return nullptr;
    return container->Children().front();
}

std::string LocalizedName(const InputBinding& binding) { return Localize(binding.Name); }

// The cast to unsigned char is required: std::tolower is undefined for negative values, which a
// plain char can hold for bytes above 127. The text is changed byte by byte.
std::string Lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The controls with a label of their own besides the move axis: ids 4, 5 and 6.
constexpr const char* kLabelledButtons[] = {Texts::kJump, Texts::kAction, Texts::kGrab};

} // namespace

// Only the controller group gets profile labels. Touch, and the time before any device is known,
// use the keyboard labels. The labels are built anew for each call, so a changed binding shows in
// the next prompt.
std::optional<std::string> InputDevices::FormatPrompt(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const auto& device = CurrentDeviceName();
    const Labels labels = device && *device == SourceGroup(2) ? BuildProfileLabels() : BuildKeyboardLabels();
    return StringUtil::ReplaceTokens(text, labels, Texts::kPlaceholderOpen, Texts::kPlaceholderClose);
}

InputDevices::Labels InputDevices::BuildKeyboardLabels() {
    Labels labels;
    auto library = InputLibrary::Instance();
    if (!library) return labels;
    const std::string& keyboard = SourceGroup(1);
    auto axis = FirstControl(*library, MoveAxisName(), keyboard);
    auto jump = FirstControl(*library, Texts::kJump, keyboard);
    // While the axis has its default keys, one fixed translated text describes the movement. After
    // a change the text is put together from three key names: the axis's two bindings and the
    // first jump binding. Without a jump control that longer form is left out.
    if (axis && !axis->HasCustomBindings()) {
        labels.Set(MoveAxisName(), Localize(Texts::kKeyboardMoveText));
    } else if (axis && jump) {
        labels.Set(MoveAxisName(), engine::Format(Texts::kKeyboardMoveLabel, LocalizedName(axis->GetBinding(0)),
                                                  LocalizedName(axis->GetBinding(1)), LocalizedName(jump->GetBinding(0))));
    }
    for (const char* name : kLabelledButtons)
        if (auto control = FirstControl(*library, name, keyboard)) labels.Set(name, LocalizedName(control->GetBinding(0)));
    return labels;
}

// Works in two passes: the profile's display names first, then the controls of the controller
// group. Without a library the result still holds the profile's names.
InputDevices::Labels InputDevices::BuildProfileLabels() {
    Labels labels;
    // An entry with an image yields a tag built from its key, whose picture can be looked up by
    // that key; an entry without one yields its translated text in lower case.
    if (const auto profile = CurrentProfile())
        for (const auto& entry : profile->displayNames)
            labels.Set(entry.key, entry.displayImage ? Texts::kImageOpen + entry.key + Texts::kImageClose
                                                     : Lowered(Localize(entry.text)));
    auto library = InputLibrary::Instance();
    if (!library) return labels;
    // The player's own bindings win over the profile's names.
    const std::string& controller = SourceGroup(2);
    // A control replaces the profile's label only when the player changed its bindings or the
    // profile has no label for it. So a jump shown as an image turns into the name of the new
    // button once jump is bound elsewhere.
    if (auto axis = FirstControl(*library, MoveAxisName(), controller))
        if (axis->HasCustomBindings() || !labels.ContainsKey(MoveAxisName()))
            labels.Set(MoveAxisName(), engine::Format(Texts::kControllerMoveLabel, GetControlLabel(axis->GetBinding(0)),
                                                      GetControlLabel(axis->GetBinding(1))));
    for (const char* name : kLabelledButtons)
        if (auto control = FirstControl(*library, name, controller))
            if (control->HasCustomBindings() || !labels.ContainsKey(name))
                labels.Set(name, GetControlLabel(control->GetBinding(0)));
    return labels;
}

// A joystick binding's name is put together from words and numbers, so it is translated word by
// word and the rest of the name stays as it is. Other bindings have a name that is a translation
// key as a whole.
std::string InputDevices::GetControlLabel(const InputBinding& binding) {
    if (!InputBinding::IsJoystick(binding, true, true)) return LocalizedName(binding);
    Labels words;
    for (const char* word : {Texts::kJoystickPrefix, Texts::kJoystickButtonWord, Texts::kJoystickAxisWord})
        words.Set(word, Localize(word));
    return StringUtil::ReplaceTokens(binding.Name, words, "", "");
}

} // namespace skarvel
