#include "engine/math/MathText.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/runtime/Exceptions.h"

namespace engine::detail {

namespace {

constexpr int kFloatPrecision = 7;

// A finite float as decimal digits d1 d2 ... with the point after `point` digits.
struct Decimal {
    bool negative = false;
    std::string digits;
    int point = 0;
};

Decimal ToDecimal(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*e", kFloatPrecision - 1, static_cast<double>(value));
    Decimal d;
    const char* p = buffer;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    for (; *p != 'e'; ++p)
        if (std::isdigit(static_cast<unsigned char>(*p))) d.digits += *p;
    d.point = std::atoi(p + 1) + 1;
    return d;
}

// Keeps `keep` leading digits, rounding half away from zero as the runtime's formatter does.
void RoundTo(Decimal& d, int keep) {
    if (keep >= static_cast<int>(d.digits.size())) return;
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (!up) return;
    int i = keep - 1;
    for (; i >= 0 && d.digits[static_cast<size_t>(i)] == '9'; --i) d.digits[static_cast<size_t>(i)] = '0';
    if (i >= 0) {
        ++d.digits[static_cast<size_t>(i)];
    } else {
        d.digits.insert(d.digits.begin(), '1');
        ++d.point;
    }
}

bool IsZero(const Decimal& d) { return d.digits.find_first_not_of('0') == std::string::npos; }

std::string SignFor(const Decimal& d) { return d.negative && !IsZero(d) ? "-" : ""; }

const char* NonFinite(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return nullptr;
}

char DigitAt(const Decimal& d, int index) {
    return index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[static_cast<size_t>(index)] : '0';
}

std::string GeneralText(float value, int precision) {
    if (const char* text = NonFinite(value)) return text;
    Decimal d = ToDecimal(value);
    const int digits = precision <= 0 || precision > kFloatPrecision ? kFloatPrecision : precision;
    RoundTo(d, digits);
    const size_t last = d.digits.find_last_not_of('0');
    if (last == std::string::npos) return "0";
    d.digits.resize(last + 1);
    const int exponent = d.point - 1;
    std::string text = SignFor(d);
    // Scientific once the exponent reaches the precision asked for, as the runtime decides.
    if (exponent >= (precision > 0 ? precision : kFloatPrecision) || exponent < -5) {
        text += d.digits[0];
        if (d.digits.size() > 1) text += "." + d.digits.substr(1);
        char tail[16];
        std::snprintf(tail, sizeof tail, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return text + tail;
    }
    if (d.point <= 0) return text + "0." + std::string(static_cast<size_t>(-d.point), '0') + d.digits;
    for (int i = 0; i < d.point; ++i) text += DigitAt(d, i);
    if (static_cast<int>(d.digits.size()) > d.point) text += "." + d.digits.substr(static_cast<size_t>(d.point));
    return text;
}

// Splits "F2" into its letter and digit count (-1 when absent); throws on anything else.
char ParseStandard(std::string_view format, int& digits) {
    digits = -1;
    if (format.empty()) return 'G';
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(format[0])));
    if (format.size() > 3) throw FormatError("Format specifier was invalid.");
    if (format.size() > 1) {
        digits = 0;
        for (char c : format.substr(1)) {
            if (!std::isdigit(static_cast<unsigned char>(c))) throw FormatError("Format specifier was invalid.");
            digits = digits * 10 + (c - '0');
        }
    }
    return letter;
}

} // namespace

std::string FixedText(float value, int decimals) {
    if (const char* text = NonFinite(value)) return text;
    Decimal d = ToDecimal(value);
    RoundTo(d, d.point + decimals);
    std::string text = SignFor(d);
    if (d.point <= 0) {
        text += '0';
    } else {
        for (int i = 0; i < d.point; ++i) text += DigitAt(d, i);
    }
    if (decimals > 0) {
        text += '.';
        for (int i = 0; i < decimals; ++i) text += DigitAt(d, d.point + i);
    }
    return text;
}

std::string FloatText(float value, std::string_view format) {
    int digits = -1;
    switch (ParseStandard(format, digits)) {
    case 'F': return FixedText(value, digits < 0 ? 2 : digits);
    case 'G': return GeneralText(value, digits);
    default: throw FormatError("Format specifier was invalid.");
    }
}

std::string IntText(int32_t value, std::string_view format) {
    int digits = -1;
    switch (ParseStandard(format, digits)) {
    case 'G': return std::to_string(value);
    case 'D': {
        std::string magnitude = std::to_string(std::abs(static_cast<int64_t>(value)));
        if (digits > static_cast<int>(magnitude.size()))
            magnitude.insert(0, static_cast<size_t>(digits) - magnitude.size(), '0');
        return (value < 0 ? "-" : "") + magnitude;
    }
    case 'F': {
        const int decimals = digits < 0 ? 2 : digits;
        return std::to_string(value) + (decimals > 0 ? "." + std::string(static_cast<size_t>(decimals), '0') : "");
    }
    default: throw FormatError("Format specifier was invalid.");
    }
}

} // namespace engine::detail
