#pragma once

namespace engine {

/// The engine's clocks, as game code reads them.
class Time {
public:
    /// Scaled game time in seconds at the start of the frame (the fixed time inside the fixed phase).
    static float time();
    /// Scaled seconds the last frame took (the fixed step inside the fixed phase).
    static float deltaTime();
    /// Number of frames started since the player began.
    static int frameCount();
};

} // namespace engine
