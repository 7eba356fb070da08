/*
 * Runs one play session from options to exit code. Play first checks the content, input script,
 * scene, data folder and frame rate, then sets up the runtime and subscribes its listeners before
 * the first scene loads, so that loading is reported too. The session then follows a replay or the
 * clock, and its figures are gathered before the runtime quits and printed afterwards. Unusable
 * input ends the session early with kBadInput, while a failed snapshot or recording end still lets
 * the summary print.
 */
#include "app/Player.h"
#include "app/PlayerSummary.h"
#include "app/RecordingSession.h"
#include "app/Snapshot.h"
#include "app/PlayerStore.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "actors/root/ActorRoot.h"
#include "audio/voices/VoiceBase.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioSink.h"
#include "engine/audio/AudioSystem.h"
#include "engine/console/Console.h"
#include "engine/content/BuildSettings.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/ProjectSettings.h"
#include "engine/content/SceneFileError.h"
#include "engine/input/InputScript.h"
#include "engine/lang/Exceptions.h"
#include "engine/input/InputState.h"
#include "engine/math/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/lang/Convert.h"
#include "engine/lang/Format.h"
#include "engine/lang/NumberParse.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneLoadQueue.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "framework/events/GameEvents.h"
#include "framework/events/ValueEventArgs.h"
#include "tween/host/Tweens.h"

namespace skarvel {

namespace {

namespace fs = std::filesystem;

// Used when neither the options nor the project give a frame rate.
constexpr double kDefaultFrameRate = 60.0;

// The content folder: ./content when it holds a build list, else the first one beside the
// executable or above it (a build tree inside the checkout).
std::optional<fs::path> FindContent() {
    std::error_code error;
    if (fs::is_regular_file("content/build.json", error)) return fs::absolute("content");
    // On Linux this link points at the running executable, so the search starts in its folder and
    // not in the working directory. If the link can't be read, error is set and the loop does not
    // start.
    fs::path at = fs::read_symlink("/proc/self/exe", error).parent_path();
    for (int i = 0; !error && i < 8 && !at.empty(); ++i, at = at.parent_path()) {
        if (fs::is_regular_file(at / "content" / "build.json", error)) return at / "content";
        // The root folder is its own parent path, so without this stop the same folder would be
        // tried again.
        if (at == at.parent_path()) break;
    }
    return std::nullopt;
}

// The build index of --scene: a number inside the list or a scene's name.
std::optional<int32_t> SceneIndex(const std::string& scene, const engine::BuildSettings& build) {
    if (scene.empty()) return build.sceneCount() > 0 ? std::optional<int32_t>(0) : std::nullopt;
    int32_t index = 0;
    // Text that parses as a number is never tried as a name: "7" in a build of three scenes gives
    // none, even if a scene is called "7".
    if (engine::TryParseInt32(scene, index, engine::NumberStyles::Integer))
        return index >= 0 && index < build.sceneCount() ? std::optional<int32_t>(index) : std::nullopt;
    index = build.IndexOf(scene);
    return index >= 0 ? std::optional<int32_t>(index) : std::nullopt;
}

// Gives the error message its choices, for example "0 Menu, 1 Harbour", or "none" for an empty
// build.
std::string BuildList(const engine::BuildSettings& build) {
    std::string list;
    for (int32_t i = 0; i < build.sceneCount(); ++i)
        list += (i ? ", " : "") + std::to_string(i) + " " + build.SceneName(i);
    return list.empty() ? "none" : list;
}

const char* TypeLabel(engine::LogType type) {
    switch (type) {
        case engine::LogType::Warning: return "warning: ";
        case engine::LogType::Error: return "error: ";
        case engine::LogType::Assert: return "assert: ";
        case engine::LogType::Exception: return "exception: ";
        default: return "";
    }
}

size_t ObjectsAlive(engine::Runtime& runtime) {
    size_t alive = 0;
    for (engine::SceneData* scene : runtime.LoadedScenes())
        engine::Lifecycle::ForEachObject(*scene, [&](engine::GameObject& object) { alive += object.IsAlive(); });
    // Counts objects of the loaded scenes only, so it has to run before the runtime quits to
    // describe the end of the session.
    return alive;
}

// Runs frames until the player's clock has run for seconds (or the game quits).
void Run(engine::Runtime& runtime, const PlayerOptions& options, double frameRate) {
    if (!options.wallClock) {
        runtime.StepSeconds(options.seconds);
        return;
    }
    // Interactive pacing: the player, not the game, waits for each frame's turn.
    using Clock = std::chrono::steady_clock;
    // A steady clock is used so that a change of the system time can neither cut the run short nor
    // stretch it.
    const auto start = Clock::now();
    const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / frameRate));
    auto next = start;
    // Time is checked between frames, so the last frame may end a little after the limit, and a
    // limit of 0 runs no frame at all.
    while (!runtime.HasQuit() && Clock::now() - start < std::chrono::duration<double>(options.seconds)) {
        runtime.Step();
        // Due times are added up from the start, not from the end of each frame, so delays don't
        // build up. At 50 frames per second frames are due to end at 20, 40 and 60 ms; if the
        // first ends at 50 ms, its sleep returns at once and the next ones catch up.
        next += frame;
        std::this_thread::sleep_until(next);
    }
}

} // namespace

int Player::Play(const PlayerOptions& options, std::FILE* out, std::FILE* err) {
    // Taken before any loading, so the real time in the summary includes setup and not just the
    // frames.
    const auto started = std::chrono::steady_clock::now();
    auto content = FindContent();
    if (!content) {
        std::fprintf(err, "skarvel: no content folder with a build.json here or beside the player\n");
        return kBadInput;
    }
    engine::ContentFolder::set_Root(*content);

    // A bad script stops the run before anything loads.
    std::shared_ptr<engine::InputScript> script;
    if (!options.inputScript.empty()) {
        try {
            script = engine::InputScript::Read(options.inputScript);
        } catch (const engine::FormatError& error) {
            std::fprintf(err, "skarvel: bad input script %s\n", error.what());
            return kBadInput;
        }
    }

    engine::ProjectSettings project;
    std::optional<int32_t> index;
    try {
        project = engine::ProjectSettings::Read();
        const auto build = engine::BuildSettings::Read("build.json");
        // Resolved while the build list is at hand, so a wrong scene name is refused before a
        // runtime exists.
        index = SceneIndex(options.scene, build);
        if (!index) {
            std::fprintf(err, "skarvel: no scene '%s' in the build (scenes: %s)\n", options.scene.c_str(),
                         BuildList(build).c_str());
            return kBadInput;
        }
        engine::BuildSettings::set_Current(build);
    } catch (const engine::SceneFileError& error) {
        std::fprintf(err, "skarvel: bad content: %s\n", error.what());
        return kBadInput;
    }

    const fs::path dataDir = options.dataDir.empty() ? fs::path(engine::Application::DefaultDataPath())
                                                     : fs::path(options.dataDir);
    std::error_code error;
    // A folder that already exists is no error here. The is_directory check after it covers a path
    // that exists as something else.
    fs::create_directories(dataDir, error);
    if (error || !fs::is_directory(dataDir)) {
        std::fprintf(err, "skarvel: cannot use data folder '%s': %s\n", dataDir.string().c_str(),
                     error ? error.message().c_str() : "not a folder");
        return kBadInput;
    }

    // The option wins, then a positive project rate, then the default. An option of 0 is still
    // taken and refused below, while 0 in the project falls through to 60.
    const double frameRate = options.frameRate   ? *options.frameRate
                             : project.targetFrameRate > 0 ? project.targetFrameRate
                                                            : kDefaultFrameRate;
    // Written as a negated range so that NaN, which fails both comparisons, is refused as well.
    // The message names the option or project.json, whichever supplied the rate.
    if (!(frameRate >= PlayerOptions::kMinFrameRate && frameRate <= PlayerOptions::kMaxFrameRate)) {
        std::fprintf(err, "skarvel: %s %s is outside %g to %g frames per second\n",
                     options.frameRate ? "--frame-rate" : "bad content: project.json: targetFrameRate",
                     engine::Format("{0}", frameRate).c_str(), PlayerOptions::kMinFrameRate,
                     PlayerOptions::kMaxFrameRate);
        return kBadInput;
    }

    // Opened before the runtime is built, so a store that can't be opened ends the session with
    // nothing to undo. Ownership passes to PlayerPrefs below.
    auto store = OpenPlayerStore(dataDir, err);
    if (!store) return kBadInput;
    engine::Console::set_Echo(false);
    engine::Runtime runtime;
    engine::Application::set_persistentDataPath(fs::absolute(dataDir).string());
    engine::PlayerPrefs::SetStore(std::move(store));
    // Ties saving the preferences to quitting, which Play triggers itself with runtime.Quit() near
    // its end.
    runtime.AddQuitHook([] { engine::PlayerPrefs::Save(); });
    // Root tween defaults and the pool, once, before any scene script can start a tween.
    Tweens::Configure();
    project.Apply();
    // The target is a whole number but the frame time keeps the exact rate: 62.5 rounds to the
    // even 62, while frameTime becomes 0.016 s.
    engine::Application::set_targetFrameRate(engine::Convert::RoundToEvenInt32(frameRate));
    runtime.time().frameTime = 1.0 / frameRate;
    if (options.wallClock) runtime.SetClock(engine::ClockMode::Wall);
    // Tests whether a seed was given, not its value, so a seed of 0 counts. It is set before the
    // scene loads, so scripts that draw numbers while loading already follow it.
    if (options.seed) engine::Random::InitState(*options.seed);
    if (script) engine::InputState::Get().set_Script(script);

    // Builds the prefix at the moment of printing: at frame 120 and 2 seconds it reads "[120 |
    // 2.00 s] ".
    auto stamp = [&] {
        return std::string("[") + std::to_string(engine::Time::frameCount()) + " | " +
               engine::Format("{0:F2}", engine::Time::realtimeSinceStartupAsDouble()) + " s] ";
    };
    // Added before the first load so that messages logged while loading are printed as well. The
    // callback holds out and stamp by reference and relies on both outliving its calls.
    engine::Application::add_logMessageReceived(engine::Application::LogCallback::FromFunction(
        [&](const std::string& condition, const std::string&, engine::LogType type) {
            std::fprintf(out, "%s%s%s\n", stamp().c_str(), TypeLabel(type), condition.c_str());
        }));
    engine::SceneManager::add_sceneLoaded(
        engine::SceneManager::SceneLoadedHandler::FromFunction([&](engine::Scene scene, engine::LoadSceneMode) {
            std::fprintf(out, "%sscene loaded: %s (build index %d, %s, %d objects at the top)\n", stamp().c_str(),
                         scene.name().c_str(), scene.buildIndex(), scene.path().c_str(), scene.rootCount());
        }));

    // Every standard event from the first scene on, for the summary.
    const GameEventCount gameEvents;
    // Every state change of an actor, as it happens.
    const auto text = [](const engine::Box& value) { return value.IsNull() ? std::string("none") : value.As<std::string>(); };
    GameEvents::Bus().Subscribe<ValueEventArgs>(
        GameEvents::kActorStateChanged,
        engine::EventHandler<ValueEventArgs>::FromFunction(
            [&](const engine::Box& sender, const std::shared_ptr<ValueEventArgs>& args) {
                const auto actor = sender.As<engine::Ref<ActorRoot>>();
                // Data is printed as the state left and Value as the one entered; a sender whose
                // actor is gone shows as "?".
                std::fprintf(out, "%sstate: %s %s -> %s\n", stamp().c_str(), actor ? actor->name().c_str() : "?",
                             text(args->Data).c_str(), text(args->Value).c_str());
            }),
        true);

    std::fprintf(out, "skarvel %s: content %s, data %s, %.0f frames per second%s\n",
                 engine::Application::version().c_str(), content->string().c_str(),
                 engine::Application::persistentDataPath().c_str(), frameRate,
                 options.wallClock ? " on the wall clock" : "");
    try {
        // The scene file is first read in full here, so content that passed the build list check
        // can still turn out bad.
        runtime.SceneLoads().LoadNow(*index, engine::LoadSceneMode::Single);
    } catch (const engine::SceneFileError& error) {
        std::fprintf(err, "skarvel: bad content: %s\n", error.what());
        return kBadInput;
    }

    // Every clip a voice starts, for the summary.
    long voicesPlayed = 0;
    // Kept in a variable because the same handler must be removed again. It writes to a local
    // counter by reference, so both ways out from here unsubscribe it before returning.
    const auto countPlayed = VoicePlayedHandler::FromFunction(
        [&voicesPlayed](const engine::Box&, const std::shared_ptr<VoicePlayedEventArgs>&) { ++voicesPlayed; });
    VoiceBase::add_VoicePlayed(countPlayed);
    RecordingSession recording;
    if (!recording.Begin(options, frameRate, err)) {
        VoiceBase::remove_VoicePlayed(countPlayed);
        return kBadInput;
    }
    // A replay sets its own length: RunReplay gets neither the options nor the frame rate, so the
    // seconds limit and the pacing in Run don't apply.
    if (recording.Replays()) recording.RunReplay(runtime);
    else Run(runtime, options, frameRate);
    VoiceBase::remove_VoicePlayed(countPlayed);
    // The result is held back instead of returned at once, so a failed recording still gets its
    // snapshot and summary.
    const bool recordingFailed = !recording.End(out, err);
    const float mixPeak = engine::AudioSystem::Get().Sink().Peak();
    if (runtime.HasQuit()) std::fprintf(out, "%sthe game quit\n", stamp().c_str());
    // Written while the scenes are still loaded. When no snapshot was asked for, the first test
    // ends the expression and nothing counts as failed.
    const bool snapshotFailed = !options.snapshot.empty() && !WriteSnapshot(options.snapshot, err);
    if (!options.snapshot.empty() && !snapshotFailed)
        std::fprintf(out, "%ssnapshot written to %s\n", stamp().c_str(), options.snapshot.c_str());
    // These figures are read before runtime.Quit(), so they describe the session as it ended and
    // not the state after shutdown.
    const long frames = engine::Time::frameCount();
    const double simulated = engine::Time::realtimeSinceStartupAsDouble();
    const size_t alive = ObjectsAlive(runtime);
    const auto actors = SummarizeActors(runtime);
    runtime.Quit();
    // Measured after quitting, so shutdown counts too. It can be far below the simulated time,
    // since the stepped clock does not wait between frames.
    const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::fprintf(out,
                 "summary: frames %ld, simulated %.2f s, real %.3f s, objects alive %zu, voices played %ld, "
                 "mix peak %.3f\n",
                 frames, simulated, real, alive, voicesPlayed, static_cast<double>(mixPeak));
    std::fprintf(out, "%s\n", GameEventsLine(gameEvents.Counts()).c_str());
    for (const auto& actor : actors) std::fprintf(out, "%s\n", ActorLine(actor).c_str());
    std::fflush(out);
    // A failed snapshot or recording shares the exit code of bad input, even though the session
    // itself ran to its end.
    return snapshotFailed || recordingFailed ? kBadInput : kOk;
}

} // namespace skarvel
