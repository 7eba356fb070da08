/*
 * Reads the line once from left to right: quotes group white space and are dropped, and an
 * unclosed quote runs to the end.
 */
#include "core/text/ArgumentLine.h"

#include <cstddef>

namespace skarvel {

std::vector<std::string> ArgumentLine::Split(std::string_view line) {
    std::vector<std::string> arguments;
    size_t i = 0;
    const size_t n = line.size();
    while (true) {
        while (i < n && IsSeparator(line[i])) ++i;
        if (i == n) return arguments;

        std::string argument;
        bool quoted = false;
        while (i < n && (quoted || !IsSeparator(line[i]))) {
            size_t backslashes = 0;
            while (i < n && line[i] == '\\') ++backslashes, ++i;
            if (i < n && line[i] == '"') {
                // 2k backslashes and a quote: k backslashes and a quote toggle; 2k + 1: k and a literal quote.
                argument.append(backslashes / 2, '\\');
                if (backslashes % 2 == 1) argument += '"';
                else quoted = !quoted;
                ++i;
            } else {
                argument.append(backslashes, '\\');
                if (i < n && (quoted || !IsSeparator(line[i]))) argument += line[i++];
            }
        }
        // Pushed even when empty, so "" yields an empty argument.
        arguments.push_back(std::move(argument));
    }
}

} // namespace skarvel
