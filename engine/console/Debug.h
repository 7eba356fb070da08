#pragma once

#include <cstdint>
#include <exception>

#include "engine/object/Ref.h"
#include "engine/lang/Box.h"

namespace engine {

/// The engine's console entry points.
class Debug {
public:
    static void Log(const Box& message, const Ref<Object>& context = {});
    static void LogWarning(const Box& message, const Ref<Object>& context = {});
    static void LogError(const Box& message, const Ref<Object>& context = {});
    /// Logs "Kind: message" as an exception line.
    static void LogException(const std::exception& exception, const Ref<Object>& context = {});
    /// Logs the exception in flight (call from a catch block).
    static void LogCurrentException(const Ref<Object>& context = {});
    /// Pauses the editor; there is none here, so the call is only counted.
    static void Break();
    /// How many times Break was called in this play session.
    static int32_t BreakCount();
};

} // namespace engine
