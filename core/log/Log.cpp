#include "core/log/Log.h"

#include <algorithm>

#include "core/log/UnityConsoleLogHandler.h"
#include "engine/diagnostics/StackTrace.h"
#include "engine/lang/Format.h"
#include "engine/lang/Exceptions.h"
#include "engine/lang/StaticState.h"
#include "engine/time/Time.h"

namespace skarvel {

namespace {

const char* const kMissingMessage = "(null message)";

struct WriterSet {
    std::vector<std::shared_ptr<ILogWriter>> writers;
    std::vector<ILogWriter*> view;

    void Sync() {
        view.clear();
        for (const auto& writer : writers) view.push_back(writer.get());
        detail::logWriterView = {view.data(), view.size(), true};
    }

    // One console writer with default settings; the inline filter's view must not keep
    // pointers to the writers just dropped.
    void Reset() {
        writers.clear();
        writers.push_back(std::make_shared<UnityConsoleLogHandler>());
        Sync();
    }
};

WriterSet& State() {
    // The console writer is there before the first message.
    static WriterSet* state = [] {
        auto* s = new WriterSet();
        s->Reset();
        return s;
    }();
    return *state;
}

bool AtStart() {
    const auto& writers = State().writers;
    if (writers.size() != 1 || typeid(*writers[0]) != typeid(UnityConsoleLogHandler)) return false;
    const auto& console = static_cast<const UnityConsoleLogHandler&>(*writers[0]);
    const UnityConsoleLogHandler fresh;
    return console.IsEnabled() == fresh.IsEnabled() && console.MinLevel() == fresh.MinLevel() &&
           console.WantsStackTrace() == fresh.WantsStackTrace() && console.IgnoredContexts() == fresh.IgnoredContexts();
}

[[maybe_unused]] const bool resetRegistered = engine::StaticState::Register("log writers", [] { Log::ResetHandlers(); }, AtStart);

std::string ParameterList(const engine::StackFrameInfo& frame) {
    if (frame.parameters.empty()) return "()";
    std::string text = "(";
    for (size_t i = 0; i < frame.parameters.size(); ++i) {
        if (i) text += ", ";
        text += frame.parameters[i].first;
        text += ' ';
        text += frame.parameters[i].second;
    }
    text += ')';
    return text;
}

} // namespace

const char* LogLevelName(LogLevel level) noexcept {
    switch (level) {
        case LogLevel::Debug: return "Debug";
        case LogLevel::Info: return "Info";
        case LogLevel::Warn: return "Warn";
        case LogLevel::Error: return "Error";
        case LogLevel::Fatal: return "Fatal";
    }
    return nullptr;
}

const std::vector<std::shared_ptr<ILogWriter>>& Log::Writers() { return State().writers; }

void detail::InitLogWriters() { State(); }

void Log::ResetHandlers() { State().Reset(); }

void Log::AddHandler(std::shared_ptr<ILogWriter> writer) {
    if (!writer) throw engine::ArgumentNullError("writer");
    auto& writers = State().writers;
    if (std::find(writers.begin(), writers.end(), writer) == writers.end()) {
        writers.push_back(std::move(writer));
        State().Sync();
    }
}

void Log::RemoveHandler(const std::shared_ptr<ILogWriter>& writer) {
    auto& writers = State().writers;
    auto it = std::find(writers.begin(), writers.end(), writer);
    if (it != writers.end()) {
        writers.erase(it);
        State().Sync();
    }
}

#ifdef LOGGING_ENABLED
void Log::Write(LogLevel level, const engine::Box& context, const engine::Box& message, int stackSkip) {
    WriteCore(context, level, message, stackSkip, {});
}

void Log::Write(LogLevel level, const engine::Box& context, const engine::Box& message, int stackSkip,
                std::span<const engine::Box> args) {
    WriteCore(context, level, message, stackSkip, args);
}
#endif

void Log::WriteCore(const engine::Box& context, LogLevel level, const engine::Box& message, int stackSkip,
                    std::span<const engine::Box> args) {
    if (!Accepts(level)) return;
    auto& writers = State().writers;
    const bool wantsStack = std::any_of(writers.begin(), writers.end(), [](const auto& writer) {
        return writer->IsEnabled() && writer->WantsStackTrace();
    });

    LogEntry entry;
    entry.Level = level;
    entry.Message = FormatMessage(message, args);
    if (!context.IsNull()) {
        entry.ContextType = context.TypeOf().Name();
        entry.ContextName = context.ToString();
        entry.ContextId = context.GetHashCode();
    }
    entry.Time = engine::Time::time();
    if (wantsStack) entry.Stack = CaptureStack(stackSkip);

    // By index: a writer that (wrongly) changes the set from Write must not crash the walk.
    for (size_t i = 0; i < writers.size(); ++i) {
        auto writer = writers[i];
        if (writer->IsEnabled() && static_cast<int32_t>(writer->MinLevel()) <= static_cast<int32_t>(level))
            writer->Write(entry);
    }
}

std::string Log::FormatMessage(const engine::Box& message, std::span<const engine::Box> args) {
    std::string text = message.IsNull() ? std::string(kMissingMessage) : message.ToString();
    if (args.empty()) return text;
    return engine::Format(text, args);
}

std::vector<LogStackFrame> Log::CaptureStack(int stackSkip) {
    // Skip this frame, the core and the public entry point, then what the caller hides.
    auto frames = engine::CaptureStackTrace(stackSkip + 3);
    std::vector<LogStackFrame> result;
    result.reserve(frames.size());
    for (const auto& frame : frames) {
        LogStackFrame entry;
        entry.FileName = frame.fileName;
        entry.LineNumber = frame.lineNumber;
        entry.TypeName = frame.typeName;
        entry.Method = frame.methodName + ParameterList(frame);
        result.push_back(std::move(entry));
    }
    return result;
}

} // namespace skarvel
