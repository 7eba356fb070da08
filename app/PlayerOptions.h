#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace skarvel {

/// What `skarvel play` was asked to do.
struct PlayerOptions {
    /// The frame rates the player runs at (an option's or the project's); beyond them a run of
    /// a few seconds would take millions of frames.
    static constexpr double kMinFrameRate = 1.0;
    static constexpr double kMaxFrameRate = 1000.0;

    /// The scene to boot: a build index or a scene name; the build's first scene when empty.
    std::string scene;
    /// Seconds to run on the player's clock.
    double seconds = 5.0;
    /// Frames per second of the stepped clock (and the target frame rate); the project's when unset.
    std::optional<double> frameRate;
    /// The folder for saved data; the user's data folder when empty.
    std::string dataDir;
    /// Seed of the engine's random numbers; left as the engine starts it when unset.
    std::optional<int32_t> seed;
    /// A timed input script for the headless device (format at engine/input/InputScript.h); none when empty.
    std::string inputScript;
    /// Run on the wall clock, paced to the frame rate, instead of the stepped clock.
    bool wallClock = false;
    /// A PNG file for the main camera's view at the end of the run; none when empty.
    std::string snapshot;
    /// A gameplay recording to write of the run; none when empty.
    std::string record;
    /// A gameplay recording to replay; the run ends with it. None when empty.
    std::string replay;
    /// A gameplay recording to capture to a WAV file beside it; the run ends with it. None when empty.
    std::string captureWav;
};

} // namespace skarvel
