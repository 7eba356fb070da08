/*
 * Turns messages and exceptions into console lines: the text is built here and handed to
 * Console::Add with the context's instance id. Only LogError captures a stack trace; the other
 * logging calls pass an empty one. Break just raises a counter, which the registered static-state
 * reset sets back to zero.
 */
#include "engine/console/Debug.h"

#include "engine/console/Console.h"
#include "engine/diagnostics/StackTrace.h"
#include "engine/lang/Exceptions.h"
#include "engine/lang/StaticState.h"

namespace engine {

namespace {

std::string MessageText(const Box& message) { return message.IsNull() ? std::string("Null") : message.ToString(); }

// Errors carry the caller's stack, as the engine's console shows it; plain lines do not.
std::string StackText(int skip) {
    std::string text;
    for (const auto& frame : CaptureStackTrace(skip + 1)) {
        // Gives lines such as "Player:Jump (at Player.cpp:12)"; an empty type name drops the
        // prefix and colon, an empty file name drops the bracketed part.
        text += frame.typeName.empty() ? frame.methodName : frame.typeName + ":" + frame.methodName;
        if (!frame.fileName.empty()) text += " (at " + frame.fileName + ":" + std::to_string(frame.lineNumber) + ")";
        text += '\n';
    }
    return text;
}

int32_t breakCount = 0;
[[maybe_unused]] const bool breakCountReset =
    StaticState::Register("Debug.breakCount", [] { breakCount = 0; }, [] { return breakCount == 0; });

} // namespace

void Debug::Break() { ++breakCount; }

int32_t Debug::BreakCount() { return breakCount; }

void Debug::Log(const Box& message, const Ref<Object>& context) {
    Console::Add(LogType::Log, MessageText(message), {}, context.InstanceId());
}

void Debug::LogWarning(const Box& message, const Ref<Object>& context) {
    Console::Add(LogType::Warning, MessageText(message), {}, context.InstanceId());
}

void Debug::LogError(const Box& message, const Ref<Object>& context) {
    Console::Add(LogType::Error, MessageText(message), StackText(1), context.InstanceId());
}

void Debug::LogException(const std::exception& exception, const Ref<Object>& context) {
    // Exceptions outside the engine's own hierarchy, such as std::runtime_error, are logged under
    // the name System.Exception.
    const auto* known = dynamic_cast<const Exception*>(&exception);
    std::string kind = known ? known->TypeName() : "System.Exception";
    Console::Add(LogType::Exception, kind + ": " + exception.what(), {}, context.InstanceId());
}

void Debug::LogCurrentException(const Ref<Object>& context) {
    try {
        // Rethrows the exception being handled to recover its type; with none in flight this calls
        // std::terminate.
        throw;
    } catch (const std::exception& exception) {
        LogException(exception, context);
    } catch (...) {
        Console::Add(LogType::Exception, "System.Exception: unknown exception", {}, context.InstanceId());
    }
}

} // namespace engine
