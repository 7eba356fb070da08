#pragma once

#include <string>

#include "engine/console/LogType.h"
#include "engine/runtime/Delegate.h"

namespace engine {

/// Application-wide facts and hooks of the engine.
class Application {
public:
    using LogCallback = Delegate<void(const std::string& condition, const std::string& stackTrace, LogType type)>;

    /// Raised for every console line logged on the main thread.
    static void add_logMessageReceived(const LogCallback& handler);
    static void remove_logMessageReceived(const LogCallback& handler);
    /// Called by the console; not for game code.
    static void RaiseLogMessageReceived(const std::string& condition, const std::string& stackTrace, LogType type);

    /// True while the engine runs the game.
    static bool isPlaying();
    static void set_isPlaying(bool value);
    /// Ends the game at the end of the frame: OnApplicationQuit on active scripts, then everything is destroyed.
    static void Quit();
};

} // namespace engine
