#pragma once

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
};

} // namespace engine
