#pragma once
// Copies of the few characters that formatting and log entries move most often, without
// a call into the C library.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace engine::detail {

template <class Word>
inline void CopyEnds(char* to, const char* from, size_t count) noexcept {
    Word first;
    Word last;
    std::memcpy(&first, from, sizeof first);
    std::memcpy(&last, from + count - sizeof last, sizeof last);
    std::memcpy(to, &first, sizeof first);
    std::memcpy(to + count - sizeof last, &last, sizeof last);
}

/// memmove for any count: up to 16 characters as two overlapping words (or bytes), read in
/// full before anything is written, longer ones by the library.
inline void CopyShort(char* to, const char* from, size_t count) noexcept {
    if (count > 16) {
        std::memmove(to, from, count);
    } else if (count >= 8) {
        CopyEnds<uint64_t>(to, from, count);
    } else if (count >= 4) {
        CopyEnds<uint32_t>(to, from, count);
    } else if (count > 0) {
        const char first = from[0];
        const char middle = from[count / 2];
        const char last = from[count - 1];
        to[0] = first;
        to[count / 2] = middle;
        to[count - 1] = last;
    }
}

} // namespace engine::detail
