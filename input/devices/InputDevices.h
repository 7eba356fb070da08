#pragma once
// The game's device layer over the input library: the game's own control names and
// groups, the default keyboard and touch controls, the active controller profile
// (whose bindings become controls of the controller group), the device the player
// uses now, and prompt texts with that device's labels. Its static members form the
// layer; one component in the first scene, the host, supplies the profiles and polls
// the joysticks. Construction sets nothing: the host's fields come from the scene.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/collections/Dictionary.h"
#include "engine/lang/Delegate.h"
#include "engine/render/Texture.h"
#include "engine/scene/MonoBehaviour.h"
#include "input/profiles/InputProfile.h"

namespace skarvel {

class InputControl;
struct InputBinding;

class InputDevices : public engine::MonoBehaviour {
public:
    /// The default profile of one platform.
    struct DefaultByPlatform {
        int32_t platform = 0;               ///< one platform bit of InputProfile::GetPlatformMask
        engine::Ref<InputProfile> preset;   ///< its profile
    };

    /// Use counts of control names while one profile is applied.
    using UseCounts = std::unordered_map<std::string, int32_t>;
    /// Placeholder key to label, in the order the labels were made.
    using Labels = engine::Dictionary<std::string, std::string>;
    using DeviceHandler = engine::Delegate<void(const std::string&)>;

    /// Used when nothing else applies.
    engine::Ref<InputProfile> defaultProfile;
    /// Per-platform defaults; the first whose platform equals the running platform's bit wins.
    std::vector<DefaultByPlatform> defaultsByPlatform;
    /// Used while the forced-profile flag is set.
    engine::Ref<InputProfile> forcedProfile;
    /// Matched against the connected joysticks, in priority order.
    std::vector<engine::Ref<InputProfile>> profiles;

    /// The control-name table: ids 1, 2, 4, 5, 6, 7, 8, 11, 12, 9, 10, 13 in that order.
    static const engine::Dictionary<int32_t, std::string>& ControlNames();
    /// The move axis, then the names of ids 4, 5, 6, 9, 12, 10, 11, 7, 8.
    static const std::array<std::string, 10>& AllControls();
    /// The move axis, then the names of ids 9, 10, 11, 12: their use decides the current device.
    static const std::array<std::string, 5>& DetectionControls();
    /// 1 the keyboard group, 2 the controller group, 3 the touch group.
    static const engine::Dictionary<int32_t, std::string>& SourceNames();
    /// The horizontal move axis (not in the control-name table).
    static const std::string& MoveAxisName();
    /// Seconds of real time between joystick polls.
    static constexpr float PollInterval = 1.0f;

    /// Always true; sets the layer's static state up on first use.
    static bool IsSupported();

    /// The active controller profile, or null.
    static engine::Ref<InputProfile> CurrentProfile();
    /// Makes the profile (or none) the active one: the old one's controls go, the new one's come.
    static void SetProfile(const engine::Ref<InputProfile>& profile);
    /// Adds the profile's controls to the input library, all in the controller group.
    static void ApplyProfile(const InputProfile& profile);
    /// Removes every controller-group control of the names of AllControls.
    static void RemoveProfileBindings();
    /// "" for a name's first use in a profile, then four suffixes, then a counter.
    static std::string NextBindingName(const std::string& name, UseCounts& counts);
    /// The image of the active profile's first display name of that key (ignoring case), or null.
    static engine::Ref<engine::Texture> GetDisplayImage(std::string_view key);

    /// Rebuilds the keyboard and touch controls, picks the profile and loads the stored bindings over them.
    static void DetectProfile();
    /// The touch, keyboard or controller group name; none until the first host wakes.
    static const std::optional<std::string>& CurrentDeviceName();
    /// Stores the name; DeviceChanged when it differs from the current one.
    static void SetCurrentDeviceName(const std::string& name);
    /// Handlers are held weakly: one whose target died is skipped and dropped.
    static void add_DeviceChanged(const DeviceHandler& handler);
    static void remove_DeviceChanged(const DeviceHandler& handler);

    /// Asks every leaf control with the mode (all of them, so each pressed one is claimed).
    static bool AnyButton(int32_t mode);
    /// AnyButton claiming until release, so the press does not also act in the game.
    static bool AnyButtonPressed();
    /// The library's control of that name when there is one, else the engine's key of the name.
    static bool GetKey(const std::string& name);
    static bool GetKeyDown(const std::string& name);

    /// The text with each placeholder replaced by the current device's label; none for an empty text.
    static std::optional<std::string> FormatPrompt(std::string_view text);
    static Labels BuildKeyboardLabels();
    static Labels BuildProfileLabels();
    /// A joystick binding's name with its words translated, else the translated name.
    static std::string GetControlLabel(const InputBinding& binding);
    static std::string GetJoystickNamesJoined();

    /// A value sets the developer overlay's flag, none toggles it.
    static void SetOverlayVisible(std::optional<bool> visible = std::nullopt);
    static bool OverlayVisible();
    /// Sets (or toggles) the forced profile and stores the flag.
    static void SetProfileEnabled(std::optional<bool> on = std::nullopt);

    /// The group the player's input comes from now, or none.
    static std::optional<std::string> GetSourceName();
    /// The group of the first active child of the named control, or none.
    static std::optional<std::string> GetControllerName(const std::string& name);

    void Awake() override;
    void Update() override;
    void OnGUI() override;
    void OnDestroy() override;

private:
    static void ChooseProfile(const InputDevices& host);
    static engine::Ref<InputProfile> MatchJoysticks(const InputDevices& host);
    void Poll();
#ifdef SKARVEL_DEVELOPER_KEYS
    static void ReadDeveloperKeys();
#endif
};

} // namespace skarvel
