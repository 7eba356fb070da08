/*
 * Hashes and compares strings byte by byte after folding A-Z to a-z. Both operators use the same
 * fold, so strings that compare equal also hash equal, which a hash table's lookup relies on.
 */
#include "engine/collections/OrdinalIgnoreCase.h"

#include <cstdint>

namespace engine {

namespace {
// Locale-free on purpose: only A-Z fold.
constexpr unsigned char FoldAscii(unsigned char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + ('a' - 'A')) : c; }
} // namespace

size_t OrdinalIgnoreCaseHash::operator()(std::string_view text) const noexcept {
    uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (char c : text) {
        hash ^= FoldAscii(static_cast<unsigned char>(c));
        hash *= 1099511628211ull;
    }
    return static_cast<size_t>(hash);
}

bool OrdinalIgnoreCaseEqual::operator()(std::string_view a, std::string_view b) const noexcept {
    // Folding keeps the length, so "Key" and "Keys" differ without a byte being read.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldAscii(static_cast<unsigned char>(a[i])) != FoldAscii(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

} // namespace engine
