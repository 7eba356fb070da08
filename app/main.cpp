// The headless player: boots the engine and runs it on the stepped clock.

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>

#include "core/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"

int main(int argc, char** argv) {
    CLI::App app{"Skarvel headless player"};
    app.require_subcommand(1);
    auto* play = app.add_subcommand("play", "Run the game headless");
    double seconds = 5.0;
    double frameRate = 60.0;
    play->add_option("--seconds", seconds, "Simulated seconds to run")->check(CLI::PositiveNumber);
    play->add_option("--frame-rate", frameRate, "Frames per simulated second")->check(CLI::PositiveNumber);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        int code = app.exit(error);
        return code == 0 ? 0 : 2;
    }

    auto started = std::chrono::steady_clock::now();
    engine::Runtime runtime;
    runtime.time().frameTime = 1.0 / frameRate;
    LOG_INFO_MESSAGE("engine started");
    runtime.StepSeconds(seconds);
    const long frames = engine::Time::frameCount();
    const double simulated = engine::Time::realtimeSinceStartupAsDouble();
    runtime.Quit();
    auto real = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("summary: frames %ld, simulated %.2f s, real %.3f s\n", frames, simulated, real);
    return 0;
}
