#pragma once
// The game's one logging facility. Level entry points exist only when a build
// symbol enables their level (UNITY_EDITOR, LogDebug, LogInfo, LogWarn, LogError,
// LogFatal, cumulative upwards). Call them through the LOG_* macros below: a
// level that is compiled out then drops the call together with the evaluation
// of its arguments.

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/log/ILogWriter.h"
#include "core/log/LogLevel.h"
#include "engine/lang/Box.h"
#include "engine/lang/Format.h"

#if defined(UNITY_EDITOR) || defined(LogDebug)
#define SKARVEL_LOG_DEBUG_ON 1
#endif
#if defined(SKARVEL_LOG_DEBUG_ON) || defined(LogInfo)
#define SKARVEL_LOG_INFO_ON 1
#endif
#if defined(SKARVEL_LOG_INFO_ON) || defined(LogWarn)
#define SKARVEL_LOG_WARN_ON 1
#endif
#if defined(SKARVEL_LOG_WARN_ON) || defined(LogError)
#define SKARVEL_LOG_ERROR_ON 1
#endif
#if defined(SKARVEL_LOG_ERROR_ON) || defined(LogFatal)
#define SKARVEL_LOG_FATAL_ON 1
#endif

namespace skarvel {

namespace detail {
/// The registered writers as plain pointers, for the inline level filter.
struct LogWriterView {
    ILogWriter* const* data = nullptr;
    size_t size = 0;
    bool ready = false;
    /// True while every registered writer reports its setting changes, so that the
    /// lowest level an enabled writer takes can be cached in threshold.
    bool thresholdKnown = false;
    int32_t threshold = 0;
    /// Whether an enabled writer wants a stack; valid while thresholdKnown.
    bool wantsStack = false;
};
inline constinit LogWriterView logWriterView{};
/// Creates the writer set with its console writer (first use only).
void InitLogWriters();
/// Asks every enabled writer whether it takes the level.
bool AnyWriterTakes(LogLevel level) noexcept;
} // namespace detail

class Log {
public:
// The entry point only filters (inline, so a filtered call is a few loads); the
// accepted path boxes in an out-of-line frame that stack capture hides.
#define SKARVEL_LOG_LEVEL_FORMS(ContextForm, MessageForm, LevelValue)                            \
    template <class C, class F, class... A>                                                     \
    [[gnu::always_inline]] static void ContextForm(const C& context, const F& format, const A&... args) { \
        if (Accepts(LevelValue)) Emit(LevelValue, context, format, args...);                    \
    }                                                                                           \
    template <class M>                                                                          \
    [[gnu::always_inline]] static void MessageForm(const M& message) {                          \
        if (Accepts(LevelValue)) EmitMessage(LevelValue, message);                              \
    }

#ifdef SKARVEL_LOG_DEBUG_ON
    SKARVEL_LOG_LEVEL_FORMS(Debug, Debug, LogLevel::Debug)
#endif
#ifdef SKARVEL_LOG_INFO_ON
    SKARVEL_LOG_LEVEL_FORMS(Info, InfoMessage, LogLevel::Info)
#endif
#ifdef SKARVEL_LOG_WARN_ON
    SKARVEL_LOG_LEVEL_FORMS(Warn, WarnMessage, LogLevel::Warn)
#endif
#ifdef SKARVEL_LOG_ERROR_ON
    SKARVEL_LOG_LEVEL_FORMS(Error, ErrorMessage, LogLevel::Error)
#endif
#ifdef SKARVEL_LOG_FATAL_ON
    SKARVEL_LOG_LEVEL_FORMS(Fatal, Fatal, LogLevel::Fatal)
#endif
#undef SKARVEL_LOG_LEVEL_FORMS

#ifdef LOGGING_ENABLED
    /// Explicit-level form without arguments, for callers that compute the level.
    [[gnu::noinline]] static void Write(LogLevel level, const engine::Box& context, const engine::Box& message,
                                        int stackSkip);
    /// Explicit-level form with composite-format arguments.
    [[gnu::noinline]] static void Write(LogLevel level, const engine::Box& context, const engine::Box& message,
                                        int stackSkip, std::span<const engine::Box> args);
#endif

    /// Registers a writer; a writer already registered is kept once. Null is refused.
    static void AddHandler(std::shared_ptr<ILogWriter> writer);
    /// Unregisters a writer when present.
    static void RemoveHandler(const std::shared_ptr<ILogWriter>& writer);

    /// The first registered writer that is a T, or null.
    template <class T>
    static std::shared_ptr<T> GetHandler() {
        for (const auto& writer : Writers())
            if (auto match = std::dynamic_pointer_cast<T>(writer)) return match;
        return nullptr;
    }
    /// Unregisters every writer that is a T.
    template <class T>
    static void RemoveHandlers() {
        std::vector<std::shared_ptr<ILogWriter>> snapshot(Writers().begin(), Writers().end());
        for (const auto& writer : snapshot)
            if (std::dynamic_pointer_cast<T>(writer)) RemoveHandler(writer);
    }

    /// Puts the writer set back to its start: one console writer with default settings.
    static void ResetHandlers();

    /// True when some enabled writer takes this level; the cheap filter before any boxing.
    static bool Accepts(LogLevel level) noexcept {
        const auto& view = detail::logWriterView;
        if (view.thresholdKnown) [[likely]]
            return static_cast<int32_t>(level) >= view.threshold;
        if (!view.ready) [[unlikely]]
            detail::InitLogWriters();
        return detail::AnyWriterTakes(level);
    }

    /// Recomputes the cached level filter; writers that report their setting changes call it.
    static void WriterSettingsChanged() noexcept;

private:
    /// A message as text when it is text (no box, no copy), else as the boxed object.
    struct Message {
        const engine::Box* boxed = nullptr;
        std::string_view text;
    };
    /// The context as text when it is text (a name or tag, no box), else as the boxed object.
    struct Context {
        const engine::Box* boxed = nullptr;
        std::string_view text;
        bool isText = false;
    };
    /// The arguments: boxed by a caller of Write, unboxed from the level entry points.
    struct Arguments {
        std::span<const engine::Box> boxed;
        std::span<const engine::FormatArg> unboxed;
    };
    template <class C>
    static Context ContextOf(const C& context, engine::Box& holder) {
        if constexpr (std::is_null_pointer_v<C>) {
            return Context{};
        } else if constexpr (std::is_pointer_v<C> && std::is_convertible_v<C, std::string_view>) {
            return context ? Context{nullptr, std::string_view(context), true} : Context{};
        } else if constexpr (std::is_same_v<C, std::string> || std::is_same_v<C, std::string_view> ||
                             (std::is_array_v<C> && std::is_same_v<std::remove_cv_t<std::remove_extent_t<C>>, char>)) {
            return Context{nullptr, std::string_view(context), true};
        } else {
            holder = engine::Box(context);
            return Context{&holder, {}, false};
        }
    }
    /// holder keeps a boxed message alive for the call.
    template <class M>
    static Message MessageOf(const M& message, engine::Box& holder) {
        if constexpr (std::is_null_pointer_v<M>) {
            return Message{};
        } else if constexpr (std::is_pointer_v<M> && std::is_convertible_v<M, std::string_view>) {
            return message ? Message{nullptr, std::string_view(message)} : Message{};
        } else if constexpr (std::is_convertible_v<const M&, std::string_view>) {
            return Message{nullptr, std::string_view(message)};
        } else {
            holder = engine::Box(message);
            return Message{&holder, {}};
        }
    }

    template <class C, class F, class... A>
    [[gnu::noinline]] static void Emit(LogLevel level, const C& context, const F& format, const A&... args) {
        const std::array<engine::FormatArg, sizeof...(A)> unboxed{engine::FormatArgOf(args)...};
        engine::Box messageHolder;
        engine::Box contextHolder;
        WriteCore(ContextOf(context, contextHolder), level, MessageOf(format, messageHolder), 0,
                  Arguments{{}, unboxed});
    }
    template <class M>
    [[gnu::noinline]] static void EmitMessage(LogLevel level, const M& message) {
        engine::Box holder;
        WriteCore(Context{}, level, MessageOf(message, holder), 0, {});
    }

    static const std::vector<std::shared_ptr<ILogWriter>>& Writers();
    [[gnu::noinline]] static void WriteCore(Context context, LogLevel level, Message message, int stackSkip,
                                            Arguments args);
    static void FormatMessage(std::string& out, std::string& scratch, Message message, Arguments args);
    [[gnu::noinline]] static std::vector<LogStackFrame> CaptureStack(int stackSkip);
};

} // namespace skarvel

// Call-site forms: a compiled-out level drops the call and its arguments.
#ifdef SKARVEL_LOG_DEBUG_ON
#define LOG_DEBUG(...) ::skarvel::Log::Debug(__VA_ARGS__)
#else
#define LOG_DEBUG(...) ((void)0)
#endif
#ifdef SKARVEL_LOG_INFO_ON
#define LOG_INFO(...) ::skarvel::Log::Info(__VA_ARGS__)
#define LOG_INFO_MESSAGE(message) ::skarvel::Log::InfoMessage(message)
#else
#define LOG_INFO(...) ((void)0)
#define LOG_INFO_MESSAGE(message) ((void)0)
#endif
#ifdef SKARVEL_LOG_WARN_ON
#define LOG_WARN(...) ::skarvel::Log::Warn(__VA_ARGS__)
#define LOG_WARN_MESSAGE(message) ::skarvel::Log::WarnMessage(message)
#else
#define LOG_WARN(...) ((void)0)
#define LOG_WARN_MESSAGE(message) ((void)0)
#endif
#ifdef SKARVEL_LOG_ERROR_ON
#define LOG_ERROR(...) ::skarvel::Log::Error(__VA_ARGS__)
#define LOG_ERROR_MESSAGE(message) ::skarvel::Log::ErrorMessage(message)
#else
#define LOG_ERROR(...) ((void)0)
#define LOG_ERROR_MESSAGE(message) ((void)0)
#endif
#ifdef SKARVEL_LOG_FATAL_ON
#define LOG_FATAL(...) ::skarvel::Log::Fatal(__VA_ARGS__)
#else
#define LOG_FATAL(...) ((void)0)
#endif
