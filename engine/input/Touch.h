#pragma once

#include <cstdint>

#include "engine/math/Vector2.h"

namespace engine {

/// Where a touch is in its life, with the engine's values.
enum class TouchPhase : int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

/// One finger on the screen as the frame sees it.
struct Touch {
    int32_t fingerId = 0;
    Vector2 position;       ///< screen pixels, origin at the bottom left
    Vector2 deltaPosition;  ///< the move since the last frame
    float deltaTime = 0.0f; ///< seconds since the touch last changed
    int32_t tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

} // namespace engine
