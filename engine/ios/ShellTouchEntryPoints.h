#pragma once
// The phone shell's four touch entry points, one per phase, through which its views
// hand touches to the engine. Each is a replaceable function pointer; the defaults
// feed the headless input device.

#include "engine/ios/UITouch.h"

namespace engine {

using TouchEntryPoint = void (*)(const UITouchSet& touches, const UIEvent* event);

struct ShellTouchEntryPoints {
    static TouchEntryPoint TouchesBegan;
    static TouchEntryPoint TouchesMoved;
    static TouchEntryPoint TouchesEnded;
    static TouchEntryPoint TouchesCancelled;
    /// Puts the four defaults back.
    static void Restore();
};

} // namespace engine
