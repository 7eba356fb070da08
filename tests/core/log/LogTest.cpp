/*
 * Checks the static Log front end: which writers receive an entry, what the entry holds, and when
 * text formatting and stack capture are paid for. A call passes the level filter, becomes one
 * LogEntry, and goes to the registered writers in the order they were added. Registry, capture
 * switch and engine console are shared by the whole process, so the fixture empties the registry
 * and console before a test, and afterwards switches capture off and leaves one new console writer
 * registered.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "core/log/Log.h"
#include "core/log/UnityConsoleLogHandler.h"
#include "core/log/UnityLogCapture.h"
#include "engine/console/Console.h"
#include "engine/console/Debug.h"
#include "engine/lang/Exceptions.h"

namespace skarvel {
namespace {

// Keeps both the address and a copy of each entry it is handed: addresses tell whether two writers
// got the same object, copies let a test read the contents after the logging call has returned.
// Level, enabled state and stack wish are fixed at construction.
class RecordingWriter : public ILogWriter {
public:
    RecordingWriter(LogLevel min, bool enabled = true, bool wantsStack = false)
        : min_(min), enabled_(enabled), wantsStack_(wantsStack) {}
    bool IsEnabled() const override { return enabled_; }
    LogLevel MinLevel() const override { return min_; }
    bool WantsStackTrace() const override { return wantsStack_; }
    // Only compare the stored pointers. Fields are to be read from the copy, which stays as it was
    // whatever happens to the entry later.
    void Write(LogEntry& entry) override { entries.push_back(&entry), copies.push_back(entry); }

    std::vector<const LogEntry*> entries;
    std::vector<LogEntry> copies;

private:
    LogLevel min_;
    bool enabled_;
    bool wantsStack_;
};

// Turns any attempt to format it into an exception, so a test can prove that a dropped message was
// never turned into text.
struct ThrowsOnText {
    std::string ToString() const { throw std::runtime_error("text form"); }
};

class LogTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Console::set_Echo(false);
        engine::Console::Clear();
        // Matching by the base class takes out every writer, including the console writer that an
        // earlier TearDown put back.
        Log::RemoveHandlers<ILogWriter>();
    }
    void TearDown() override {
        // TearDown also runs after a failed ASSERT, so a test that enabled capture can't leave it
        // on for the next one.
        UnityLogCapture::SetEnabled(false);
        Log::RemoveHandlers<ILogWriter>();
        // A new instance is registered rather than an old one, so level, enabled state or stack
        // setting changed by a test don't carry over.
        Log::AddHandler(std::make_shared<UnityConsoleLogHandler>());
        engine::Console::set_Echo(true);
    }
};

TEST_F(LogTest, FiltersBeforeFormattingAnything) {
    auto throwing = std::make_shared<ThrowsOnText>();
    // With no writer registered even an Error has no taker, and the argument must not be
    // formatted; if it were, ToString() would throw here.
    EXPECT_NO_THROW(LOG_ERROR(throwing, "{0}", throwing));

    // Debug level and a wish for stacks would let this writer take everything, so only its
    // disabled state keeps it out.
    auto disabled = std::make_shared<RecordingWriter>(LogLevel::Debug, false, true);
    auto errorsOnly = std::make_shared<RecordingWriter>(LogLevel::Error);
    Log::AddHandler(disabled);
    Log::AddHandler(errorsOnly);
    // Warn lies below the one enabled writer's Error level, so the call has to end before the text
    // is built.
    EXPECT_NO_THROW(LOG_WARN(throwing, "{0}", throwing));
    EXPECT_TRUE(errorsOnly->entries.empty());

    LOG_ERROR("ctx", "failed");
    ASSERT_EQ(errorsOnly->entries.size(), 1u);
    EXPECT_TRUE(disabled->entries.empty());
    EXPECT_FALSE(errorsOnly->copies[0].Stack.has_value()) << "a disabled writer must not cause stack capture";
}

TEST_F(LogTest, EachWriterGetsTheSameEntryAtOrAboveItsLevel) {
    auto all = std::make_shared<RecordingWriter>(LogLevel::Debug);
    auto errors = std::make_shared<RecordingWriter>(LogLevel::Error);
    Log::AddHandler(all);
    Log::AddHandler(errors);
    // The same instance is added a second time on purpose. The size of 1 after the Debug entry
    // shows that it is still called once per entry.
    Log::AddHandler(all);

    Log::Write(LogLevel::Debug, {}, "detail", 0);
    EXPECT_EQ(all->entries.size(), 1u);
    EXPECT_TRUE(errors->entries.empty());

    LOG_ERROR("ctx", "broken {0}", 7);
    ASSERT_EQ(all->entries.size(), 2u);
    ASSERT_EQ(errors->entries.size(), 1u);
    // Compares addresses: both writers are handed one entry object, not one each.
    EXPECT_EQ(all->entries[1], errors->entries[0]);
    EXPECT_EQ(errors->copies[0].Message, "broken 7");
    EXPECT_EQ(errors->copies[0].Level, LogLevel::Error);
}

TEST_F(LogTest, MessageTextsAndContexts) {
    auto writer = std::make_shared<RecordingWriter>(LogLevel::Debug);
    Log::AddHandler(writer);

    // Without arguments the text is no format string, so the braces survive. The next call has an
    // argument and does expand {0}.
    LOG_WARN("ctx", "keep {0} braces");
    LOG_WARN("ctx", "value {0}", 1.5f);
    LOG_WARN_MESSAGE(nullptr);
    LOG_INFO_MESSAGE("no context");
    ASSERT_EQ(writer->copies.size(), 4u);
    EXPECT_EQ(writer->copies[0].Message, "keep {0} braces");
    EXPECT_EQ(writer->copies[1].Message, "value 1.5");
    EXPECT_EQ(writer->copies[2].Message, "(null message)");

    EXPECT_EQ(writer->copies[0].ContextType, "String");
    EXPECT_EQ(writer->copies[0].ContextName, "ctx");
    // Without a context, type and name stay unset instead of becoming empty strings, and the id is
    // 0.
    EXPECT_EQ(writer->copies[3].ContextType, std::nullopt);
    EXPECT_EQ(writer->copies[3].ContextName, std::nullopt);
    EXPECT_EQ(writer->copies[3].ContextId, 0);

    // One argument makes 0 the only valid index, so {1} throws to the caller. No entry is written:
    // the count goes from 4 to 7 through the three calls below alone.
    EXPECT_THROW(LOG_WARN("ctx", "{1}", 1), engine::FormatError);

    // A text context is not boxed on the way, yet reads as the boxed string does.
    const char* noContext = nullptr;
    LOG_WARN(std::string("ctx"), "text");
    Log::Write(LogLevel::Warn, engine::Box("ctx"), "boxed", 0);
    LOG_WARN(noContext, "none");
    ASSERT_EQ(writer->copies.size(), 7u);
    for (size_t i : {4u, 5u}) {
        EXPECT_EQ(writer->copies[i].ContextType, "String");
        EXPECT_EQ(writer->copies[i].ContextName, "ctx");
        // The id of a text context is the hash code of the boxed string, so equal texts share an
        // id however they were passed.
        EXPECT_EQ(writer->copies[i].ContextId, engine::Box("ctx").GetHashCode());
    }
    EXPECT_EQ(writer->copies[0].ContextId, writer->copies[4].ContextId);
    EXPECT_EQ(writer->copies[6].ContextName, std::nullopt);
}

// The console writer reports its setting changes, so whether an entry carries a stack
// follows its setter at once.
TEST_F(LogTest, ConsoleStackSettingTakesEffectAtOnce) {
    // Overriding WriteEntry replaces the output step of the console writer but keeps its settings
    // and their change reports, which are what is tested here.
    struct Capturing : UnityConsoleLogHandler {
        std::vector<bool> stacks;
        void WriteEntry(LogEntry& entry) override { stacks.push_back(entry.Stack.has_value()); }
    };
    auto console = std::make_shared<Capturing>();
    Log::AddHandler(console);
    console->set_WantsStackTrace(false);
    LOG_INFO("ctx", "without");
    console->set_WantsStackTrace(true);
    LOG_INFO("ctx", "with");
    EXPECT_EQ(console->stacks, (std::vector<bool>{false, true}));
}

TEST_F(LogTest, StackIsCapturedWhenAWriterWantsIt) {
    auto writer = std::make_shared<RecordingWriter>(LogLevel::Debug, true, true);
    Log::AddHandler(writer);
    LOG_INFO("ctx", "with stack");
    ASSERT_EQ(writer->copies.size(), 1u);
    // Has to be fatal, since the lines below dereference the optional stack and read its first
    // frame.
    ASSERT_TRUE(writer->copies[0].HasStack());
    // The facility's own frames are hidden: the innermost frame is this test.
    EXPECT_NE(writer->copies[0].Stack->front().Method.find("TestBody"), std::string::npos)
        << writer->copies[0].Stack->front().TypeName << "." << writer->copies[0].Stack->front().Method;
}

TEST_F(LogTest, RegistryByInstanceAndByClass) {
    EXPECT_THROW(Log::AddHandler(nullptr), engine::ArgumentNullError);
    EXPECT_EQ(Log::GetHandler<ILogWriter>(), nullptr);

    auto console = std::make_shared<UnityConsoleLogHandler>();
    auto recorder = std::make_shared<RecordingWriter>(LogLevel::Debug);
    Log::AddHandler(console);
    Log::AddHandler(recorder);
    EXPECT_EQ(Log::GetHandler<UnityConsoleLogHandler>(), console);
    // Lookup by a base class gives the first match in order of registration, and console was added
    // before recorder.
    EXPECT_EQ(Log::GetHandler<ILogWriter>(), console);

    Log::RemoveHandlers<UnityConsoleLogHandler>();
    EXPECT_EQ(Log::GetHandler<UnityConsoleLogHandler>(), nullptr);
    EXPECT_EQ(Log::GetHandler<RecordingWriter>(), recorder);
    // The writer has already been removed by class; removing it again by instance does nothing.
    Log::RemoveHandler(console);
    Log::RemoveHandlers<ILogWriter>();
    EXPECT_EQ(Log::GetHandler<ILogWriter>(), nullptr);
}

TEST_F(LogTest, ConsoleWriterRoutesByLevel) {
    Log::AddHandler(std::make_shared<UnityConsoleLogHandler>());
    // Debug is below the level a new console writer accepts, so five calls leave four lines.
    Log::Write(LogLevel::Debug, {}, "dropped", 0);
    LOG_INFO_MESSAGE("info");
    LOG_WARN_MESSAGE("warn");
    LOG_ERROR_MESSAGE("error");
    LOG_FATAL("fatal");
    auto lines = engine::Console::Lines();
    ASSERT_EQ(lines.size(), 4u);
    // Fatal shares the engine's Error type, so only the prefix tells the two apart. The table has
    // four rows to match the size asserted above, which keeps the index in range.
    const std::pair<engine::LogType, const char*> expected[] = {
        {engine::LogType::Log, "[Info] info"},
        {engine::LogType::Warning, "[Warn] warn"},
        {engine::LogType::Error, "[Error] error"},
        {engine::LogType::Error, "[Fatal] fatal"},
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].type, expected[i].first);
        EXPECT_EQ(lines[i].message, expected[i].second);
    }
}

TEST_F(LogTest, LevelFilterFollowsWriterSettings) {
    // The console writer reports its changes, so the filter caches its level.
    auto console = std::make_shared<UnityConsoleLogHandler>();
    Log::AddHandler(console);
    console->set_MinLevel(LogLevel::Error);
    LOG_WARN_MESSAGE("dropped");
    EXPECT_EQ(engine::Console::Count(), 0u);
    console->set_MinLevel(LogLevel::Warn);
    LOG_WARN_MESSAGE("kept");
    console->set_IsEnabled(false);
    LOG_ERROR_MESSAGE("dropped while disabled");
    EXPECT_EQ(engine::Console::Count(), 1u);

    // A writer that does not report its changes is asked on every call.
    class Adjustable : public RecordingWriter {
    public:
        Adjustable() : RecordingWriter(LogLevel::Error) {}
        LogLevel MinLevel() const override { return level; }
        LogLevel level = LogLevel::Error;
    };
    auto adjustable = std::make_shared<Adjustable>();
    Log::AddHandler(adjustable);
    LOG_INFO_MESSAGE("below");
    // Assigning the field tells Log nothing. The Info line gets through only because MinLevel() is
    // read again, and the console count stays at 1 because that writer is still disabled.
    adjustable->level = LogLevel::Debug;
    LOG_INFO_MESSAGE("taken");
    ASSERT_EQ(adjustable->copies.size(), 1u);
    EXPECT_EQ(adjustable->copies[0].Message, "taken");
    EXPECT_EQ(engine::Console::Count(), 1u);
}

TEST_F(LogTest, CaptureForwardsEngineLinesWithoutEcho) {
    auto console = std::make_shared<UnityConsoleLogHandler>();
    auto recorder = std::make_shared<RecordingWriter>(LogLevel::Debug);
    Log::AddHandler(console);
    Log::AddHandler(recorder);
    UnityLogCapture::SetEnabled(true);

    // The console writer puts the line on the engine console, capture hears it and logs it again,
    // and the recorder gets that nested entry before the outer one. The console count of 1 shows
    // that the forwarded entry isn't written to the console a second time.
    LOG_WARN("ctx", "careful");
    EXPECT_EQ(engine::Console::Count(), 1u);
    // The console writer runs first, so the forwarded echo arrives inside the original call.
    ASSERT_EQ(recorder->copies.size(), 2u);
    EXPECT_EQ(recorder->copies[0].Level, LogLevel::Warn);
    EXPECT_EQ(recorder->copies[0].ContextName, "UnityLogCapture");
    // The nested call has an entry of its own: the outer one arrives intact after it.
    EXPECT_EQ(recorder->copies[1].ContextName, "ctx");
    EXPECT_EQ(recorder->copies[1].Message, "careful");
    EXPECT_EQ(recorder->copies[1].ContextType, "String");

    // This line starts in the engine, not in Log. It adds one console line itself, and capture
    // passes it on to the recorder as Fatal.
    engine::Debug::LogException(engine::InvalidOperationError("bad state"));
    ASSERT_EQ(recorder->copies.size(), 3u);
    EXPECT_EQ(recorder->copies[2].Level, LogLevel::Fatal);
    EXPECT_NE(recorder->copies[2].Message.find("System.InvalidOperationException: bad state"), std::string::npos);
    EXPECT_EQ(engine::Console::Count(), 2u);
}

} // namespace
} // namespace skarvel
