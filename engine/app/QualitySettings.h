#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// The project's quality levels and the one in use.
class QualitySettings {
public:
    /// The level names in order.
    static std::vector<std::string> names();
    static void set_names(std::vector<std::string> value);
    /// The index of the level in use.
    static int32_t GetQualityLevel();
    /// Switches to a level; out-of-range indices are clamped, as the engine does.
    static void SetQualityLevel(int32_t index, bool applyExpensiveChanges = true);
};

} // namespace engine
