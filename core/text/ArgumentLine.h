#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace skarvel {

/// Splits a command line back into arguments: the exact inverse of StringUtil::QuoteArgument
/// for arguments joined by white space (backslashes count only before a double quote).
class ArgumentLine {
public:
    /// The arguments of line, in order; white space outside quotes separates them.
    static std::vector<std::string> Split(std::string_view line);
    /// Whether c separates arguments outside quotes.
    static bool IsSeparator(char c) noexcept { return c == ' ' || c == '\t' || c == '\n' || c == '\v'; }
};

} // namespace skarvel
