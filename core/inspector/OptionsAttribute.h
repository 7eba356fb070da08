#pragma once

#include <string>
#include <vector>

#include "engine/scene/PropertyAttribute.h"

namespace skarvel {

/// Shows a field as a choice among fixed texts.
class OptionsAttribute : public engine::PropertyAttribute {
public:
    /// A single text holding this marker is taken as a comma-separated list.
    static constexpr const char* kListMarker = ",";

    /// The options as given, or the pieces of one comma-separated text.
    explicit OptionsAttribute(std::vector<std::string> options_);

    std::vector<std::string> options;  ///< the texts offered
};

} // namespace skarvel
