#pragma once

#include <cstdint>
#include <string>

namespace skarvel {

/// One captured frame of the call stack of a log message.
class LogStackFrame {
public:
    std::string FileName;   ///< source file, empty when the build has no line tables
    int32_t LineNumber = 0; ///< source line, 0 when unknown
    std::string TypeName;   ///< full name of the declaring type
    std::string Method;     ///< method name followed by its parameter list
};

} // namespace skarvel
