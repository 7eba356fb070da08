#pragma once
// Floating point to integer conversions with the runtime's results. A plain C++
// cast is undefined for NaN, infinities and values out of range; these are not.

#include <cstdint>

namespace engine {

class Convert {
public:
    Convert() = delete;

    /// Rounds half to even; throws OverflowError for NaN and values outside Int32.
    static int32_t ToInt32(double value);
    /// Rounds half to even; throws OverflowError for NaN and values outside Int64.
    static int64_t ToInt64(double value);
    /// Rounds half to even; throws OverflowError for NaN and values outside Int16.
    static int16_t ToInt16(double value);
    /// Rounds half to even; throws OverflowError for NaN and values outside 0 to 255.
    static uint8_t ToByte(double value);

    /// What the runtime's `(int)value` gives on x86: truncation toward zero, and
    /// INT32_MIN (0x80000000) for NaN, infinities and values out of range.
    static int32_t TruncToInt32(double value) noexcept;
    /// What the runtime's `(long)value` gives on x86: truncation toward zero, and
    /// INT64_MIN for NaN, infinities and values out of range.
    static int64_t TruncToInt64(double value) noexcept;
    /// What the runtime's `(uint)value` gives on x64: the low 32 bits of the truncated 64-bit
    /// integer, so 2^32 gives 0 and NaN, infinities and values out of Int64 give 0.
    static uint32_t TruncToUInt32(double value) noexcept;

    /// Rounds to the nearest integer, half to even (the runtime's Math.Round).
    static double RoundHalfEven(double value) noexcept;
    /// The engine's RoundToInt: half to even, then the runtime's `(int)` cast.
    static int32_t RoundToEvenInt32(double value) noexcept;
};

} // namespace engine
