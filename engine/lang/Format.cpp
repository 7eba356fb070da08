/*
 * Expands composite format strings into text and turns single numbers into text. A format is
 * scanned left to right: literal runs and plain integers gather in a small stack buffer, while
 * other arguments append straight to the output string after that buffer has been emptied, which
 * keeps the pieces in order. Both argument kinds, boxed and unboxed, run through the same template
 * and differ only in how one argument is appended. The appending entry points cut the output back
 * to its starting length when anything throws, so a caller sees either the whole result or none of
 * it.
 */
#include "engine/lang/Format.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/lang/AsciiChars.h"
#include "engine/lang/Exceptions.h"
#include "engine/lang/NumberText.h"
#include "engine/lang/ShortCopy.h"

namespace engine {

namespace {

constexpr const char* kBadFormat = "Input string was not in a correct format.";
constexpr const char* kBadIndex =
    "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.";
// The runtime stops reading an index or a width at this size.
constexpr int kNumberLimit = 1000000;

[[noreturn]] void BadFormat() { throw FormatError(kBadFormat); }


// Alignment counts characters, not bytes.
size_t CodePoints(std::string_view text) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so the two bytes of "é"
    // count as one character and a width of 3 adds two spaces.
    return static_cast<size_t>(std::count_if(text.begin(), text.end(),
                                             [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

template <class F>
std::string Text(F append) {
    std::string out;
    append(out);
    return out;
}

// The first '{' or '}' at or after pos, or the end: eight characters a step, since with
// bits 1 and 2 cleared both braces read 0x79 (as do only 'y' and DEL, which the byte
// check then passes over).
[[gnu::always_inline]] inline size_t NextBrace(std::string_view format, size_t pos) {
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    const char* data = format.data();
    const size_t len = format.size();
    // The lowest byte of the word is the first character only on little-endian machines; elsewhere
    // the byte loop below does all the work, as it does for a tail shorter than eight.
    if constexpr (std::endian::native == std::endian::little) {
        while (pos + 8 <= len) {
            uint64_t word;
            // Copying avoids an unaligned read, since pos can be any offset.
            std::memcpy(&word, data + pos, sizeof word);
            const uint64_t x = (word & ~(0x06 * kOnes)) ^ (0x79 * kOnes);
            // A byte of x that is zero gets its top bit set here. In "Score: {0}" the brace is
            // byte 7 of the first word, so the lowest set bit is 63 and 63 / 8 gives offset 7.
            const uint64_t zeros = (x - kOnes) & ~x & (0x80 * kOnes);
            if (zeros == 0) {
                pos += 8;
                continue;
            }
            // The lowest flagged byte is always a real 0x79 (a borrow flags only bytes above one).
            const size_t at = pos + static_cast<size_t>(std::countr_zero(zeros)) / 8;
            if (data[at] == '{' || data[at] == '}') return at;
            // A 'y' or DEL was flagged, so the scan resumes just behind it; later bytes of the
            // same word are loaded again.
            pos = at + 1;
        }
    }
    for (; pos < len; ++pos)
        if (data[pos] == '{' || data[pos] == '}') return pos;
    return len;
}

// Text on its way to the output, gathered on the stack so that literal runs and plain
// integers cost no string append each; written out when full, before anything appends to
// the string itself, and at the end.
class Pending {
public:
    explicit Pending(std::string& out) noexcept : out_(out) {}
    void Append(const char* text, size_t count) {
        // Written as a subtraction so that a huge count cannot wrap. With 200 bytes held, a piece
        // of 100 flushes first and is then buffered; a piece of 300 flushes and goes directly to
        // the string.
        if (count > sizeof buffer_ - size_) {
            Flush();
            if (count > sizeof buffer_) {
                out_.append(text, count);
                return;
            }
        }
        // A format is mostly short pieces.
        detail::CopyShort(buffer_ + size_, text, count);
        size_ += count;
    }
    void Append(char c) { Append(&c, 1); }
    /// Room for count characters, which the caller writes and then keeps with Keep.
    char* Room(size_t count) {
        // The count must not exceed the buffer's 256 bytes, because a flush can free no more than
        // that. The pointer is good only until the next append.
        if (count > sizeof buffer_ - size_) Flush();
        return buffer_ + size_;
    }
    void Keep(const char* end) noexcept { size_ = static_cast<size_t>(end - buffer_); }
    /// The output with everything pending written to it.
    std::string& Out() {
        if (size_ != 0) Flush();
        return out_;
    }

private:
    void Flush() {
        out_.append(buffer_, size_);
        size_ = 0;
    }

    std::string& out_;
    size_t size_ = 0;
    char buffer_[256];
};

void AppendArg(Pending& pending, const Box& arg, std::string_view format) { arg.AppendTo(pending.Out(), format); }
[[gnu::always_inline]] inline void AppendArg(Pending& pending, const FormatArg& arg, std::string_view format) {
    // Only an integer without an item format is written in place; every other case goes through
    // Out, which flushes first so that earlier literals stay ahead of the argument.
    if (arg.integer && format.empty()) pending.Keep(detail::WriteInteger(pending.Room(detail::kMaxIntegerText), arg.bits, arg.width));
    else arg.append(arg, pending.Out(), format);
}

template <class Arg>
void AppendFormatted(std::string& out, std::string_view format, std::span<const Arg> args) {
    Pending pending(out);
    std::string unescaped;
    const size_t len = format.size();
    size_t pos = 0;
    char ch = 0;
    while (true) {
        // Literal text up to the next brace goes in one piece.
        while (pos < len) {
            size_t brace = NextBrace(format, pos);
            pending.Append(format.data() + pos, brace - pos);
            pos = brace;
            if (pos == len) break;
            ch = format[pos++];
            // A doubled brace yields one literal brace and the scan goes on. A single '}' is an
            // error, and a single '{' steps back so that the item parser starts on it.
            if (pos < len && format[pos] == ch) {
                pending.Append(ch);
                ++pos;
            } else if (ch == '}') {
                BadFormat();
            } else {
                --pos;
                break;
            }
        }
        if (pos == len) break;

        ++pos;
        if (pos == len || !IsAsciiDigit(ch = format[pos])) BadFormat();
        int index = 0;
        do {
            index = index * 10 + (ch - '0');
            if (++pos == len) BadFormat();
            // The limit is tested before each further digit, so the value stays below 10,000,000
            // and cannot overflow an int.
            ch = format[pos];
        } while (IsAsciiDigit(ch) && index < kNumberLimit);
        // Checked before alignment and item format are parsed, so "{5,x}" with one argument
        // reports the index, not the malformed alignment.
        if (static_cast<size_t>(index) >= args.size()) throw FormatError(kBadIndex);

        while (pos < len && (ch = format[pos]) == ' ') ++pos;
        bool leftAlign = false;
        int width = 0;
        if (ch == ',') {
            ++pos;
            while (pos < len && format[pos] == ' ') ++pos;
            if (pos == len) BadFormat();
            ch = format[pos];
            if (ch == '-') {
                leftAlign = true;
                if (++pos == len) BadFormat();
                ch = format[pos];
            }
            if (!IsAsciiDigit(ch)) BadFormat();
            do {
                width = width * 10 + (ch - '0');
                if (++pos == len) BadFormat();
                ch = format[pos];
            } while (IsAsciiDigit(ch) && width < kNumberLimit);
        }
        while (pos < len && (ch = format[pos]) == ' ') ++pos;

        // The item's format is a view of the format text; only doubled braces in it need a copy.
        std::string_view itemFormat;
        if (ch == ':') {
            const size_t first = ++pos;
            bool doubled = false;
            while (true) {
                if (pos == len) BadFormat();
                ch = format[pos++];
                if (ch == '{') {
                    if (pos < len && format[pos] == '{') ++pos;
                    else BadFormat();
                    doubled = true;
                } else if (ch == '}') {
                    // Braces pair up from the left: in "{0:a}}b}" the first two closing braces are
                    // an escaped one and the last ends the item, leaving "a}}b" to be reduced to
                    // "a}b".
                    if (pos < len && format[pos] == '}') {
                        ++pos;
                        doubled = true;
                    } else {
                        --pos;
                        break;
                    }
                }
            }
            itemFormat = format.substr(first, pos - first);
            if (doubled) {
                unescaped.clear();
                for (size_t i = 0; i < itemFormat.size(); ++i) {
                    unescaped += itemFormat[i];
                    // Skips the second brace of each pair; the loop above has already ensured that
                    // every brace in this slice is doubled.
                    if (itemFormat[i] == '{' || itemFormat[i] == '}') ++i;
                }
                itemFormat = unescaped;
            }
        }
        // Also catches text that ended in spaces after the index or width, and a width cut off at
        // the limit, where ch is still a space or a digit.
        if (ch != '}') BadFormat();
        ++pos;

        // Zero means no alignment was given, or an explicit 0; neither needs padding.
        if (width == 0) {
            AppendArg(pending, args[static_cast<size_t>(index)], itemFormat);
            continue;
        }
        // Padding works on the output itself.
        size_t start = pending.Out().size();
        AppendArg(pending, args[static_cast<size_t>(index)], itemFormat);
        // A plain integer may still sit in the buffer, so it must reach the string before its
        // length is measured.
        pending.Out();
        size_t written = CodePoints(std::string_view(out).substr(start));
        // Text as wide as the field or wider is kept whole. For 42, "{0,5}" inserts three spaces
        // before it and "{0,-5}" appends three after it.
        if (written < static_cast<size_t>(width)) {
            size_t pad = static_cast<size_t>(width) - written;
            if (leftAlign) out.append(pad, ' ');
            else out.insert(start, pad, ' ');
        }
    }
    pending.Out();
}

template <class Arg>
void AppendOrRestore(std::string& out, std::string_view format, std::span<const Arg> args) {
    const size_t before = out.size();
    try {
        AppendFormatted(out, format, args);
    } catch (...) {
        // Covers exceptions from an argument's own formatting as well as bad formats. Text still
        // in the stack buffer is simply dropped, as Pending does not flush on destruction.
        out.resize(before);
        throw;
    }
}

} // namespace

void detail::AppendIntegerArg(const FormatArg& arg, std::string& out, std::string_view format) {
    AppendInteger(out, arg.bits, arg.width, format);
}

std::string Format(std::string_view format, std::span<const Box> args) {
    std::string out;
    FormatTo(out, format, args);
    return out;
}

void FormatTo(std::string& out, std::string_view format, std::span<const Box> args) { AppendOrRestore(out, format, args); }

void FormatTo(std::string& out, std::string_view format, std::span<const FormatArg> args) {
    AppendOrRestore(out, format, args);
}

std::string ToText(float value, std::string_view numericFormat) {
    return Text([&](std::string& out) { detail::AppendSingle(out, value, numericFormat); });
}

std::string ToText(double value, std::string_view numericFormat) {
    return Text([&](std::string& out) { detail::AppendDouble(out, value, numericFormat); });
}

std::string ToText(int32_t value, std::string_view numericFormat) {
    return Text([&](std::string& out) {
        // Widening through int64_t sign-extends, so -1 becomes 64 one bits; the width passed along
        // lets "X" still give eight digits.
        detail::AppendInteger(out, static_cast<uint64_t>(int64_t{value}), detail::IntegerWidth::Int32, numericFormat);
    });
}

std::string ToText(uint32_t value, std::string_view numericFormat) {
    return Text([&](std::string& out) { detail::AppendInteger(out, value, detail::IntegerWidth::UInt32, numericFormat); });
}

std::string ToText(int64_t value, std::string_view numericFormat) {
    return Text([&](std::string& out) {
        detail::AppendInteger(out, static_cast<uint64_t>(value), detail::IntegerWidth::Int64, numericFormat);
    });
}

std::string ToText(uint64_t value, std::string_view numericFormat) {
    return Text([&](std::string& out) { detail::AppendInteger(out, value, detail::IntegerWidth::UInt64, numericFormat); });
}

} // namespace engine
