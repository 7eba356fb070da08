/*
 * Manages the input device layer: it turns a controller profile into library controls, answers key
 * and any-button queries, and finds out which device group is in use. The process-wide state sits
 * in one DeviceStatics object, which Devices hands to the other users of the layer. SetProfile
 * removes the old profile's controls before ApplyProfile adds the new ones, and both steps do
 * nothing while there is no library.
 */
#include "input/devices/InputDevices.h"

#include "core/log/Log.h"
#include "core/text/StringUtil.h"
#include "engine/input/Input.h"
#include "engine/lang/StaticState.h"
#include "engine/reflection/Registration.h"
#include "input/InputTexts.h"
#include "input/controls/AxisControl.h"
#include "input/controls/ButtonControl.h"
#include "input/devices/DeviceStatics.h"
#include "input/library/InputLibrary.h"
#include "persistence/save/SaveStore.h"

namespace skarvel {

namespace {

namespace Texts = InputTexts;

detail::DeviceStatics inputDevicesStatics;

// The variable exists only so that the registration runs during static initialisation. The reset
// assigns a fresh DeviceStatics, so a field added later is reset too. The object is defined above
// this line and is therefore constructed first.
[[maybe_unused]] const bool staticsReset = engine::StaticState::Register(
    "InputDevices", [] { inputDevicesStatics = detail::DeviceStatics(); },
    [] {
        return inputDevicesStatics.currentProfile.IsEmpty() && !inputDevicesStatics.currentDeviceName && inputDevicesStatics.deviceChanged.IsEmpty() &&
               inputDevicesStatics.host.IsEmpty() && !inputDevicesStatics.lastJoystickNames && !inputDevicesStatics.overlayVisible;
    });

// The 2 is a key of the table, not a position.
const std::string& ControllerGroup() { return InputDevices::SourceNames()[2]; }

void AddControl(InputLibrary& library, std::shared_ptr<InputControl> control) { library.AddControls({std::move(control)}); }

} // namespace

detail::DeviceStatics& detail::Devices() { return inputDevicesStatics; }

// The keys have a gap, as 3 has no entry, so do not treat them as a continuous range.
const engine::Dictionary<int32_t, std::string>& InputDevices::ControlNames() {
    static const engine::Dictionary<int32_t, std::string> names{
        {1, Texts::kMoveNegative}, {2, Texts::kMovePositive}, {4, Texts::kJump}, {5, Texts::kAction},
        {6, Texts::kGrab},         {7, Texts::kBack},         {8, Texts::kConfirm}, {11, Texts::kLeft},
        {12, Texts::kRight},       {9, Texts::kUp},           {10, Texts::kDown},  {13, Texts::kTap}};
    return names;
}

// RemoveProfileBindings walks this list, so a button name that profiles bind has to appear here,
// or its controls stay in the library after the profile is gone.
const std::array<std::string, 10>& InputDevices::AllControls() {
    static const std::array<std::string, 10> names{Texts::kMoveAxis, Texts::kJump,  Texts::kAction, Texts::kGrab,
                                                   Texts::kUp,       Texts::kRight, Texts::kDown,   Texts::kLeft,
                                                   Texts::kBack,     Texts::kConfirm};
    return names;
}

// GetSourceName asks these in order and stops at the first hit, so the order decides which device
// wins when two are used at once.
const std::array<std::string, 5>& InputDevices::DetectionControls() {
    static const std::array<std::string, 5> names{Texts::kMoveAxis, Texts::kUp, Texts::kDown, Texts::kLeft,
                                                  Texts::kRight};
    return names;
}

const engine::Dictionary<int32_t, std::string>& InputDevices::SourceNames() {
    static const engine::Dictionary<int32_t, std::string> names{
        {1, Texts::kKeyboardGroup}, {2, Texts::kControllerGroup}, {3, Texts::kTouchGroup}};
    return names;
}

const std::string& InputDevices::MoveAxisName() {
    static const std::string name = Texts::kMoveAxis;
    return name;
}

bool InputDevices::IsSupported() {
    // The tables are built on their first use; asking for them here is that use.
    (void)ControlNames();
    (void)AllControls();
    (void)DetectionControls();
    (void)SourceNames();
    (void)MoveAxisName();
    return true;
}

engine::Ref<InputProfile> InputDevices::CurrentProfile() { return inputDevicesStatics.currentProfile; }

void InputDevices::SetProfile(const engine::Ref<InputProfile>& profile) {
    // Setting the same profile again returns here, which keeps the existing controls and any
    // custom bindings on them instead of rebuilding them.
    if (profile == inputDevicesStatics.currentProfile) return;
    if (inputDevicesStatics.currentProfile) RemoveProfileBindings();
    inputDevicesStatics.currentProfile = profile;
    // An empty profile leaves only the removal: the old controls go and none are added.
    if (profile) ApplyProfile(*profile);
}

// Works in two passes: the first pairs the two move halves into axis controls, the second makes a
// button control from each remaining binding.
void InputDevices::ApplyProfile(const InputProfile& profile) {
    auto library = InputLibrary::Instance();
    if (!library) return;
    const engine::Type context = engine::Type::Of<InputDevices>();
    // The counts start afresh on each call and serve both passes, so the same profile yields the
    // same ids again and stored bindings find their controls. Reordering bindings of one name
    // inside a profile swaps their ids.
    UseCounts counts;
    const InputProfile::ProfileBinding* negative = nullptr;
    const InputProfile::ProfileBinding* positive = nullptr;
    for (const auto& binding : profile.bindings) {
        const bool isNegative = binding.control == Texts::kMoveNegative;
        if (!isNegative && binding.control != Texts::kMovePositive) continue;
        // Refers to the pending pointer of the matching half, so the assignment below updates
        // negative or positive itself.
        auto& pending = isNegative ? negative : positive;
        // The later half replaces the pending one: negative A, negative B, positive C pairs B with
        // C, and A gets no control.
        if (pending) LOG_WARN(context, Texts::kRepeatedMoveHalf);
        pending = &binding;
        if (negative && positive) {
            const std::string id = Texts::kProfileAxisIdPrefix + NextBindingName(MoveAxisName(), counts);
            AddControl(*library, std::make_shared<AxisControl>(MoveAxisName(), ControllerGroup(), id,
                                                               negative->Resolve(0), positive->Resolve(0)));
            // Cleared so that the next two halves form a pair of their own; four alternating
            // halves give two axis controls.
            negative = positive = nullptr;
        }
    }
    // A half still pending here has no partner and produces no control.
    if (negative || positive) LOG_WARN(context, Texts::kUnpairedMoveHalf);
    for (const auto& binding : profile.bindings) {
        if (binding.control == Texts::kMoveNegative || binding.control == Texts::kMovePositive) continue;
        const std::string id = binding.control + NextBindingName(binding.control, counts);
        AddControl(*library, std::make_shared<ButtonControl>(binding.control, ControllerGroup(), id, binding.Resolve(0)));
    }
}

void InputDevices::RemoveProfileBindings() {
    auto library = InputLibrary::Instance();
    if (!library) return;
    // Controls are chosen by name and controller group; nothing records which of them a profile
    // added.
    for (const std::string& name : AllControls()) {
        const auto controls = InputLibrary::EnumerateControlsByName(*library, name, ControllerGroup());
        for (const auto& control : controls) library->RemoveControl(*control);
    }
}

// The first use of a name gets no suffix, uses 2 to 5 take entries 0 to 3 of the suffix table, and
// use 6 gets the counter prefix followed by "6". The table therefore needs at least four entries.
std::string InputDevices::NextBindingName(const std::string& name, UseCounts& counts) {
    const int32_t n = ++counts[name];
    if (n == 1) return {};
    if (n <= 5) return Texts::kBindingSuffixes[n - 2];
    return Texts::kBindingCounterPrefix + std::to_string(n);
}

// Keys are compared without regard to case and the first match wins. Without a current profile or
// a match the result is an empty reference.
engine::Ref<engine::Texture> InputDevices::GetDisplayImage(std::string_view key) {
    if (!inputDevicesStatics.currentProfile) return {};
    for (const auto& entry : inputDevicesStatics.currentProfile->displayNames)
        if (StringUtil::EqualsIgnoreCase(entry.key, key)) return entry.displayImage;
    return {};
}

const std::optional<std::string>& InputDevices::CurrentDeviceName() { return inputDevicesStatics.currentDeviceName; }

void InputDevices::SetCurrentDeviceName(const std::string& name) {
    // An unset name differs from any string, so the first call notifies the handlers even when the
    // name is empty.
    if (inputDevicesStatics.currentDeviceName == name) return;
    // Stored before the handlers run, so one that reads CurrentDeviceName sees the new name.
    inputDevicesStatics.currentDeviceName = name;
    inputDevicesStatics.deviceChanged.Invoke(name);
}

void InputDevices::add_DeviceChanged(const DeviceHandler& handler) { inputDevicesStatics.deviceChanged.Add(handler); }
void InputDevices::remove_DeviceChanged(const DeviceHandler& handler) { inputDevicesStatics.deviceChanged.Remove(handler); }

bool InputDevices::AnyButton(int32_t mode) {
    auto library = InputLibrary::Instance();
    if (!library) return false;
    bool any = false;
    // GetButton stands before the || so that each button control is asked even after a hit.
    // Stopping early would leave the later ones unclaimed when the mode carries claim bits.
    for (const auto& control : InputLibrary::EnumerateControls(*library))
        if (auto* button = control->AsButton()) any = button->GetButton(mode) || any;
    return any;
}

// Without the visible bit the claim hides a pressed button from normal queries at once. A button
// that answers by these modes is thus reported one time per press, and others do not see that
// press.
bool InputDevices::AnyButtonPressed() { return AnyButton(QueryMode::kUntilRelease | QueryMode::kMark); }

bool InputDevices::GetKey(const std::string& name) {
    auto library = InputLibrary::Instance();
    // A library control of that name takes precedence; the engine's key of the same name is asked
    // only when there is no library or no such control.
    if (library && library->HasControl(name, {})) return library->GetButtonHeld(name);
    return engine::Input::GetKey(name);
}

bool InputDevices::GetKeyDown(const std::string& name) {
    auto library = InputLibrary::Instance();
    if (library && library->HasControl(name, {})) return library->GetButtonDown(name);
    return engine::Input::GetKeyDown(name);
}

// Yields the same joined form that lastJoystickNames holds, so one string comparison can show a
// change in the whole list.
std::string InputDevices::GetJoystickNamesJoined() {
    return StringUtil::Join(engine::Input::GetJoystickNames(), Texts::kJoystickNameSeparator);
}

void InputDevices::SetOverlayVisible(std::optional<bool> visible) {
    // No value means toggle.
    inputDevicesStatics.overlayVisible = visible.value_or(!inputDevicesStatics.overlayVisible);
}

bool InputDevices::OverlayVisible() { return inputDevicesStatics.overlayVisible; }

void InputDevices::SetProfileEnabled(std::optional<bool> on) {
    const engine::Ref<InputProfile> forced = inputDevicesStatics.host ? inputDevicesStatics.host->forcedProfile : engine::Ref<InputProfile>();
    // Without a value this toggles: it turns off when the forced profile is the current one, and
    // on otherwise. With no host, forced is an empty reference.
    const bool enable = on.value_or(inputDevicesStatics.currentProfile != forced);
    SaveStore::SetBool(Texts::kForcedProfileKey, enable);
    // Detection picks the forced profile from the flag, and saves the live bindings before it rebuilds
    // and loads them after: switching the profile directly would drop the player's stored rebinds.
    DetectProfile();
}

std::optional<std::string> InputDevices::GetSourceName() {
    // Touch is tested first and wins over a controller or key held at the same time.
    if (engine::Input::touchCount() > 0) return SourceNames()[3];
    for (const std::string& name : DetectionControls())
        if (auto group = GetControllerName(name)) return group;
    return std::nullopt;
}

// Returns the group of the first active child under that name. IsActive respects claims, so a
// press already consumed does not count. A child with an empty group name still gives a value,
// which ends the search in GetSourceName.
std::optional<std::string> InputDevices::GetControllerName(const std::string& name) {
    auto library = InputLibrary::Instance();
    if (!library) return std::nullopt;
    auto control = library->FindControl(name);
    if (!control) return std::nullopt;
    for (const auto& child : control->Children())
        if (child->IsActive()) return child->Group;
    return std::nullopt;
}

} // namespace skarvel

// The registered names are plain text beside the member pointers, so renaming a member in C++ does
// not change the name it is registered under.
ENGINE_REGISTRATION {
    using skarvel::InputDevices;
    engine::Registration::Struct<InputDevices::DefaultByPlatform>("skarvel.InputDevices+DefaultByPlatform")
        .Field("platform", &InputDevices::DefaultByPlatform::platform)
        .Field("preset", &InputDevices::DefaultByPlatform::preset);
    engine::Registration::Class<InputDevices>("skarvel.InputDevices")
        .Base<engine::MonoBehaviour>()
        .Field("defaultProfile", &InputDevices::defaultProfile)
        .Field("defaultsByPlatform", &InputDevices::defaultsByPlatform)
        .Field("forcedProfile", &InputDevices::forcedProfile)
        .Field("profiles", &InputDevices::profiles);
}
