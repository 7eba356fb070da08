#pragma once
// The phone shell's device facts, settable so that a test can stand for any device.

#include <string>

namespace engine {

class UIDevice {
public:
    /// The system version text ("10.3.3"); the stand-in's starts as "11.0".
    static std::string systemVersion();
    static void set_systemVersion(std::string value);
    /// The version read as a number the way the shell reads a text: its leading decimal number, else 0.
    static float systemVersionFloatValue();
};

} // namespace engine
