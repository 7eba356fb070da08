#pragma once

#include <string>
#include <vector>

namespace skarvel {

/// What every command handler shares in reading its command text.
class CommandHandlerProvider {
public:
    /// The text split at every colon, empty parts kept; part 0 is the command word.
    static std::vector<std::string> SplitArguments(const std::string& text);
};

} // namespace skarvel
