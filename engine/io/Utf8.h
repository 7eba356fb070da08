#pragma once
// The UTF-8 rules the binary reader and writer need: encoding one character,
// recognising well-formed sequences and replacing ill-formed ones with U+FFFD,
// as the runtime's decoder does.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class Utf8 {
public:
    /// What an ill-formed sequence decodes to.
    static constexpr char32_t Replacement = 0xFFFD;

    /// Writes a scalar value (not a surrogate, at most U+10FFFF) into out; returns the bytes used.
    static std::size_t Encode(char32_t scalar, std::span<uint8_t, 4> out) noexcept;
    /// Bytes in the sequence lead starts, or 0 when lead cannot start one.
    static std::size_t SequenceLength(uint8_t lead) noexcept;
    /// Whether byte is acceptable as byte number index (1 to 3) of the sequence lead starts.
    static bool IsContinuation(uint8_t lead, std::size_t index, uint8_t byte) noexcept;
    /// The scalar value of a complete, well-formed sequence.
    static char32_t DecodeSequence(std::span<const uint8_t> sequence) noexcept;
    /// text with every maximal ill-formed subsequence replaced by U+FFFD.
    static std::string Sanitize(std::string_view text);
};

} // namespace engine
