#pragma once

#include <string>

#include "engine/console/LogType.h"

namespace skarvel {

/// Feeds the engine's own console lines back into Log, tagged so the console writer does not echo them.
class UnityLogCapture {
public:
    /// True subscribes the forwarder to the engine's log hook (again on every call), false unsubscribes it.
    static void SetEnabled(bool enabled);
    /// The engine callback: maps the line's kind to a level and forwards it.
    static void OnLogMessage(const std::string& condition, const std::string& stackTrace, engine::LogType type);
};

} // namespace skarvel
