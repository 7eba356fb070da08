/*
 * Checks stack capture and the parsing of demangled function names into type, method and parameter
 * types. Probe supplies a known call chain, Outer calling Inner, so the first test can compare
 * real frames with names fixed in this source. The second test feeds literal strings to
 * DescribeFunction and needs no stack. Both expect dots between scopes and names such as Int32 for
 * built-in types.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/diagnostics/StackTrace.h"
#include "engine/lang/Exceptions.h"

namespace skarvel_trace_test {

// Defined out of class: libbacktrace finds no source lines for inline (COMDAT)
// functions in unoptimised builds, and this test checks the line.
struct Probe {
    static std::vector<engine::StackFrameInfo> Inner(int skip);
    static std::vector<engine::StackFrameInfo> Outer(int skip);
};

// noinline keeps Inner as a frame of its own. Merged into Outer, it would break the order the test
// relies on: Inner at index 0, Outer at index 1.
[[gnu::noinline]] std::vector<engine::StackFrameInfo> Probe::Inner(int skip) { return engine::CaptureStackTrace(skip); }

[[gnu::noinline]] std::vector<engine::StackFrameInfo> Probe::Outer(int skip) {
    auto frames = Inner(skip);
    frames.shrink_to_fit(); // keeps this call from becoming a tail call
    return frames;
}

} // namespace skarvel_trace_test

namespace {

using skarvel_trace_test::Probe;

TEST(StackTrace, FirstFrameIsTheCallerAndSkipDropsFrames) {
    const auto frames = Probe::Outer(0);
    // Fatal on failure, because frames 0 and 1 are indexed below.
    ASSERT_GE(frames.size(), 2u);
    EXPECT_EQ(frames[0].methodName, "Inner");
    EXPECT_EQ(frames[0].typeName, "skarvel_trace_test.Probe");
    ASSERT_EQ(frames[0].parameters.size(), 1u);
    EXPECT_EQ(frames[0].parameters[0].first, "Int32");
    EXPECT_NE(frames[0].fileName.find("StackTraceTest.cpp"), std::string::npos);
    EXPECT_GT(frames[0].lineNumber, 0);
    EXPECT_EQ(frames[1].methodName, "Outer");

    const auto skipped = Probe::Outer(1);
    ASSERT_FALSE(skipped.empty());
    EXPECT_EQ(skipped[0].methodName, "Outer");
    // Both captures start from the same test body at the same depth, so skipping one frame must
    // shorten the trace by exactly one.
    EXPECT_EQ(skipped.size() + 1, frames.size());
    EXPECT_THROW(engine::CaptureStackTrace(-1), engine::ArgumentOutOfRangeError);
}

TEST(StackTrace, DemangledNamesSplitIntoTypeMethodAndParameters) {
    struct Case {
        const char* name;
        const char* type;
        const char* method;
        std::vector<std::string> parameters;
    };
    // The Pool case drops the return type and the clone suffix, and the comma and space inside the
    // template arguments must not split the name.
    const Case cases[] = {
        {"ns::Type::Method(int, float)", "ns.Type", "Method", {"Int32", "Single"}},
        {"skarvel::Log::Write(std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> > const&, "
         "bool) const",
         "skarvel.Log", "Write", {"String", "Boolean"}},
        {"void engine::Pool<a::C, 4>::Take<float>(engine::Ref<skarvel::Thing>, double*) [clone .cold]", "engine.Pool<a.C, 4>",
         "Take<float>", {"engine.Ref<skarvel.Thing>", "Double*"}},
        {"(anonymous namespace)::Helper(long, unsigned char)", "(anonymous namespace)", "Helper", {"Int64", "Byte"}},
        {"a::B::Run()::{lambda(int)#1}::operator()(int) const", "a.B.Run().{lambda(int)#1}", "operator()", {"Int32"}},
        {"engine::Name[abi:cxx11]() const", "engine", "Name", {}},
        {"main", "", "main", {}},
        {"", "", "", {}},
    };
    for (const Case& c : cases) {
        const engine::StackFrameInfo frame = engine::DescribeFunction(c.name);
        EXPECT_EQ(frame.typeName, c.type) << c.name;
        EXPECT_EQ(frame.methodName, c.method) << c.name;
        std::vector<std::string> types;
        for (const auto& [type, name] : frame.parameters) {
            types.push_back(type);
            // Mangled names carry parameter types but no parameter names, so the second half of
            // the pair stays empty.
            EXPECT_TRUE(name.empty());
        }
        EXPECT_EQ(types, c.parameters) << c.name;
    }
}

} // namespace
