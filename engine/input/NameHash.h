#pragma once
// The hash of the input tables keyed by name (keys, axes): short names are read
// by name many times a frame, and an inline FNV-1a beats the library's hash there.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const noexcept {
        uint64_t hash = 14695981039346656037ull;
        for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        return static_cast<size_t>(hash);
    }
};

} // namespace engine
