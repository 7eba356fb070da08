/*
 * Turns plain text into a pattern that matches it literally, and turns a pattern's escapes back
 * into characters. Escape is one pass over the bytes with a fixed set of characters to protect.
 * Unescape builds an EscapeReader, whose Run copies ordinary bytes and hands each backslash to
 * ReadEscape. The helpers share one cursor, pos_, and each leaves it just past what it consumed,
 * so Run can carry on from there. Malformed input ends in Fail, which throws ArgumentError, and no
 * partial text is returned.
 */
#include "engine/text/RegexEscaping.h"

#include <array>
#include <cstdint>

#include "engine/io/Utf8.h"
#include "engine/lang/Exceptions.h"

namespace engine {
namespace {

// Code points from 0x80 up become several bytes, so numeric escapes go through here instead of
// being appended as one char: \xe9 adds the two bytes C3 A9.
void AppendUtf8(std::string& out, uint32_t cp) {
    std::array<uint8_t, 4> bytes{};
    const std::size_t count = Utf8::Encode(cp, bytes);
    out.append(reinterpret_cast<const char*>(bytes.data()), count);
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsAsciiWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsHighSurrogate(uint32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(uint32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Reads a text's escapes as the runtime's pattern parser reads them.
class EscapeReader {
public:
    explicit EscapeReader(std::string_view text) : text_(text) {}

    std::string Run() {
        std::string out;
        out.reserve(text_.size());
        while (pos_ < text_.size()) {
            char c = text_[pos_++];
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ == text_.size()) Fail("Illegal \\ at end of pattern.");
            ReadEscape(out);
        }
        return out;
    }

private:
    // The reported offset is where the cursor stands in bytes, which can lie past the backslash
    // that began the escape.
    [[noreturn]] void Fail(const std::string& reason) const {
        throw ArgumentError("Invalid pattern '" + std::string(text_) + "' at offset " + std::to_string(pos_) + ". " +
                            reason);
    }

    void ReadEscape(std::string& out) {
        char c = text_[pos_++];
        if (c >= '0' && c <= '7') {
            // Up to three octal digits; like Perl, values over 0377 lose their high bits.
            uint32_t value = static_cast<uint32_t>(c - '0');
            // Starts at 1 because the first digit is already in value. The loop stops at the first
            // non-octal character, so \18 is character 1 followed by a literal 8.
            for (int digits = 1; digits < 3 && pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '7'; ++digits)
                value = value * 8 + static_cast<uint32_t>(text_[pos_++] - '0');
            // \101 gives 65, "A"; \777 gives 511, which the mask cuts to 255.
            AppendUtf8(out, value & 0xFF);
            return;
        }
        switch (c) {
        case 'x': AppendUtf8(out, ReadHex(2)); return;
        case 'u': AppendUtf8(out, ReadUtf16()); return;
        case 'a': out += '\a'; return;
        case 'b': out += '\b'; return;
        case 'e': out += '\x1B'; return;
        case 'f': out += '\f'; return;
        case 'n': out += '\n'; return;
        case 'r': out += '\r'; return;
        case 't': out += '\t'; return;
        case 'v': out += '\v'; return;
        case 'c': out += ReadControl(); return;
        default:
            // Unknown letters, the digits 8 and 9 and the underscore are errors, while other
            // characters stand for themselves, so \. gives a dot.
            if (IsAsciiWordChar(c)) Fail(std::string("Unrecognized escape sequence \\") + c + ".");
            out += c;
        }
    }

    uint32_t ReadHex(int digits) {
        uint32_t value = 0;
        for (int i = 0; i < digits; ++i) {
            // The end of the text counts as a bad digit, so \x4 fails just as \x4g does.
            int digit = pos_ < text_.size() ? HexValue(text_[pos_]) : -1;
            if (digit < 0) Fail("Insufficient hex digits.");
            value = value * 16 + static_cast<uint32_t>(digit);
            ++pos_;
        }
        return value;
    }

    // \uhhhh names a UTF-16 unit: a surrogate pair written as two escapes makes one character.
    uint32_t ReadUtf16() {
        uint32_t unit = ReadHex(4);
        if (IsHighSurrogate(unit) && text_.substr(pos_, 2) == "\\u") {
            size_t save = pos_;
            pos_ += 2;
            uint32_t low = ReadHex(4);
            if (IsLowSurrogate(low)) return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            pos_ = save;
        }
        // A lone surrogate has no UTF-8 form.
        return IsHighSurrogate(unit) || IsLowSurrogate(unit) ? 0xFFFD : unit;
    }

    char ReadControl() {
        if (pos_ == text_.size()) Fail("Missing control character.");
        char c = text_[pos_++];
        // Control letters ignore case: \ca and \cA both give 1.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - ('a' - 'A'));
        // The range from @ to _ maps onto 0 to 31, so \c[ is 27, the escape character.
        if (c >= '@' && c <= '_') return static_cast<char>(c - '@');
        Fail("Unrecognized control character.");
    }

    std::string_view text_;
    size_t pos_ = 0;
};

} // namespace

std::string RegexEscaping::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Working byte by byte is enough for UTF-8, since bytes of multi-byte characters are all 0x80
    // or above and fall through to the default.
    for (char c : text) {
        switch (c) {
        case '\\': case '*': case '+': case '?': case '|': case '{': case '[':
        case '(': case ')': case '^': case '$': case '.': case '#': case ' ':
            out += '\\';
            out += c;
            break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\f': out += "\\f"; break;
        default: out += c;
        }
    }
    return out;
}

std::string RegexEscaping::Unescape(std::string_view text) { return EscapeReader(text).Run(); }

} // namespace engine
