#pragma once
// The game's device layer over the input library: the game's own control names and
// groups, and the active controller profile, whose bindings become controls of the
// controller group. Its static members form the layer; the component is its host.

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/collections/Dictionary.h"
#include "engine/render/Texture.h"
#include "engine/scene/MonoBehaviour.h"
#include "input/profiles/InputProfile.h"

namespace skarvel {

class InputDevices : public engine::MonoBehaviour {
public:
    /// Use counts of control names while one profile is applied.
    using UseCounts = std::unordered_map<std::string, int32_t>;

    /// The control-name table: ids 1, 2, 4, 5, 6, 7, 8, 11, 12, 9, 10, 13 in that order.
    static const engine::Dictionary<int32_t, std::string>& ControlNames();
    /// The move axis, then the names of ids 4, 5, 6, 9, 12, 10, 11, 7, 8.
    static const std::array<std::string, 10>& AllControls();
    /// 1 the keyboard group, 2 the controller group, 3 the touch group.
    static const engine::Dictionary<int32_t, std::string>& SourceNames();
    /// The horizontal move axis (not in the control-name table).
    static const std::string& MoveAxisName();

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
};

} // namespace skarvel
