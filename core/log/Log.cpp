#include "core/log/Log.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "core/log/UnityConsoleLogHandler.h"
#include "engine/diagnostics/StackTrace.h"
#include "engine/lang/Format.h"
#include "engine/lang/Exceptions.h"
#include "engine/lang/ShortCopy.h"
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
        Refilter();
    }

    // The cached filter is the lowest level an enabled writer takes (above Fatal when none
    // does), kept only while every writer reports its setting changes.
    void Refilter() noexcept {
        auto& filter = detail::logWriterView;
        int32_t lowest = static_cast<int32_t>(LogLevel::Fatal) + 1;
        bool known = true;
        bool wantsStack = false;
        for (ILogWriter* writer : view) {
            known = known && writer->ReportsSettingChanges();
            if (writer->IsEnabled()) {
                lowest = std::min(lowest, static_cast<int32_t>(writer->MinLevel()));
                wantsStack = wantsStack || writer->WantsStackTrace();
            }
        }
        filter.threshold = lowest;
        filter.thresholdKnown = known;
        filter.wantsStack = wantsStack;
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

// Entries are reused, one per nesting depth (a writer may log from Write), so an accepted
// call allocates nothing once its strings have grown to size.
struct EntrySlot {
    LogEntry entry;
    std::string format;
};
struct EntrySlots {
    std::vector<std::unique_ptr<EntrySlot>> slots;
    size_t depth = 0;
};
thread_local EntrySlots entrySlots;

EntrySlot& TakeSlot() {
    auto& slots = entrySlots;
    if (slots.depth == slots.slots.size()) slots.slots.push_back(std::make_unique<EntrySlot>());
    return *slots.slots[slots.depth++];
}
struct SlotRelease {
    ~SlotRelease() { --entrySlots.depth; }
};

// Keeps the string's storage when the optional already holds one; a text of the length
// it already has (the same context again) is copied over in place.
[[gnu::noinline]] void AssignResized(std::optional<std::string>& target, std::string_view text) {
    if (target) target->assign(text);
    else target.emplace(text);
}
void Assign(std::optional<std::string>& target, std::string_view text) {
    if (target && target->size() == text.size()) engine::detail::CopyShort(target->data(), text.data(), text.size());
    else AssignResized(target, text);
}

// Type names are fixed once the registrations of static initialisation have run, so each
// thread keeps the ones it has asked for: the last few by the address of their type
// record (no hashing of the mangled name), all of them by type.
std::string_view BoxedTypeName(const engine::Box& context) {
    struct Recent {
        const char* key = nullptr;
        const std::string* name = nullptr;
    };
    thread_local std::unordered_map<std::type_index, std::string> names;
    thread_local std::array<Recent, 8> recent;
    thread_local size_t nextRecent = 0;
    const std::type_index type = context.TypeOf().Index();
    const char* key = type.name();
    for (const Recent& entry : recent)
        if (entry.key == key) return *entry.name;
    auto found = names.find(type);
    if (found == names.end()) found = names.emplace(type, engine::Type(type).Name()).first;
    recent[nextRecent] = {key, &found->second};
    nextRecent = (nextRecent + 1) % recent.size();
    return found->second;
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

bool detail::AnyWriterTakes(LogLevel level) noexcept {
    const auto& view = logWriterView;
    for (size_t i = 0; i < view.size; ++i) {
        ILogWriter* writer = view.data[i];
        if (writer->IsEnabled() && static_cast<int32_t>(writer->MinLevel()) <= static_cast<int32_t>(level))
            return true;
    }
    return false;
}

void Log::WriterSettingsChanged() noexcept {
    // A writer built before the set exists (the console writer itself) has nothing to refresh.
    if (detail::logWriterView.ready) State().Refilter();
}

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
    WriteCore(Context{&context, {}, false}, level, Message{&message, {}}, stackSkip, {});
}

void Log::Write(LogLevel level, const engine::Box& context, const engine::Box& message, int stackSkip,
                std::span<const engine::Box> args) {
    WriteCore(Context{&context, {}, false}, level, Message{&message, {}}, stackSkip, Arguments{args, {}});
}
#endif

void Log::WriteCore(Context context, LogLevel level, Message message, int stackSkip, Arguments args) {
    if (!Accepts(level)) return;
    auto& writers = State().writers;
    const bool wantsStack = detail::logWriterView.thresholdKnown
                                ? detail::logWriterView.wantsStack
                                : std::any_of(writers.begin(), writers.end(), [](const auto& writer) {
                                      return writer->IsEnabled() && writer->WantsStackTrace();
                                  });

    EntrySlot& slot = TakeSlot();
    SlotRelease release;
    LogEntry& entry = slot.entry;
    entry.Level = level;
    entry.Message.clear();
    FormatMessage(entry.Message, slot.format, message, args);
    if (context.isText) {
        // What a boxed string would give, without the box.
        static const std::string textTypeName = engine::Type::Of<std::string>().Name();
        Assign(entry.ContextType, textTypeName);
        Assign(entry.ContextName, context.text);
        entry.ContextId = engine::detail::TextHash(context.text);
    } else if (context.boxed && !context.boxed->IsNull()) {
        const engine::Box& boxed = *context.boxed;
        Assign(entry.ContextType, BoxedTypeName(boxed));
        if (entry.ContextName) entry.ContextName->clear();
        else entry.ContextName.emplace();
        boxed.AppendTo(*entry.ContextName);
        entry.ContextId = boxed.GetHashCode();
    } else {
        entry.ContextType.reset();
        entry.ContextName.reset();
        entry.ContextId = 0;
    }
    entry.Time = engine::Time::time();
    if (wantsStack) entry.Stack = CaptureStack(stackSkip);
    else entry.Stack.reset();

    // By index: a writer that (wrongly) changes the set from Write must not crash the walk.
    for (size_t i = 0; i < writers.size(); ++i) {
        auto writer = writers[i];
        if (writer->IsEnabled() && static_cast<int32_t>(writer->MinLevel()) <= static_cast<int32_t>(level))
            writer->Write(entry);
    }
}

void Log::FormatMessage(std::string& out, std::string& scratch, Message message, Arguments args) {
    std::string_view text = message.text;
    if (message.boxed && !message.boxed->IsNull()) {
        scratch.clear();
        message.boxed->AppendTo(scratch);
        text = scratch;
    } else if (message.boxed || !message.text.data()) {
        text = kMissingMessage;
    }
    if (!args.unboxed.empty()) engine::FormatTo(out, text, args.unboxed);
    else if (!args.boxed.empty()) engine::FormatTo(out, text, args.boxed);
    else out.append(text);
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
