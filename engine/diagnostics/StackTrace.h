#pragma once
// The call stack of the running thread, one entry per frame, with source
// position and the runtime's way of naming the function where the build has them.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// One frame of a captured stack; fields are empty (line 0) where the build gives no information
/// (libbacktrace finds no lines for inline functions of unoptimised builds).
struct StackFrameInfo {
    /// Source file of the frame's code.
    std::string fileName;
    /// Source line of the frame's code.
    int32_t lineNumber = 0;
    /// Declaring type or namespace, with '.' between the parts: "skarvel.LevelManager".
    std::string typeName;
    /// Function name alone: "LoadNextLevel".
    std::string methodName;
    /// Parameters as (type, name); types by the runtime's names where they map ("Int32"),
    /// names empty because compiled code does not keep them.
    std::vector<std::pair<std::string, std::string>> parameters;
};

/// The caller's stack, innermost first. skipFrames drops that many frames above the caller:
/// with 0 the caller of CaptureStackTrace is the first entry; negative is an ArgumentOutOfRangeError. Inlined functions have no frame.
std::vector<StackFrameInfo> CaptureStackTrace(int skipFrames = 0);

/// Splits a demangled function name such as "ns::Type::Method(int, float) const" into type
/// "ns.Type", method "Method" and parameter types "Int32", "Single"; the source fields stay empty.
StackFrameInfo DescribeFunction(std::string_view demangledName);

} // namespace engine
