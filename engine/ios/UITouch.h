#pragma once
// Touches as the phone shell hands them to its views and entry points.

#include <cstdint>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

/// One finger on the screen.
struct UITouch {
    int32_t fingerId = 0;
    Vector2 location;  ///< in screen pixels, origin at the bottom left
};

/// The touches of one phase.
using UITouchSet = std::vector<UITouch>;

/// The event that carries a phase's touches.
struct UIEvent {
    double timestamp = 0.0;
};

} // namespace engine
