#pragma once
// The device layer's process-wide state, shared by its source files.

#include <optional>
#include <string>

#include "engine/lang/MulticastDelegate.h"
#include "engine/object/Ref.h"
#include "input/profiles/InputProfile.h"

namespace skarvel {

class InputDevices;

namespace detail {

struct DeviceStatics {
    engine::Ref<InputProfile> currentProfile;
    std::optional<std::string> currentDeviceName;
    engine::MulticastDelegate<void(const std::string&)> deviceChanged;
    engine::Ref<InputDevices> host;
    /// The joined joystick names of the last poll; none until the first host wakes.
    std::optional<std::string> lastJoystickNames;
    float lastPollTime = 0.0f;
    bool overlayVisible = false;
};

DeviceStatics& Devices();

} // namespace detail
} // namespace skarvel
