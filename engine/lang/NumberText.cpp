#include "engine/lang/NumberText.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <array>
#include <fmt/compile.h>
#include <fmt/format.h>
#include <limits>
#include <type_traits>

#include "engine/lang/AsciiChars.h"
#include "engine/lang/Exceptions.h"

namespace engine::detail {

namespace {

constexpr const char* kBadSpecifier = "Format specifier was invalid.";

/// A standard format: its letter and precision (-1 when absent); letter 0 for anything else.
struct Spec {
    char letter = 'G';
    int digits = -1;
};

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// A letter and at most two digits (the runtime stops counting at two and then
// calls the rest a custom format).
Spec ParseSpec(std::string_view format) {
    if (format.empty()) return {};
    if (IsLetter(format[0])) {
        size_t i = 1;
        int digits = -1;
        if (i < format.size() && IsAsciiDigit(format[i])) {
            digits = format[i++] - '0';
            while (i < format.size() && IsAsciiDigit(format[i])) {
                digits = digits * 10 + format[i++] - '0';
                if (digits >= 10) break;
            }
        }
        if (i == format.size()) return {format[0], digits};
    }
    return {0, -1};
}

/// A decimal number as the runtime's formatter holds it: 0.d1d2d3... x 10^scale.
struct Number {
    int scale = 0;
    bool negative = false;
    int precision = 0;          // significant digits kept; the default of G
    char digits[40] = {};       // NUL-terminated, no trailing zeros once rounded
};

// Rounds half away from zero at digit position pos, on the decimal text; a result
// of zero loses its sign, so -0.001 prints as "0.00".
void RoundNumber(Number& n, int pos) {
    char* dig = n.digits;
    int i = 0;
    while (i < pos && dig[i] != 0) ++i;
    if (i == pos && dig[i] >= '5') {
        while (i > 0 && dig[i - 1] == '9') --i;
        if (i > 0) {
            ++dig[i - 1];
        } else {
            ++n.scale;
            dig[0] = '1';
            i = 1;
        }
    } else {
        while (i > 0 && dig[i - 1] == '0') --i;
    }
    if (i == 0) {
        n.scale = 0;
        n.negative = false;
    }
    dig[i] = 0;
}

void SetDigits(Number& n, const char* first, const char* last, int exponent) {
    int count = 0;
    for (const char* p = first; p != last; ++p)
        if (IsAsciiDigit(*p)) n.digits[count++] = *p;
    while (count > 0 && n.digits[count - 1] == '0') --count;
    n.digits[count] = 0;
    n.scale = count == 0 ? 0 : exponent + 1;
}

// Powers of ten as doubles, 1e-60 to 1e40: enough for the decades of every float.
double Pow10(int exponent) {
    static const auto table = [] {
        std::array<double, 101> powers{};
        for (int i = 0; i < 101; ++i) powers[static_cast<size_t>(i)] = std::pow(10.0, i - 60);
        return powers;
    }();
    return table[static_cast<size_t>(std::clamp(exponent, -60, 40) + 60)];
}

// The shortest digits that read back as a positive finite value, straight from the
// shortest-decimal algorithm (no text to print and read again); gives their count.
template <class F>
int SetShortest(Number& n, F value) {
    const auto decimal = fmt::detail::dragonbox::to_decimal(value);
    char buffer[24];
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, decimal.significand).ptr;
    const int length = static_cast<int>(end - buffer);
    int count = length;
    while (count > 0 && buffer[count - 1] == '0') --count;
    std::memcpy(n.digits, buffer, static_cast<size_t>(count));
    n.digits[count] = 0;
    n.scale = length + decimal.exponent;
    return count;
}

// The shortest text that reads back as the value is its correctly rounded `precision`-digit
// form whenever it has no more digits and a step of the last decimal digit is wider than a
// step of the value's last bit. For a normal double at 15 digits that always holds.
template <class F>
bool ShortestIsRounded(F value, const Number& n, int count, int precision) {
    if (!std::isnormal(value) || count > precision) return false;
    if constexpr (std::is_same_v<F, double>) {
        return precision <= 15;
    } else {
        if (precision > 7) return false;
        int binary = 0;
        std::frexp(value, &binary);
        int decade = n.scale - 1;
        if (value < Pow10(decade)) --decade;
        return Pow10(decade - (precision - 1)) > std::ldexp(1.0, binary - 1 - (std::numeric_limits<F>::digits - 1));
    }
}

// The correctly rounded first `precision` significant digits of a finite value.
template <class F>
void ToNumber(F value, int precision, Number& n) {
    n.precision = precision;
    n.negative = std::signbit(value);
    if (value == 0) {
        n.scale = 0;
        n.digits[0] = 0;
        return;
    }
    value = std::fabs(value);
    int count = SetShortest(n, value);
    if (ShortestIsRounded(value, n, count, precision)) return;
    char buffer[64];
    char* end = buffer;
    double wide = value;
    switch (precision) {
    case 7:
        end = fmt::format_to(buffer, FMT_COMPILE("{:.6e}"), wide);
        break;
    case 9:
        end = fmt::format_to(buffer, FMT_COMPILE("{:.8e}"), wide);
        break;
    case 15:
        end = fmt::format_to(buffer, FMT_COMPILE("{:.14e}"), wide);
        break;
    default:
        end = fmt::format_to(buffer, FMT_COMPILE("{:.16e}"), wide);
        break;
    }
    const char* e = std::find(static_cast<const char*>(buffer), static_cast<const char*>(end), 'e');
    int exponent = 0;
    std::from_chars(e + 1 + (e[1] == '+'), end, exponent);
    SetDigits(n, buffer, e, exponent);
}

double NumberToDouble(const Number& n) {
    int count = static_cast<int>(std::char_traits<char>::length(n.digits));
    if (count == 0) return 0;
    char buffer[64];
    auto text = fmt::format_to_n(buffer, sizeof buffer, "{}e{}", n.digits, n.scale - count);
    double value = 0;
    std::from_chars(buffer, text.out, value);
    return n.negative ? -value : value;
}

// A number's text before it joins the output: no allocation, no per-character growth checks.
// 640 bytes hold the longest standard form (P99 of the largest double, with group separators).
class Text {
public:
    void operator+=(char c) noexcept { data_[size_++] = c; }
    void operator+=(std::string_view s) noexcept {
        std::memcpy(data_ + size_, s.data(), s.size());
        size_ += s.size();
    }
    void append(size_t count, char c) noexcept {
        std::memset(data_ + size_, c, count);
        size_ += count;
    }
    void append(const char* first, const char* last) noexcept { *this += std::string_view(first, static_cast<size_t>(last - first)); }
    std::string_view View() const noexcept { return {data_, size_}; }

private:
    char data_[640];
    size_t size_ = 0;
};

void AppendExponent(Text& out, int value, char expChar, int minDigits) {
    out += expChar;
    if (value < 0) {
        out += '-';
        value = -value;
    } else {
        out += '+';
    }
    char buffer[12];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    int written = static_cast<int>(end - buffer);
    if (written < minDigits) out.append(static_cast<size_t>(minDigits - written), '0');
    out.append(buffer, end);
}

void AppendFixed(Text& out, const Number& n, int decimals, bool grouped) {
    const char* dig = n.digits;
    int digPos = n.scale;
    if (digPos > 0) {
        for (int i = 0; i < digPos; ++i) {
            if (grouped && i > 0 && (digPos - i) % 3 == 0) out += ',';
            out += *dig != 0 ? *dig++ : '0';
        }
    } else {
        out += '0';
    }
    if (decimals > 0) {
        out += '.';
        if (digPos < 0) {
            int zeros = std::min(-digPos, decimals);
            out.append(static_cast<size_t>(zeros), '0');
            decimals -= zeros;
        }
        for (; decimals > 0; --decimals) out += *dig != 0 ? *dig++ : '0';
    }
}

void AppendScientific(Text& out, const Number& n, int digits, char expChar) {
    const char* dig = n.digits;
    out += *dig != 0 ? *dig++ : '0';
    if (digits != 1) out += '.';
    while (--digits > 0) out += *dig != 0 ? *dig++ : '0';
    AppendExponent(out, n.digits[0] == 0 ? 0 : n.scale - 1, expChar, 3);
}

// Fixed notation unless the exponent reaches the precision or falls below -4.
void AppendGeneral(Text& out, const Number& n, int maxDigits, char expChar) {
    int digPos = n.scale;
    bool scientific = false;
    if (digPos > maxDigits || digPos < -3) {
        digPos = 1;
        scientific = true;
    }
    const char* dig = n.digits;
    if (digPos > 0) {
        do {
            out += *dig != 0 ? *dig++ : '0';
        } while (--digPos > 0);
    } else {
        out += '0';
    }
    if (*dig != 0 || digPos < 0) {
        out += '.';
        for (; digPos < 0; ++digPos) out += '0';
        while (*dig != 0) out += *dig++;
    }
    if (scientific) AppendExponent(out, n.scale - 1, expChar, 2);
}

void WriteNumber(Text& out, Number& n, char format, int digits) {
    switch (format) {
    case 'F':
    case 'f':
    case 'N':
    case 'n':
        if (digits < 0) digits = 2;
        RoundNumber(n, n.scale + digits);
        if (n.negative) out += '-';
        AppendFixed(out, n, digits, Upper(format) == 'N');
        return;
    case 'E':
    case 'e':
        if (digits < 0) digits = 6;
        ++digits;
        RoundNumber(n, digits);
        if (n.negative) out += '-';
        AppendScientific(out, n, digits, format);
        return;
    case 'G':
    case 'g':
        if (digits < 1) digits = n.precision;
        RoundNumber(n, digits);
        if (n.negative) out += '-';
        AppendGeneral(out, n, digits, format == 'G' ? 'E' : 'e');
        return;
    case 'P':
    case 'p':
        if (digits < 0) digits = 2;
        n.scale += 2;
        RoundNumber(n, n.scale + digits);
        if (n.negative) out += '-';
        AppendFixed(out, n, digits, true);
        out += " %";
        return;
    default:
        throw FormatError(kBadSpecifier);
    }
}

void AppendNumber(std::string& out, Number& n, char format, int digits) {
    Text text;
    WriteNumber(text, n, format, digits);
    out += text.View();
}

bool AppendNonFinite(std::string& out, double value) {
    if (std::isnan(value))
        out += "NaN";
    else if (std::isinf(value))
        out += value < 0 ? "-Infinity" : "Infinity";
    else
        return false;
    return true;
}

// The general form without a precision, written straight from the shortest digits when
// they are the correctly rounded ones (the common case): no Number, no second rounding pass,
// one append. Gives false, having written nothing, for what the full path must do.
template <class F>
bool AppendShortestGeneral(std::string& out, F value, int precision) {
    using Bits = std::conditional_t<std::is_same_v<F, double>, uint64_t, uint32_t>;
    constexpr int kMantissaBits = std::numeric_limits<F>::digits - 1;
    constexpr int kExponentMask = std::is_same_v<F, double> ? 0x7ff : 0xff;
    const Bits bits = std::bit_cast<Bits>(value);
    const int biased = static_cast<int>((bits >> kMantissaBits) & kExponentMask);
    // Zero, subnormals, infinities and NaN.
    if (biased == 0 || biased == kExponentMask) return false;
    const F magnitude = std::bit_cast<F>(static_cast<Bits>(bits & (~Bits{0} >> 1)));
    const auto decimal = fmt::detail::dragonbox::to_decimal(magnitude);
    char digits[24];
    const int length = static_cast<int>(std::to_chars(digits, digits + sizeof digits, decimal.significand).ptr - digits);
    int count = length;
    while (count > 1 && digits[count - 1] == '0') --count;
    if (count > precision) return false;
    const int scale = length + decimal.exponent;
    if constexpr (std::is_same_v<F, float>) {
        // As ShortestIsRounded: the last kept decimal digit must step wider than the last bit.
        int decade = scale - 1;
        if (magnitude < Pow10(decade)) --decade;
        const double lastBit = std::bit_cast<double>(static_cast<uint64_t>(biased - 127 - kMantissaBits + 1023) << 52);
        if (!(Pow10(decade - (precision - 1)) > lastBit)) return false;
    }
    char text[48];
    char* p = text;
    if (bits >> (sizeof(Bits) * 8 - 1)) *p++ = '-';
    const auto copy = [&p](const char* from, int n) {
        std::memcpy(p, from, static_cast<size_t>(n));
        p += n;
    };
    if (scale > precision || scale < -3) {
        *p++ = digits[0];
        if (count > 1) {
            *p++ = '.';
            copy(digits + 1, count - 1);
        }
        int exponent = scale - 1;
        *p++ = 'E';
        *p++ = exponent < 0 ? '-' : '+';
        if (exponent < 0) exponent = -exponent;
        if (exponent < 10) *p++ = '0';
        p = std::to_chars(p, text + sizeof text, exponent).ptr;
    } else if (scale <= 0) {
        *p++ = '0';
        *p++ = '.';
        std::memset(p, '0', static_cast<size_t>(-scale));
        p += -scale;
        copy(digits, count);
    } else if (count <= scale) {
        copy(digits, count);
        std::memset(p, '0', static_cast<size_t>(scale - count));
        p += scale - count;
    } else {
        copy(digits, scale);
        *p++ = '.';
        copy(digits + scale, count - scale);
    }
    out.append(text, static_cast<size_t>(p - text));
    return true;
}

// Shared by float and double: `general` significant digits first (7 or 15), `full`
// (9 or 17) where a format asks for more than that or R needs them to round-trip.
template <class F>
void AppendFloating(std::string& out, F value, std::string_view format, int general, int full) {
    if (format.empty() && AppendShortestGeneral(out, value, general)) return;
    Spec spec = ParseSpec(format);
    if (AppendNonFinite(out, value)) return;
    Number n;
    switch (Upper(spec.letter)) {
    case 'R':
        ToNumber(value, general, n);
        if (static_cast<F>(NumberToDouble(n)) != value) ToNumber(value, full, n);
        AppendNumber(out, n, 'G', n.precision);
        return;
    case 'E':
        ToNumber(value, spec.digits > general - 1 ? full : general, n);
        break;
    case 'G':
        ToNumber(value, spec.digits > general ? full : general, n);
        break;
    case 0:
        throw FormatError("Custom numeric formats are not supported.");
    default:
        ToNumber(value, general, n);
        break;
    }
    AppendNumber(out, n, spec.letter, spec.digits);
}

int BitsOf(IntegerWidth width) {
    switch (width) {
    case IntegerWidth::SByte:
    case IntegerWidth::Byte:
        return 8;
    case IntegerWidth::Int16:
    case IntegerWidth::UInt16:
        return 16;
    case IntegerWidth::Int32:
    case IntegerWidth::UInt32:
        return 32;
    default:
        return 64;
    }
}

bool IsSigned(IntegerWidth width) {
    return width == IntegerWidth::SByte || width == IntegerWidth::Int16 || width == IntegerWidth::Int32 ||
           width == IntegerWidth::Int64;
}

void AppendPadded(std::string& out, const char* first, const char* last, int minDigits) {
    int written = static_cast<int>(last - first);
    if (written < minDigits) out.append(static_cast<size_t>(minDigits - written), '0');
    out.append(first, static_cast<size_t>(written));
}

} // namespace

char* WriteInteger(char* first, uint64_t bits, IntegerWidth width) noexcept {
    const bool negative = IsSigned(width) && static_cast<int64_t>(bits) < 0;
    if (negative) *first++ = '-';
    return std::to_chars(first, first + 20, negative ? 0 - bits : bits).ptr;
}

void AppendInteger(std::string& out, uint64_t bits, IntegerWidth width, std::string_view format) {
    char buffer[24];
    if (format.empty()) {
        out.append(buffer, static_cast<size_t>(WriteInteger(buffer, bits, width) - buffer));
        return;
    }
    bool negative = IsSigned(width) && static_cast<int64_t>(bits) < 0;
    uint64_t magnitude = negative ? 0 - bits : bits;
    Spec spec = ParseSpec(format);
    char up = Upper(spec.letter);
    if (up == 'D' || (up == 'G' && spec.digits < 1)) {
        if (negative) out += '-';
        auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude).ptr;
        AppendPadded(out, buffer, end, spec.digits);
        return;
    }
    if (up == 'X') {
        int size = BitsOf(width);
        uint64_t masked = size == 64 ? bits : bits & ((uint64_t{1} << size) - 1);
        auto end = std::to_chars(buffer, buffer + sizeof buffer, masked, 16).ptr;
        if (spec.letter == 'X') std::transform(buffer, end, buffer, Upper);
        AppendPadded(out, buffer, end, spec.digits);
        return;
    }
    if (spec.letter == 0) throw FormatError("Custom numeric formats are not supported.");
    Number n;
    n.negative = negative;
    n.precision = width == IntegerWidth::Int64 ? 19 : width == IntegerWidth::UInt64 ? 20 : 10;
    auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude).ptr;
    SetDigits(n, buffer, end, static_cast<int>(end - buffer) - 1);
    // R, and every letter the runtime does not know, are errors for integers.
    AppendNumber(out, n, spec.letter, spec.digits);
}

void AppendSingle(std::string& out, float value, std::string_view format) { AppendFloating(out, value, format, 7, 9); }

void AppendDouble(std::string& out, double value, std::string_view format) {
    AppendFloating(out, value, format, 15, 17);
}

} // namespace engine::detail
