/*
 * Encodes, checks and decodes UTF-8 sequences. SequenceLength judges the first byte and
 * IsContinuation each later one; Sanitize combines them to copy good sequences and replace bad
 * ones. DecodeSequence and Encode check nothing and rely on valid input.
 */
#include "engine/io/Utf8.h"

namespace engine {

std::size_t Utf8::Encode(char32_t scalar, std::span<uint8_t, 4> out) noexcept {
    if (scalar < 0x80) {
        out[0] = static_cast<uint8_t>(scalar);
        return 1;
    }
    if (scalar < 0x800) {
        out[0] = static_cast<uint8_t>(0xC0 | (scalar >> 6));
        out[1] = static_cast<uint8_t>(0x80 | (scalar & 0x3F));
        return 2;
    }
    if (scalar < 0x10000) {
        // U+20AC becomes E2 82 AC: the top 4 bits, then two groups of 6.
        out[0] = static_cast<uint8_t>(0xE0 | (scalar >> 12));
        out[1] = static_cast<uint8_t>(0x80 | ((scalar >> 6) & 0x3F));
        out[2] = static_cast<uint8_t>(0x80 | (scalar & 0x3F));
        return 3;
    }
    out[0] = static_cast<uint8_t>(0xF0 | (scalar >> 18));
    out[1] = static_cast<uint8_t>(0x80 | ((scalar >> 12) & 0x3F));
    out[2] = static_cast<uint8_t>(0x80 | ((scalar >> 6) & 0x3F));
    out[3] = static_cast<uint8_t>(0x80 | (scalar & 0x3F));
    return 4;
}

std::size_t Utf8::SequenceLength(uint8_t lead) noexcept {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    // Covers stray continuation bytes, 0xC0 and 0xC1, which could only start overlong forms, and
    // 0xF5 upwards, which would exceed U+10FFFF.
    return 0;
}

bool Utf8::IsContinuation(uint8_t lead, std::size_t index, uint8_t byte) noexcept {
    uint8_t low = 0x80;
    uint8_t high = 0xBF;
    // The second byte also rules out overlong forms, surrogates and values above U+10FFFF.
    if (index == 1) {
        // These limits make E0 A0 80 (U+0800) the lowest form after E0, and ED 9F BF (U+D7FF) the
        // highest after ED.
        if (lead == 0xE0) low = 0xA0;
        else if (lead == 0xED) high = 0x9F;
        else if (lead == 0xF0) low = 0x90;
        else if (lead == 0xF4) high = 0x8F;
    }
    return byte >= low && byte <= high;
}

char32_t Utf8::DecodeSequence(std::span<const uint8_t> sequence) noexcept {
    static constexpr uint8_t LeadMasks[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    // The sequence's size, which must be 1 to 4, picks the mask that strips the length marker from
    // the first byte.
    char32_t scalar = sequence[0] & LeadMasks[sequence.size()];
    for (std::size_t i = 1; i < sequence.size(); ++i) scalar = (scalar << 6) | (sequence[i] & 0x3F);
    return scalar;
}

std::string Utf8::Sanitize(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t length = SequenceLength(bytes[i]);
        // Counts the bytes that fit so far; a sequence cut off by the end of text stops short too.
        std::size_t taken = length == 0 ? 0 : 1;
        while (taken < length && i + taken < text.size() && IsContinuation(bytes[i], taken, bytes[i + taken])) ++taken;
        if (length != 0 && taken == length) {
            result.append(text.substr(i, length));
            i += length;
        } else {
            result.append("\xEF\xBF\xBD");
            // E2 82 41 yields one replacement for the first two bytes, then "A" is read afresh. A
            // byte that cannot start a sequence is skipped alone, so i always advances.
            i += taken == 0 ? 1 : taken;
        }
    }
    return result;
}

} // namespace engine
