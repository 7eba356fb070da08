#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/log/LogLevel.h"
#include "core/log/LogStackFrame.h"

namespace skarvel {

/// One accepted log message, built once and handed to every writer that takes it.
class LogEntry {
public:
    std::string Message;                             ///< the formatted text
    LogLevel Level = LogLevel::Debug;                ///< the call's level
    std::optional<std::string> ContextType;          ///< simple type name of the context; absent without one
    std::optional<std::string> ContextName;          ///< the context's text form; absent without one
    int32_t ContextId = 0;                           ///< the context's hash code; 0 without one
    float Time = 0.0f;                               ///< scaled game time when the entry was built
    std::optional<std::vector<LogStackFrame>> Stack; ///< captured frames; absent when no writer wants them

    /// True when a stack was captured and holds at least one frame.
    bool HasStack() const noexcept { return Stack.has_value() && !Stack->empty(); }
};

} // namespace skarvel
