/*
 * Stores log lines in one process-wide list, echoes them to stderr and passes those from the main
 * thread on to the application's log hook. A mutex guards the list, while the echo switch is
 * atomic so that it can be read without the lock. The main thread's id is taken during static
 * initialisation and can be replaced by BindMainThread.
 */
#include "engine/console/Console.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>

#include "engine/app/Application.h"
#include "engine/lang/StaticState.h"

namespace engine {

namespace {

// mainThread is read without the mutex, so BindMainThread belongs before other threads start
// logging.
struct ConsoleState {
    std::mutex mutex;
    std::vector<ConsoleLine> lines;
    std::atomic<bool> echo{true};
    std::thread::id mainThread = std::this_thread::get_id();
};

// Allocated on first use and never deleted, so code running during static initialisation or
// destruction still finds it.
ConsoleState& State() {
    static ConsoleState* state = new ConsoleState();
    return *state;
}

// Static initialisation runs on the thread that starts the process.
[[maybe_unused]] const bool boundAtStart = (State(), true);

[[maybe_unused]] const bool resetRegistered =
    StaticState::Register("console lines", [] { Console::Clear(); }, [] { return Console::Count() == 0; });

const char* Prefix(LogType type) {
    switch (type) {
        case LogType::Error: return "error: ";
        case LogType::Assert: return "assert: ";
        case LogType::Warning: return "warning: ";
        case LogType::Exception: return "exception: ";
        case LogType::Log: break;
    }
    return "";
}

} // namespace

void Console::Add(LogType type, std::string message, std::string stackTrace, int32_t contextId) {
    auto& state = State();
    if (state.echo.load(std::memory_order_relaxed)) {
        std::fprintf(stderr, "%s%s\n", Prefix(type), message.c_str());
        if (!stackTrace.empty()) std::fprintf(stderr, "%s\n", stackTrace.c_str());
    }
    {
        // The lock ends with this block, before the hook runs, so a handler that calls Lines or
        // Count does not deadlock on the non-recursive mutex.
        std::lock_guard lock(state.mutex);
        state.lines.push_back(ConsoleLine{type, message, stackTrace, contextId});
    }
    // The engine raises its log hook on the main thread only.
    if (IsMainThread()) Application::RaiseLogMessageReceived(message, stackTrace, type);
}

std::vector<ConsoleLine> Console::Lines() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.lines;
}

size_t Console::Count() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.lines.size();
}

void Console::Clear() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.lines.clear();
}

bool Console::Echo() { return State().echo.load(); }
void Console::set_Echo(bool value) { State().echo.store(value); }

bool Console::IsMainThread() { return std::this_thread::get_id() == State().mainThread; }
void Console::BindMainThread() { State().mainThread = std::this_thread::get_id(); }

} // namespace engine
