/*
 * Converts 32-bit integers to and from groups of 7 bits. Decode feeds bytes one at a time to
 * Accumulate, which holds the length limit.
 */
#include "engine/io/SevenBitInt.h"

#include "engine/lang/Exceptions.h"

namespace engine {

std::size_t SevenBitInt::Encode(int32_t value, std::span<uint8_t, MaxBytes> out) noexcept {
    // Unsigned, so the shifts bring in zeros and the loop ends; -1 takes five bytes.
    auto bits = static_cast<uint32_t>(value);
    std::size_t count = 0;
    while (bits >= 0x80) {
        // 300 gives 0xAC, then 0x02.
        out[count++] = static_cast<uint8_t>(bits | 0x80);
        bits >>= 7;
    }
    out[count++] = static_cast<uint8_t>(bits);
    return count;
}

bool SevenBitInt::Accumulate(uint32_t& value, std::size_t index, uint8_t byte) {
    // A fifth byte's bits above the 32nd are dropped, as the runtime does; only a sixth byte is refused.
    value |= static_cast<uint32_t>(byte & 0x7F) << (7 * index);
    const bool more = (byte & 0x80) != 0;
    // Throwing here also keeps index below 5, so the shift above stays under 32 bits.
    if (more && index + 1 == MaxBytes) throw FormatError("Too many bytes in what should have been a 7 bit encoded Int32.");
    return more;
}

int32_t SevenBitInt::Decode(std::span<const uint8_t> bytes, std::size_t& consumed) {
    uint32_t value = 0;
    for (std::size_t index = 0;; ++index) {
        if (index >= bytes.size()) throw EndOfStreamError("Unable to read beyond the end of the stream.");
        if (!Accumulate(value, index, bytes[index])) {
            // Set only on success.
            consumed = index + 1;
            return static_cast<int32_t>(value);
        }
    }
}

} // namespace engine
