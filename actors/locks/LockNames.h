#pragma once

#include <array>
#include <string_view>

namespace skarvel {

/// The table of the seven standard lock keys, by position 1 to 7 (index 0 is position 1).
/// Which user takes or watches which position is fixed with those users.
struct LockNames {
    static constexpr std::array<std::string_view, 7> Standard = {"Lock1", "Lock2", "Lock3", "Lock4",
                                                                 "Lock5", "Lock6", "Lock7"};
    /// The key at a position 1 to 7.
    static constexpr std::string_view At(int position) { return Standard.at(static_cast<size_t>(position - 1)); }
};

} // namespace skarvel
