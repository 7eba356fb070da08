#pragma once
// Flag tests over any enumeration or flag word, by its 32 bits.

#include <cstdint>
#include <type_traits>

namespace skarvel {

struct FlagUtil {
    /// Whether every bit set in flags is set in value; flags 0 gives true. Both are taken as
    /// unsigned 32-bit words, so a negative value counts by its bits.
    template <class TEnum>
    static bool HasAllFlags(TEnum value, TEnum flags) {
        static_assert(std::is_enum_v<TEnum> || std::is_integral_v<TEnum>, "not a flag type");
        static_assert(sizeof(TEnum) <= sizeof(uint32_t), "wider than 32 bits");
        return (Bits(flags) & ~Bits(value)) == 0;
    }

private:
    template <class T>
    static uint32_t Bits(T value) {
        if constexpr (std::is_enum_v<T>) {
            return static_cast<uint32_t>(static_cast<std::underlying_type_t<T>>(value));
        } else {
            return static_cast<uint32_t>(value);
        }
    }
};

} // namespace skarvel
