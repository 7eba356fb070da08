// The device layer's host: the first wake's detection, the joystick poll, the current
// device, the developer keys and overlay, and the detection itself.

#include <limits>

#include "core/log/Log.h"
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/app/SystemInfo.h"
#include "engine/gui/GUILayout.h"
#include "engine/input/Input.h"
#include "engine/lang/Format.h"
#include "engine/time/Time.h"
#include "input/InputTexts.h"
#include "input/controls/AxisControl.h"
#include "input/controls/ButtonControl.h"
#include "input/devices/DeviceStatics.h"
#include "input/devices/InputDevices.h"
#include "input/library/InputLibrary.h"
#include "input/sources/EngineInputSource.h"
#include "input/sources/VirtualInputSource.h"
#include "persistence/save/SaveStore.h"

namespace skarvel {

namespace {

namespace Texts = InputTexts;
using engine::Ref;

// The static methods have no component to log for, so their messages carry the class type instead.
engine::Type Context() { return engine::Type::Of<InputDevices>(); }

const std::string& Group(int32_t source) { return InputDevices::SourceNames()[source]; }

std::shared_ptr<InputControl> KeyButton(const char* name, const char* id, const InputBinding& key) {
    return std::make_shared<ButtonControl>(name, Group(1), id, key);
}

// The same key may serve several controls: the up arrow drives both jump and up, and the left and
// right arrows drive the move axis as well as a button each. Confirm has two buttons, keypad and
// return. Each entry needs an id of its own, because AddControls throws on an id that is already
// registered.
InputLibrary::ControlList KeyboardSet() {
    return {std::make_shared<AxisControl>(Texts::kMoveAxis, Group(1), Texts::kKeyMoveId, InputBinding::LeftArrow(),
                                          InputBinding::RightArrow()),
            KeyButton(Texts::kJump, Texts::kKeyJumpId, InputBinding::UpArrow()),
            KeyButton(Texts::kAction, Texts::kKeyActionId, InputBinding::C()),
            KeyButton(Texts::kGrab, Texts::kKeyGrabId, InputBinding::X()),
            KeyButton(Texts::kBack, Texts::kKeyBackId, InputBinding::Escape()),
            KeyButton(Texts::kConfirm, Texts::kKeyConfirmPadId, InputBinding::KeypadEnter()),
            KeyButton(Texts::kConfirm, Texts::kKeyConfirmId, InputBinding::Return()),
            KeyButton(Texts::kLeft, Texts::kKeyLeftId, InputBinding::LeftArrow()),
            KeyButton(Texts::kRight, Texts::kKeyRightId, InputBinding::RightArrow()),
            KeyButton(Texts::kUp, Texts::kKeyUpId, InputBinding::UpArrow()),
            KeyButton(Texts::kDown, Texts::kKeyDownId, InputBinding::DownArrow())};
}

std::shared_ptr<InputControl> TouchButton(const char* name, const char* id) {
    return std::make_shared<ButtonControl>(name, Group(3), id, VirtualInputSource::MakeBinding(name, false));
}

// These controls share names with the keyboard set but sit in another group, so a query by name
// alone covers both. Tap exists only here. The bindings carry the control's own name, which links
// each of them to the on-screen control of that name.
InputLibrary::ControlList TouchSet() {
    return {std::make_shared<AxisControl>(Texts::kMoveAxis, Group(3), Texts::kTouchMoveId,
                                          VirtualInputSource::MakeBinding(Texts::kMoveAxis, true)),
            TouchButton(Texts::kJump, Texts::kTouchJumpId), TouchButton(Texts::kAction, Texts::kTouchActionId),
            TouchButton(Texts::kGrab, Texts::kTouchGrabId), TouchButton(Texts::kTap, Texts::kTouchTapId)};
}

} // namespace

// Throws away every control and builds the set again, so pointers to controls kept from before a
// call no longer belong to the library. It needs a host and a library that is already awake;
// without either it logs an error and changes nothing.
void InputDevices::DetectProfile() {
    auto& statics = detail::Devices();
    const Ref<InputDevices> host = statics.host;
    if (!host) {
        LOG_ERROR(Context(), Texts::kNoDeviceHost);
        return;
    }
    auto library = InputLibrary::Instance();
    if (!library) {
        LOG_ERROR(Context(), Texts::kNoInputLibrary);
        return;
    }
    // Changed bindings live in the controls about to be dropped, so they are written out first and
    // read back by LoadBindings at the end. An empty library skips the store.
    if (!InputLibrary::EnumerateControls(*library).empty()) library->SaveBindings();
    library->RemoveAllControls();
    // The profile's controls went with the others: the profile chosen below is applied
    // anew even when it is the one that was active.
    statics.currentProfile = {};

    // The section number is part of each stored key, so it has to be set before LoadBindings. The
    // save above still used the number in force until here.
    library->SectionNumber = 2;
    library->set_DeadZone(0.2f);
    library->set_Sensitivity(std::numeric_limits<float>::infinity());
    library->set_Gravity(std::numeric_limits<float>::infinity());
    library->AddControls(KeyboardSet());
    // On-screen controls register their source only when they exist; the touch set reads it before.
    if (!library->GetSource<VirtualInputSource>()) library->AddSource(std::make_shared<VirtualInputSource>());
    library->AddControls(TouchSet());

    // The profile's controls must exist before the load, which visits only controls present in the
    // library; the other way round, stored controller bindings would not be applied.
    ChooseProfile(*host);
    library->LoadBindings();
}

// Tries the forced or matched profile, then the platform default, then the general default. It
// relies on DetectProfile having cleared the current profile, because the last step tests for
// that.
void InputDevices::ChooseProfile(const InputDevices& host) {
    const bool forced = SaveStore::GetBool(Texts::kForcedProfileKey);
    // With the flag set, the joysticks are not looked at. A forced profile that is null falls
    // through to the defaults below.
    const Ref<InputProfile> chosen = forced ? host.forcedProfile : MatchJoysticks(host);
    if (chosen) {
        SetProfile(chosen);
        return;
    }
    const int32_t platform = InputProfile::GetPlatformMask(engine::Application::platform());
    for (const auto& entry : host.defaultsByPlatform)
        if (entry.platform == platform) {
            // The first entry of this platform ends the search even when its profile is null; the
            // general default then fills in.
            SetProfile(entry.preset);
            break;
        }
    if (!CurrentProfile()) SetProfile(host.defaultProfile);
}

// Joysticks are the outer loop, so their order counts before the profiles' order. With joysticks A
// and B, where the first profile fits only B and the second only A, the second profile is chosen.
Ref<InputProfile> InputDevices::MatchJoysticks(const InputDevices& host) {
    const auto names = engine::Input::GetJoystickNames();
    if (names.empty()) {
        LOG_INFO(Context(), Texts::kNoJoysticks);
        return {};
    }
    const int32_t platform = InputProfile::GetPlatformMask(engine::Application::platform());
    const std::string system = engine::SystemInfo::operatingSystem();
    for (const std::string& name : names) {
        LOG_INFO(Context(), Texts::kJoystickSeen, name);
        for (const auto& profile : host.profiles)
            if (profile && profile->Matches(name, platform, system)) {
                LOG_WARN(Context(), Texts::kProfileChosen, profile->profileName);
                return profile;
            }
    }
    return {};
}

// The first component to wake becomes the host, and another one waking while it lives destroys
// itself. A host that follows a destroyed one finds the joystick names already stored and leaves
// the present controls alone.
void InputDevices::Awake() {
    auto& statics = detail::Devices();
    if (statics.host && statics.host.Get() != this) {
        engine::Object::Destroy(Ref<InputDevices>(this));
        return;
    }
    statics.host = Ref<InputDevices>(this);
    // Touch is the starting assumption and holds until Update finds a group the player is using.
    SetCurrentDeviceName(Group(3));
    // A later host takes over the polling; only the first one detects at once.
    if (statics.lastJoystickNames) return;
    // Names and time are stored before detecting, so the first Poll compares with this state and
    // does not detect a second time for the same joysticks.
    statics.lastJoystickNames = GetJoystickNamesJoined();
    statics.lastPollTime = engine::Time::realtimeSinceStartup();
    DetectProfile();
}

void InputDevices::Update() {
    Poll();
    // Polling comes first, so this asks the controls that detection may just have rebuilt. When no
    // group is in use, the last device stays current.
    if (auto source = GetSourceName()) SetCurrentDeviceName(*source);
#ifdef SKARVEL_DEVELOPER_KEYS
    ReadDeveloperKeys();
#endif
}

void InputDevices::Poll() {
    auto& statics = detail::Devices();
    // Real time, so that a controller plugged in while the game is paused is noticed too.
    const float now = engine::Time::realtimeSinceStartup();
    // With a last poll at 10.0 seconds, a frame at 10.6 returns here and one at 11.0 goes on.
    if (statics.lastPollTime + PollInterval > now) return;
    std::string names = GetJoystickNamesJoined();
    // The joined names are compared as one text, so a joystick added, removed or listed in another
    // order starts a new detection.
    if (names != statics.lastJoystickNames) {
        LOG_INFO(Ref<InputDevices>(this), Texts::kJoysticksChanged, names);
        DetectProfile();
    }
    statics.lastJoystickNames = std::move(names);
    statics.lastPollTime = now;
}

#ifdef SKARVEL_DEVELOPER_KEYS
// G and P must both be held; D then toggles the overlay and N the forced profile. GetKeyDown
// reacts to the press itself, so holding the key does not toggle again each frame.
void InputDevices::ReadDeveloperKeys() {
    using engine::Input;
    using engine::KeyCode;
    if (!Input::GetKey(KeyCode::G) || !Input::GetKey(KeyCode::P)) return;
    if (Input::GetKeyDown(KeyCode::D)) SetOverlayVisible();
    if (Input::GetKeyDown(KeyCode::N)) SetProfileEnabled();
}
#endif

void InputDevices::OnGUI() {
    using engine::GUILayout;
    if (!OverlayVisible()) return;
    // The area keeps a margin of 20 on each side: a screen 1920 wide gives a width of 1880. It
    // must be closed by EndArea on every path below, which is why the method returns before
    // opening it when the overlay is off.
    GUILayout::BeginArea(engine::Rect(20.0f, 20.0f, static_cast<float>(engine::Screen::width()) - 40.0f,
                                      static_cast<float>(engine::Screen::height()) - 40.0f));
    const auto joysticks = engine::Input::GetJoystickNames();
    if (joysticks.empty()) {
        GUILayout::Label(Texts::kNoJoysticks);
    } else {
        GUILayout::Label(Texts::kOverlayJoysticks);
        for (const std::string& name : joysticks) GUILayout::Label(Texts::kOverlayJoystickLine + name);
    }
    GUILayout::Space(20.0f);
    const auto profile = CurrentProfile();
    GUILayout::Label(std::string(Texts::kOverlayProfile) + (profile ? profile->name() : Texts::kOverlayNoProfile));
    GUILayout::Space(20.0f);
    GUILayout::Label(Texts::kOverlayInputs);
    if (auto library = InputLibrary::Instance())
        if (auto source = library->GetSource<EngineInputSource>())
            for (const InputBinding& binding : source->GetBindings()) {
                const float value = source->GetValue(binding);
                // Values inside the dead zone are left out, in both directions: with the 0.2 set
                // by DetectProfile, -0.5 is listed and 0.1 is not.
                if (std::abs(value) > library->DeadZone())
                    GUILayout::Label(engine::Format("{0}{1}{2:F2}", binding.Name, Texts::kOverlayValueSeparator, value));
            }
    GUILayout::EndArea();
}

// A surplus component destroyed by Awake also comes through here, so only the host itself may
// clear the reference. The stored joystick names stay, which is what keeps the next host from
// detecting again.
void InputDevices::OnDestroy() {
    auto& statics = detail::Devices();
    if (statics.host.Get() == this) statics.host = {};
}

} // namespace skarvel
