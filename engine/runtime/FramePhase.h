#pragma once

#include <cstdint>

namespace engine {

/// Points of the frame loop where later subsystems plug in their work.
enum class FramePhase : uint8_t {
    Input,           ///< start of the frame: devices are read, finished loads activate
    FixedAnimation,  ///< inside each fixed step, before the physics step
    Physics,         ///< inside each fixed step: the physics step, then trigger and collision callbacks
    Animation,       ///< after the routines that follow Update, before LateUpdate
    Particles,       ///< after deferred destruction, before rendering: particle systems are simulated
    Render,          ///< after the particles: cameras, visibility, UI layout
    Gui,             ///< immediate-mode GUI passes
    EndOfFrame,      ///< after the end-of-frame routines: the audio mixer
    Count
};

} // namespace engine
