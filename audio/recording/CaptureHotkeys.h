#pragma once
// Settings of the capture tools: the key chord and options a capture front end would
// read. Nothing in the game reads them.

#include <cstdint>

#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class CaptureHotkeys : public engine::MonoBehaviour {
public:
    /// Engine key codes, pressed with Ctrl: C, then S.
    int32_t FirstKey = 99;
    int32_t SecondKey = 115;
    bool FirstOption = false;
    bool SecondOption = true;
    int32_t OptionValue = 1;
};

/// Marks an object of the capture tools; it has no settings and does nothing.
class CaptureTool : public engine::MonoBehaviour {};

} // namespace skarvel
