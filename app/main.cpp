// skarvel: the game's headless player.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <limits>
#include <string>

#include "app/Player.h"

namespace {

// A number inside [low, high]; CLI11's own range checks let NaN through.
CLI::Validator Within(double low, double high, bool lowIncluded) {
    // CLI11 takes an empty string from a validator as acceptance and any other text as the error
    // to show.
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            double value = 0;
            // Text that does not parse stops the test before value is compared. NaN parses but
            // fails every comparison, so it ends up outside, while infinity passes where high is
            // infinite.
            const bool inside = CLI::detail::lexical_cast(text, value) &&
                                (lowIncluded ? value >= low : value > low) && value <= high;
            if (inside) return {};
            // An infinite upper bound is left out of the message: -1 for --seconds gives "Value -1
            // is not a number above 0".
            std::string range = (lowIncluded ? "from " : "above ") + CLI::detail::to_string(low);
            if (high < std::numeric_limits<double>::infinity()) range += " to " + CLI::detail::to_string(high);
            return "Value " + text + " is not a number " + range;
        },
        "NUMBER");
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Skarvel headless player: boots the build's first scene and runs it on the stepped clock."};
    // Help at the top lists every command with all its options.
    app.set_help_flag();
    // Calling set_help_flag without arguments, as above, removes CLI11's default help flag and
    // frees its names for this one. Subcommands copy their parent's help flags when they are
    // created, so this has to come before add_subcommand.
    app.set_help_all_flag("-h,--help", "Print this help (every command and option) and exit");
    // Exactly one subcommand is required, so a bare call is a parse error.
    app.require_subcommand(1);
    skarvel::PlayerOptions options;
    auto* play = app.add_subcommand("play", "Run the game headless and print what happens");
    // The options are bound by reference and filled during parse; one that is not given leaves its
    // field at the PlayerOptions default.
    play->add_option("--scene", options.scene, "Scene to boot: a build index or a scene name (default: the first)");
    play->add_option("--seconds", options.seconds, "Seconds to run (default: 5)")
        ->check(Within(0, std::numeric_limits<double>::infinity(), false));
    play->add_option("--frame-rate", options.frameRate,
                     "Frames per second, 1 to 1000 (default: the project's, else 60)")
        ->check(Within(skarvel::PlayerOptions::kMinFrameRate, skarvel::PlayerOptions::kMaxFrameRate, true));
    play->add_option("--data-dir", options.dataDir, "Folder for saved data (default: the user's data folder)");
    play->add_option("--seed", options.seed, "Seed of the engine's random numbers");
    play->add_option("--input", options.inputScript,
                     "Timed input script: one event per line, SECONDS EVENT ARGS (key-down NAME, key-up NAME, "
                     "joystick SLOT \"NAME\", joy-axis SLOT AXIS VALUE, touch-begin|touch-move ID X Y, "
                     "touch-end|touch-cancel ID, mouse-move X Y, mouse-down|mouse-up B); # starts a comment");
    play->add_flag("--wall-clock", options.wallClock, "Run on the wall clock, paced to the frame rate");
    play->add_option("--snapshot", options.snapshot, "PNG file for the main camera's view at the end of the run");
    play->add_option("--record", options.record, "Record the run's sound into a gameplay recording FILE");
    auto* replay = play->add_option("--replay", options.replay,
                                    "Replay the gameplay recording FILE; the run ends when it does");
    // This option names a recording to replay itself, so giving it together with --replay is
    // refused as a parse error.
    play->add_option("--capture-wav", options.captureWav,
                     "Replay the gameplay recording FILE and write its mix to a WAV file beside it; the run ends "
                     "when it does")
        ->excludes(replay);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 also reports a help request by throwing. The exit call prints the help or the
        // error and returns 0 only for the former kind; every other code becomes the player's own
        // bad-input code.
        const int code = app.exit(error);
        return code == 0 ? 0 : skarvel::Player::kBadInput;
    }
    return skarvel::Player::Play(options, stdout, stderr);
}
