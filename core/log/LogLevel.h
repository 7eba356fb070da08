#pragma once

#include <cstdint>

namespace skarvel {

/// Severity of a log message; the names are what the console writer prints.
enum class LogLevel : int32_t {
    Debug = 0,
    Info = 1,
    Warn = 2,
    Error = 3,
    Fatal = 4,
};

/// The level's name, or null for a value outside the table (callers print its number then).
const char* LogLevelName(LogLevel level) noexcept;

} // namespace skarvel
