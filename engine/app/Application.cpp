#include "engine/app/Application.h"

#include <atomic>

#include "engine/runtime/MulticastDelegate.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/StaticState.h"

namespace engine {

namespace {
MulticastDelegate<void(const std::string&, const std::string&, LogType)>& LogHook() {
    static auto* hook = new MulticastDelegate<void(const std::string&, const std::string&, LogType)>();
    return *hook;
}
std::atomic<bool> playing{true};

[[maybe_unused]] const bool resetRegistered = StaticState::Register(
    "Application", [] {
        LogHook().Clear();
        playing.store(true);
    },
    [] { return playing.load() && LogHook().Count() == 0; });
} // namespace

void Application::add_logMessageReceived(const LogCallback& handler) { LogHook().Add(handler); }
void Application::remove_logMessageReceived(const LogCallback& handler) { LogHook().Remove(handler); }

void Application::RaiseLogMessageReceived(const std::string& condition, const std::string& stackTrace, LogType type) {
    LogHook().Invoke(condition, stackTrace, type);
}

bool Application::isPlaying() { return playing.load(); }
void Application::set_isPlaying(bool value) { playing.store(value); }

void Application::Quit() {
    if (auto* runtime = Runtime::Current()) runtime->RequestQuit();
}

} // namespace engine
