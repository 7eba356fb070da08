/*
 * Stores the offered texts, splitting them only when a lone text contains a comma; several texts
 * keep their commas.
 */
#include "core/inspector/OptionsAttribute.h"

namespace skarvel {

OptionsAttribute::OptionsAttribute(std::vector<std::string> options_) : options(std::move(options_)) {
    if (options.size() != 1 || options.front().find(kListMarker) == std::string::npos) return;
    // Pieces are kept as they are, empty ones included.
    const std::string text = options.front();
    // Safe for the split because text is a copy.
    options.clear();
    size_t start = 0;
    for (size_t comma = text.find(','); comma != std::string::npos; comma = text.find(',', start)) {
        options.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    // The remainder after the last comma: "a,,b" yields "a", "" and "b", and "a," ends with an
    // empty piece.
    options.push_back(text.substr(start));
}

} // namespace skarvel
