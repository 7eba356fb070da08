#pragma once
// Drives the stand-in clock until the frame loop owns Time; only tests call it.

namespace engine {

struct TimeStub {
    /// Makes Time report this frame number and frame time.
    static void SetFrame(int frameCount, float deltaTime);
};

} // namespace engine
