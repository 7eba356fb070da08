/*
 * Passes engine console lines on to Log::Write under the capture tag while the callback is
 * subscribed. The line's kind selects level, frame skip and format, and the console's own stack
 * trace becomes part of the message text.
 */
#include "core/log/UnityLogCapture.h"

#include <array>

#include "core/log/CaptureTag.h"
#include "core/log/Log.h"
#include "engine/app/Application.h"

namespace skarvel {

namespace {

const char* const kCaptureFormat = "{0}\n{1}";
const char* const kExceptionFormat = "Exception: {0}\n{1}";

const engine::Application::LogCallback& Callback() {
    // One shared callback object, so that removing passes the same one that was added.
    static const auto callback = engine::Application::LogCallback::FromFunction<&UnityLogCapture::OnLogMessage>();
    return callback;
}

} // namespace

void UnityLogCapture::SetEnabled(bool enabled) {
    if (enabled)
        engine::Application::add_logMessageReceived(Callback());
    else
        engine::Application::remove_logMessageReceived(Callback());
}

void UnityLogCapture::OnLogMessage(const std::string& condition, const std::string& stackTrace, engine::LogType type) {
    // These defaults serve Error and any kind the switch does not name.
    LogLevel level = LogLevel::Error;
    int skip = 4;
    const char* format = kCaptureFormat;
    switch (type) {
        case engine::LogType::Log: level = LogLevel::Info; break;
        case engine::LogType::Warning: level = LogLevel::Warn; break;
        case engine::LogType::Assert: level = LogLevel::Fatal; break;
        case engine::LogType::Exception:
            level = LogLevel::Fatal;
            skip = 1;
            format = kExceptionFormat;
            break;
        case engine::LogType::Error: break;
    }
    // Console text travels as arguments, never as the format, so braces in it are not read as
    // placeholders.
    std::array<engine::Box, 2> args{engine::Box(condition), engine::Box(stackTrace)};
    Log::Write(level, engine::Box(kLogCaptureTag), engine::Box(format), skip, args);
}

} // namespace skarvel
