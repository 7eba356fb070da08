#pragma once
// The engine console: every line logged, kept in order for inspection, echoed to
// stderr, and raised through Application::logMessageReceived when logged on the
// main thread.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/console/LogType.h"

namespace engine {

/// One line of the console.
struct ConsoleLine {
    LogType type = LogType::Log;
    std::string message;
    std::string stackTrace;
    int32_t contextId = 0; ///< instance id of the context object, 0 without one
};

class Console {
public:
    /// Adds a line; raises the log hook only on the main thread.
    static void Add(LogType type, std::string message, std::string stackTrace, int32_t contextId);
    /// A copy of every line logged since the last Clear.
    static std::vector<ConsoleLine> Lines();
    /// How many lines were logged since the last Clear.
    static size_t Count();
    static void Clear();
    /// Whether lines are also written to stderr (on by default).
    static bool Echo();
    static void set_Echo(bool value);
    /// True on the thread that runs the engine.
    static bool IsMainThread();
    /// Makes the calling thread the one that runs the engine.
    static void BindMainThread();
};

} // namespace engine
