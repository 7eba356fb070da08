#pragma once

#include <cstdint>

namespace engine {

/// Kind of a console line, with the engine's values.
enum class LogType : int32_t {
    Error = 0,
    Assert = 1,
    Warning = 2,
    Log = 3,
    Exception = 4,
};

} // namespace engine
