#pragma once

#include <string>

namespace skarvel {

/// The command word of a command text: the text before the first ':', or all of it.
inline std::string CommandWordOf(const std::string& text) {
    const size_t colon = text.find(':');
    return colon == std::string::npos ? text : text.substr(0, colon);
}

} // namespace skarvel
