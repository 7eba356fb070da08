#pragma once
// The hash of the input tables keyed by name (keys, axes): short names are read
// by name many times a frame, so the hash takes eight bytes a step, inline.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace engine {

struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const noexcept {
        uint64_t hash = 0x9E3779B97F4A7C15ull ^ text.size();
        const char* at = text.data();
        size_t left = text.size();
        for (; left >= 8; at += 8, left -= 8) {
            uint64_t word;
            std::memcpy(&word, at, 8);
            hash = Mix(hash, word);
        }
        if (left > 0) {
            uint64_t tail = 0;
            for (size_t i = 0; i < left; ++i) tail |= static_cast<uint64_t>(static_cast<unsigned char>(at[i])) << (8 * i);
            hash = Mix(hash, tail);
        }
        return static_cast<size_t>(hash);
    }

private:
    static uint64_t Mix(uint64_t hash, uint64_t word) noexcept {
        hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
        return hash ^ (hash >> 32);
    }
};

} // namespace engine
