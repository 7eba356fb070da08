#include "actions/handlers/CommandHandlerProvider.h"

namespace skarvel {

std::vector<std::string> CommandHandlerProvider::SplitArguments(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t colon = text.find(':'); colon != std::string::npos; colon = text.find(':', start)) {
        parts.push_back(text.substr(start, colon - start));
        start = colon + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

} // namespace skarvel
