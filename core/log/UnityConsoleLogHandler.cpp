/*
 * Prints accepted log entries to the engine console as one formatted line each, with the console
 * call chosen by severity. Entries whose context is on the ignore list stop in Write before any
 * formatting.
 */
#include "core/log/UnityConsoleLogHandler.h"

#include "core/log/CaptureTag.h"
#include "core/log/Log.h"
#include "engine/console/Debug.h"
#include "engine/lang/Format.h"

namespace skarvel {

namespace {
const char* const kConsoleFormat = "[{0}] {1}";
}

// The capture tag is ignored from the start: UnityLogCapture forwards console lines under it, and
// printing those would feed them back to the console they came from.
UnityConsoleLogHandler::UnityConsoleLogHandler() : ignoredContexts_{std::string(kLogCaptureTag)} {}

void UnityConsoleLogHandler::set_IsEnabled(bool value) {
    isEnabled_ = value;
    // Runs after the store, because the recomputed filter has to see the new value.
    Log::WriterSettingsChanged();
}

void UnityConsoleLogHandler::set_MinLevel(LogLevel value) {
    minLevel_ = value;
    Log::WriterSettingsChanged();
}

void UnityConsoleLogHandler::set_WantsStackTrace(bool value) {
    wantsStackTrace_ = value;
    Log::WriterSettingsChanged();
}

void UnityConsoleLogHandler::Write(LogEntry& entry) {
    for (const auto& ignored : ignoredContexts_)
        if (ignored == entry.ContextName) return;
    WriteEntry(entry);
}

void UnityConsoleLogHandler::WriteEntry(LogEntry& entry) {
    const char* name = LogLevelName(entry.Level);
    // A level outside the table prints as its number: 7 gives "[7] text" and goes to LogError
    // below.
    std::string text = name ? engine::Format(kConsoleFormat, name, entry.Message)
                            : engine::Format(kConsoleFormat, static_cast<int32_t>(entry.Level), entry.Message);
    auto level = static_cast<int32_t>(entry.Level);
    if (level < 2)
        engine::Debug::Log(text);
    else if (level == 2)
        engine::Debug::LogWarning(text);
    else
        engine::Debug::LogError(text);
}

} // namespace skarvel
