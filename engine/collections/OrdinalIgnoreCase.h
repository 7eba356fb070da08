#pragma once
// Ordinal, ASCII-folding string comparison for Dictionary and HashSet keys.

#include <cstddef>
#include <string_view>

namespace engine {

/// Hash that ignores ASCII case, consistent with OrdinalIgnoreCaseEqual.
struct OrdinalIgnoreCaseHash {
    size_t operator()(std::string_view text) const noexcept;
};

/// Equality that ignores ASCII case; other bytes compare exactly.
struct OrdinalIgnoreCaseEqual {
    bool operator()(std::string_view a, std::string_view b) const noexcept;
};

} // namespace engine
