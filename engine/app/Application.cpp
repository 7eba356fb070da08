/*
 * Keeps the process-wide facts about the running game in one mutex-guarded record, beside an
 * atomic playing flag and a log delegate that live outside that lock. Getters copy a field out
 * through Read and setters replace one through Write, so callers never hold a reference into the
 * shared record. A reset registered with StaticState puts all three back to their starting values,
 * and its companion check reports whether they are there already.
 */
#include "engine/app/Application.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "engine/content/ContentFolder.h"
#include "engine/lang/MulticastDelegate.h"
#include "engine/runtime/Runtime.h"
#include "engine/lang/StaticState.h"

namespace engine {

namespace {

// Allocated on first use and never deleted, so the hook can be reached during static
// initialization and still exists while other statics are destroyed.
MulticastDelegate<void(const std::string&, const std::string&, LogType)>& LogHook() {
    static auto* hook = new MulticastDelegate<void(const std::string&, const std::string&, LogType)>();
    return *hook;
}
std::atomic<bool> playing{true};

struct Facts {
    // Worked out anew for each Facts built, so a reset or a comparison with Facts() follows the
    // environment variables as they are at that moment.
    std::string persistentDataPath = Application::DefaultDataPath();
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    SystemLanguage systemLanguage = SystemLanguage::English;
    int32_t targetFrameRate = -1;
    std::string version = "1.0";
    std::vector<std::string> openedUrls;

    bool operator==(const Facts&) const = default;
};

struct State {
    std::mutex lock;
    Facts facts;
};

State& TheState() {
    static auto* state = new State();
    return *state;
}

// The callback runs with the lock held and the mutex is not recursive, so it must not call an
// Application getter or setter that locks again. The auto return type drops references, so the
// result is a copy.
template <class F>
auto Read(F&& read) {
    std::lock_guard guard(TheState().lock);
    return read(TheState().facts);
}

template <class F>
void Write(F&& write) {
    std::lock_guard guard(TheState().lock);
    write(TheState().facts);
}

[[maybe_unused]] const bool resetRegistered = StaticState::Register(
    "Application",
    [] {
        // These are three separate steps, so another thread can see the handlers gone while the
        // old facts are still in place.
        LogHook().Clear();
        playing.store(true);
        Write([](Facts& facts) { facts = Facts(); });
    },
    [] { return playing.load() && LogHook().Count() == 0 && Read([](const Facts& facts) { return facts == Facts(); }); });

} // namespace

void Application::add_logMessageReceived(const LogCallback& handler) { LogHook().Add(handler); }
void Application::remove_logMessageReceived(const LogCallback& handler) { LogHook().Remove(handler); }

void Application::RaiseLogMessageReceived(const std::string& condition, const std::string& stackTrace, LogType type) {
    LogHook().Invoke(condition, stackTrace, type);
}

bool Application::isPlaying() { return playing.load(); }
void Application::set_isPlaying(bool value) { playing.store(value); }

void Application::Quit() {
    // Without a current runtime the request is dropped and not remembered for a later one.
    if (auto* runtime = Runtime::Current()) runtime->RequestQuit();
}

std::string Application::persistentDataPath() {
    return Read([](const Facts& f) { return f.persistentDataPath; });
}
void Application::set_persistentDataPath(std::string value) {
    Write([&](Facts& f) { f.persistentDataPath = std::move(value); });
}

// A relative content root is resolved against the current working directory at each call. The
// normalization is purely textual: it folds dot segments without following symbolic links.
std::string Application::dataPath() { return std::filesystem::absolute(ContentFolder::Root()).lexically_normal().string(); }

RuntimePlatform Application::platform() {
    return Read([](const Facts& f) { return f.platform; });
}
void Application::set_platform(RuntimePlatform value) {
    Write([&](Facts& f) { f.platform = value; });
}

bool Application::isMobilePlatform() {
    // Goes by the platform that was set, so after set_platform(Android) this is true on a desktop
    // as well.
    const RuntimePlatform current = platform();
    return current == RuntimePlatform::IPhonePlayer || current == RuntimePlatform::Android;
}

SystemLanguage Application::systemLanguage() {
    return Read([](const Facts& f) { return f.systemLanguage; });
}
void Application::set_systemLanguage(SystemLanguage value) {
    Write([&](Facts& f) { f.systemLanguage = value; });
}

int32_t Application::targetFrameRate() {
    return Read([](const Facts& f) { return f.targetFrameRate; });
}
void Application::set_targetFrameRate(int32_t value) {
    Write([&](Facts& f) { f.targetFrameRate = value; });
}

std::string Application::version() {
    return Read([](const Facts& f) { return f.version; });
}
void Application::set_version(std::string value) {
    Write([&](Facts& f) { f.version = std::move(value); });
}

void Application::OpenURL(const std::string& url) {
    Write([&](Facts& f) { f.openedUrls.push_back(url); });
}

std::vector<std::string> Application::OpenedURLs() {
    return Read([](const Facts& f) { return f.openedUrls; });
}

std::string Application::DefaultDataPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // An empty variable counts as unset. With XDG_DATA_HOME empty and HOME=/home/u the result is
    // /home/u/.local/share/skarvel; with neither, the folder lies under the system's temporary
    // directory.
    std::filesystem::path base = xdg && *xdg ? std::filesystem::path(xdg)
                                 : home && *home ? std::filesystem::path(home) / ".local" / "share"
                                                 : std::filesystem::temp_directory_path();
    return (base / "skarvel").string();
}

} // namespace engine
