/*
 * Captures the running thread's stack with Boost.Stacktrace and turns each frame's demangled C++
 * name into type, method and parameter names in the runtime's style. CaptureStackTrace collects
 * the frames and passes each name to DescribeFunction, which works purely on text. The helpers cut
 * names only outside brackets, so template arguments and nested parameter lists stay whole.
 * Nothing is shared between calls.
 */
#include "engine/diagnostics/StackTrace.h"

// The Boost library already carries libbacktrace; linking to it spares every
// build from finding gcc's copy.
#define BOOST_STACKTRACE_DYN_LINK
#include <boost/stacktrace.hpp>

#include <array>
#include <limits>

#include "engine/lang/Exceptions.h"

namespace engine {

namespace {

constexpr std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

bool Opens(char ch) { return ch == '<' || ch == '(' || ch == '[' || ch == '{'; }
bool Closes(char ch) { return ch == '>' || ch == ')' || ch == ']' || ch == '}'; }

// Splits text at separator where it is outside every bracket pair.
std::vector<std::string_view> SplitTopLevel(std::string_view text, std::string_view separator) {
    // "A<B, C>, int" split at "," gives "A<B, C>" and " int"; the parts are not trimmed. A closing
    // bracket without an opening one is ignored, so depth never goes below 0. Empty text yields
    // one empty part, so callers can rely on back().
    std::vector<std::string_view> parts;
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (Opens(text[i])) ++depth;
        else if (Closes(text[i]) && depth > 0) --depth;
        else if (depth == 0 && text.substr(i).starts_with(separator)) {
            parts.push_back(text.substr(start, i - start));
            start = i + separator.size();
            // One less than start, because the loop's ++i follows.
            i = start - 1;
        }
    }
    parts.push_back(text.substr(start));
    return parts;
}

// Index of the '(' that matches the ')' at close, or npos.
std::size_t MatchingOpen(std::string_view text, std::size_t close) {
    int depth = 0;
    // Scans backwards, so nested pairs are passed over: in "f(void (*)(int))" the last ')' matches
    // the '(' at index 1. The test comes before the decrement because an unsigned index cannot go
    // below 0.
    for (std::size_t i = close + 1; i-- > 0;) {
        if (text[i] == ')') ++depth;
        else if (text[i] == '(' && --depth == 0) return i;
    }
    return std::string_view::npos;
}

std::string DotQualified(std::string_view text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.substr(i).starts_with("::")) {
            result += '.';
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

std::string StripAbiTags(std::string_view text) {
    std::string result(text);
    // Turns "name[abi:cxx11]" into "name", repeating until no tag is left; an unclosed tag takes
    // the rest of the text with it.
    for (std::size_t at; (at = result.find("[abi:")) != std::string::npos;) {
        const std::size_t end = result.find(']', at);
        result.erase(at, end == std::string::npos ? std::string::npos : end - at + 1);
    }
    return result;
}

// Peels from the outside in: references, then const, then one pointer level by recursion. "int
// const*" drops the '*', becomes "int const", then "int", and returns as "Int32*". A type not in
// the table keeps its C++ name with dots for "::".
std::string RuntimeTypeName(std::string_view type) {
    type = Trim(type);
    while (type.ends_with('&')) type = Trim(type.substr(0, type.size() - 1));
    if (type.ends_with(" const")) type = Trim(type.substr(0, type.size() - 6));
    if (type.starts_with("const ")) type = Trim(type.substr(6));
    if (type.ends_with('*')) return RuntimeTypeName(type.substr(0, type.size() - 1)) + "*";
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 17> Names{{
        {"bool", "Boolean"},
        {"signed char", "SByte"},
        {"unsigned char", "Byte"},
        {"char16_t", "Char"},
        {"short", "Int16"},
        {"unsigned short", "UInt16"},
        {"int", "Int32"},
        {"unsigned int", "UInt32"},
        {"long", "Int64"},
        {"long long", "Int64"},
        {"unsigned long", "UInt64"},
        {"unsigned long long", "UInt64"},
        {"float", "Single"},
        {"double", "Double"},
        {"std::string", "String"},
        {"std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >", "String"},
        {"std::basic_string_view<char, std::char_traits<char> >", "String"},
    }};
    for (const auto& [cpp, runtime] : Names)
        if (type == cpp) return std::string(runtime);
    return DotQualified(type);
}

} // namespace

StackFrameInfo DescribeFunction(std::string_view name) {
    StackFrameInfo frame;
    name = Trim(name);
    // Optimiser copies of a function: "f(int) [clone .cold]".
    while (name.ends_with(']')) {
        const std::size_t open = name.rfind(" [");
        if (open == std::string_view::npos) break;
        name = Trim(name.substr(0, open));
    }
    std::string_view qualified = name;
    // Taking the last ')' leaves a trailing " const" outside the name. The open > 0 test below
    // needs text before the list, so "(anonymous namespace)" alone is not mistaken for parameters.
    const std::size_t close = name.rfind(')');
    const std::size_t open = close == std::string_view::npos ? close : MatchingOpen(name, close);
    if (open != std::string_view::npos && open > 0) {
        qualified = name.substr(0, open);
        const std::string_view list = Trim(name.substr(open + 1, close - open - 1));
        if (!list.empty() && list != "void")
            for (std::string_view parameter : SplitTopLevel(list, ","))
                frame.parameters.emplace_back(RuntimeTypeName(parameter), std::string());
    }
    // A return type, present for templates, ends at the last space outside brackets.
    const std::vector<std::string_view> words = SplitTopLevel(qualified, " ");
    // "void ns::Run<int>" leaves "ns::Run<int>"; with no space outside brackets, the only part is
    // the whole name.
    qualified = words.back();
    std::vector<std::string_view> parts = SplitTopLevel(qualified, "::");
    frame.methodName = DotQualified(StripAbiTags(parts.back()));
    // With the method removed, the remaining parts form the type name. A function outside any
    // namespace or class leaves none, and typeName stays empty.
    parts.pop_back();
    for (std::string_view part : parts) {
        if (!frame.typeName.empty()) frame.typeName += '.';
        frame.typeName += DotQualified(StripAbiTags(part));
    }
    return frame;
}

// Kept out of line so that its own frame is always there to skip.
[[gnu::noinline]] std::vector<StackFrameInfo> CaptureStackTrace(int skipFrames) {
    if (skipFrames < 0) throw ArgumentOutOfRangeError("skipFrames", "Non-negative number required.");
    const auto skip = static_cast<std::size_t>(skipFrames);
    // Frame 0 of the trace is this function.
    const boost::stacktrace::stacktrace trace(skip + 1, std::numeric_limits<std::size_t>::max());
    std::vector<StackFrameInfo> frames;
    frames.reserve(trace.size());
    for (const boost::stacktrace::frame& entry : trace) {
        // The string returned by name() lives until the end of this statement, which is enough
        // because the frame holds its own copies.
        StackFrameInfo frame = DescribeFunction(entry.name());
        frame.fileName = entry.source_file();
        const std::size_t line = entry.source_line();
        // A line too large for int32_t becomes 0, the value that stands for an unknown line.
        frame.lineNumber = line > static_cast<std::size_t>(std::numeric_limits<int32_t>::max()) ? 0 : static_cast<int32_t>(line);
        frames.push_back(std::move(frame));
    }
    return frames;
}

} // namespace engine
