#pragma once
// Escaping text into a pattern and turning a pattern's escapes back into text,
// with the runtime's escape set. Behind Regex::Escape and Regex::Unescape.

#include <string>
#include <string_view>

namespace engine {

class RegexEscaping {
public:
    /// Escapes \ * + ? | { [ ( ) ^ $ . # and white space; ] and } stay as they are.
    static std::string Escape(std::string_view text);
    /// Replaces escapes (\n, \x41, \u00e9, \101, \cA, \. …) by the UTF-8 of their characters.
    static std::string Unescape(std::string_view text);
};

} // namespace engine
