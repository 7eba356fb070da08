#pragma once

#include <cstdint>

namespace engine {

/// The platform the game runs on, with the engine's values.
enum class RuntimePlatform : int32_t {
    OSXEditor = 0,
    OSXPlayer = 1,
    WindowsPlayer = 2,
    WindowsEditor = 7,
    IPhonePlayer = 8,
    Android = 11,
    LinuxPlayer = 13,
    LinuxEditor = 16,
    WebGLPlayer = 17,
    PSP2 = 24,
    PS4 = 25,
    XboxOne = 27,
    tvOS = 31,
};

} // namespace engine
