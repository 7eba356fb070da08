#pragma once
// The runtime's variable-length integer: 7 bits a byte, low groups first, the
// high bit of each byte set while more follow. Length prefixes of strings use it.

#include <cstddef>
#include <cstdint>
#include <span>

namespace engine {

class SevenBitInt {
public:
    /// Most bytes a 32-bit value takes.
    static constexpr std::size_t MaxBytes = 5;

    /// Writes value (negative ones as their 32-bit pattern) into out; returns the bytes used.
    static std::size_t Encode(int32_t value, std::span<uint8_t, MaxBytes> out) noexcept;
    /// Reads a value from the start of bytes and sets consumed; throws EndOfStreamError when
    /// bytes end inside it, FormatError when a fifth byte still has its continuation bit.
    static int32_t Decode(std::span<const uint8_t> bytes, std::size_t& consumed);

    /// Folds the next byte into a value being decoded; returns false once it is complete.
    /// Shared by Decode and the stream readers so the limits are checked in one place.
    static bool Accumulate(uint32_t& value, std::size_t index, uint8_t byte);
};

} // namespace engine
