/*
 * Turns text into 32-bit and 64-bit integers, floats and doubles in two stages. Scan reduces the
 * text to a sign, its significant digits and a scale; ToMagnitude or std::from_chars then builds
 * the value, and range checks decide whether it fits. The inner functions report bad text and bad
 * range as a Status, which the Parse functions turn into exceptions and the TryParse functions
 * into false. A style that breaks the rules throws ArgumentError on both routes.
 */
#include "engine/lang/NumberParse.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/lang/AsciiChars.h"
#include "engine/lang/Exceptions.h"

namespace engine {

namespace {

enum class Status { Ok, Format, Overflow };

// A scanned number: significant digits without leading or trailing zeros, and the
// position of the decimal point counted from the first of them.
struct ScannedNumber {
    // Empty means zero. Hex digits keep the letter case of the text, since from_chars reads both.
    std::string digits;
    // The value is 0.digits times ten to this power: "12.34" gives "1234" and 2, "0.005" gives "5"
    // and -2. Hex text can have neither point nor exponent, so there it is the digit count without
    // leading zeros.
    int64_t scale = 0;
    bool negative = false;
};

constexpr std::string_view CurrencySymbol = "\xC2\xA4";
constexpr std::string_view FormatMessage = "Input string was not in a correct format.";

bool IsWhite(char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); }
bool IsHexLetter(char ch) { return (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F'); }

// The runtime's number scanner: a leading part (white, sign, parenthesis, currency), digits
// with thousands separators and a decimal point, an exponent, then the trailing part.
bool Scan(std::string_view text, NumberStyles style, ScannedNumber& number) {
    // An opening parenthesis sets Sign too, so "(-5)" and "(5)-" are refused. Parens stays set
    // only while the parenthesis is open.
    enum : unsigned { Sign = 1, Parens = 2, Digits = 4, NonZero = 8, Decimal = 16, Currency = 32 };
    const auto allows = [style](NumberStyles flag) { return HasFlag(style, flag); };
    const bool hex = allows(NumberStyles::AllowHexSpecifier);
    // One flag serves both ends of the text, so the symbol is accepted before or after the digits
    // but not twice.
    bool currencyPending = allows(NumberStyles::AllowCurrencySymbol);
    // Past the end this gives NUL, which no branch accepts, so the loops stop there without a
    // length test of their own.
    const auto at = [&text](std::size_t i) { return i < text.size() ? text[i] : '\0'; };
    const auto currencyAt = [&](std::size_t i) { return currencyPending && text.substr(i).starts_with(CurrencySymbol); };

    unsigned state = 0;
    std::size_t p = 0;
    for (;; ++p) {
        const char ch = at(p);
        // White space after a sign is refused unless a currency symbol came between them.
        if (IsWhite(ch) && allows(NumberStyles::AllowLeadingWhite) && ((state & Sign) == 0 || (state & Currency) != 0))
            continue;
        if (allows(NumberStyles::AllowLeadingSign) && (state & Sign) == 0 && (ch == '+' || ch == '-')) {
            state |= Sign;
            number.negative = ch == '-';
        } else if (ch == '(' && allows(NumberStyles::AllowParentheses) && (state & Sign) == 0) {
            state |= Sign | Parens;
            number.negative = true;
        } else if (currencyAt(p)) {
            state |= Currency;
            currencyPending = false;
            // The symbol is two bytes long; the loop's own ++p steps over the last one.
            p += CurrencySymbol.size() - 1;
        } else {
            break;
        }
    }

    // Length of digits up to the last non-zero one. Cutting there drops trailing zeros while scale
    // still counts them: "1200" becomes "12" with scale 4.
    std::size_t significant = 0;
    // A comma is skipped without checking group sizes, so "1,2,34" reads as 1234, but it needs a
    // digit before it and may not follow the point.
    for (;; ++p) {
        const char ch = at(p);
        if (IsAsciiDigit(ch) || (hex && IsHexLetter(ch))) {
            state |= Digits;
            if (ch != '0' || (state & NonZero) != 0) {
                number.digits.push_back(ch);
                if (ch != '0') significant = number.digits.size();
                if ((state & Decimal) == 0) ++number.scale;
                state |= NonZero;
            } else if ((state & Decimal) != 0) {
                --number.scale;
            }
        } else if (ch == '.' && allows(NumberStyles::AllowDecimalPoint) && (state & Decimal) == 0) {
            state |= Decimal;
        } else if (ch == ',' && allows(NumberStyles::AllowThousands) && (state & Digits) != 0 && (state & Decimal) == 0) {
        } else {
            break;
        }
    }
    number.digits.resize(significant);
    // Words such as "NaN" fail here, which is what sends ParseFloating on to its own test for
    // them.
    if ((state & Digits) == 0) return false;

    if ((at(p) == 'e' || at(p) == 'E') && allows(NumberStyles::AllowExponent)) {
        // Looks ahead with q so that an 'e' without digits, as in "1e+", leaves p where it was;
        // the check at the end then refuses the text.
        std::size_t q = p + 1;
        const bool negativeExponent = at(q) == '-';
        if (at(q) == '+' || at(q) == '-') ++q;
        if (IsAsciiDigit(at(q))) {
            int64_t exponent = 0;
            for (; IsAsciiDigit(at(q)); ++q) {
                // Past a thousand the value is out of every range anyway; stop growing it.
                if (exponent <= 1000) exponent = exponent * 10 + (at(q) - '0');
                if (exponent > 1000) exponent = 9999;
            }
            // "1.5e3" has scale 1 from its digits and ends with 4: 0.15 times 10^4 is 1500.
            number.scale += negativeExponent ? -exponent : exponent;
            p = q;
        }
    }

    for (;; ++p) {
        const char ch = at(p);
        if (IsWhite(ch) && allows(NumberStyles::AllowTrailingWhite)) continue;
        if (allows(NumberStyles::AllowTrailingSign) && (state & Sign) == 0 && (ch == '+' || ch == '-')) {
            state |= Sign;
            number.negative = ch == '-';
        } else if (ch == ')' && (state & Parens) != 0) {
            // With the bit cleared, a second ')' ends the loop and fails the final check.
            state &= ~Parens;
        } else if (currencyAt(p)) {
            currencyPending = false;
            p += CurrencySymbol.size() - 1;
        } else {
            break;
        }
    }
    if ((state & Parens) != 0) return false;
    if ((state & NonZero) == 0) {
        // A scale left over from "0.00" (-2) or "0e99" (99) would make ToMagnitude report overflow
        // for a plain zero.
        number.scale = 0;
        // "-0" becomes positive zero, while "-0.0" keeps its sign and parses to a negative zero
        // double.
        if ((state & Decimal) == 0) number.negative = false;
    }
    // Only NUL characters may follow the number.
    for (; p < text.size(); ++p)
        if (text[p] != '\0') return false;
    return true;
}

void CheckStyle(NumberStyles style, bool floating) {
    // The mask covers the ten single flags, 1 to 512.
    if ((style & ~NumberStyles(0x3FF)) != NumberStyles::None)
        throw ArgumentError("An undefined NumberStyles value is being used.", "style");
    if (!HasFlag(style, NumberStyles::AllowHexSpecifier)) return;
    if (floating) throw ArgumentError("The number style AllowHexSpecifier is not supported on floating point data types.", "style");
    if ((style & ~NumberStyles::HexNumber) != NumberStyles::None)
        throw ArgumentError("With the AllowHexSpecifier bit set in the enum bit field, the only other valid bits that can "
                            "be combined into the enum value must be a subset of those in HexNumber.",
                            "style");
}

// The magnitude as an integer of at most maxDigits digits; any fraction overflows.
Status ToMagnitude(const ScannedNumber& number, int base, int64_t maxDigits, uint64_t& magnitude) {
    const auto count = static_cast<int64_t>(number.digits.size());
    // A scale below the digit count leaves non-zero digits after the point: "1.5" has two digits
    // and scale 1, whereas "1.5e1" has scale 2 and passes as 15. The upper bound also limits the
    // zeros appended below, however large the exponent.
    if (number.scale > maxDigits || number.scale < count) return Status::Overflow;
    magnitude = 0;
    // from_chars reports an error for an empty range, so zero has to return early.
    if (count == 0) return Status::Ok;
    std::string whole = number.digits;
    whole.append(static_cast<std::size_t>(number.scale - count), '0');
    const auto [end, error] = std::from_chars(whole.data(), whole.data() + whole.size(), magnitude, base);
    return error == std::errc() ? Status::Ok : Status::Overflow;
}

template <typename Int>
Status ParseInteger(std::string_view text, NumberStyles style, Int& result) {
    using Unsigned = std::make_unsigned_t<Int>;
    // Comes before result is written, so a style error leaves the caller's variable as it was.
    CheckStyle(style, false);
    result = 0;
    ScannedNumber number;
    if (!Scan(text, style, number)) return Status::Format;
    uint64_t magnitude = 0;
    if (HasFlag(style, NumberStyles::AllowHexSpecifier)) {
        if (ToMagnitude(number, 16, sizeof(Int) * 2, magnitude) != Status::Ok) return Status::Overflow;
        // Hex digits are the bit pattern, so "FFFFFFFF" is -1.
        result = static_cast<Int>(static_cast<Unsigned>(magnitude));
        return Status::Ok;
    }
    // Ten digits for int32_t and 19 for int64_t. Every 19-digit number fits uint64_t, so the exact
    // limit can be tested afterwards.
    const int64_t maxDigits = std::numeric_limits<Int>::digits10 + 1;
    if (ToMagnitude(number, 10, maxDigits, magnitude) != Status::Ok) return Status::Overflow;
    const auto max = static_cast<uint64_t>(std::numeric_limits<Int>::max());
    // The negative side reaches one further: for int32_t, 2147483648 passes only with a minus
    // sign.
    if (magnitude > max + (number.negative ? 1 : 0)) return Status::Overflow;
    // Negating in the unsigned type keeps the minimum value free of overflow.
    result = static_cast<Int>(number.negative ? static_cast<Unsigned>(0 - magnitude) : static_cast<Unsigned>(magnitude));
    return Status::Ok;
}

std::string_view TrimWhite(std::string_view text) {
    while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
    return text;
}

Status ParseFloating(std::string_view text, NumberStyles style, double& result) {
    CheckStyle(style, true);
    result = 0;
    ScannedNumber number;
    if (!Scan(text, style, number)) {
        // These words are matched by exact case, and white space around them is dropped even if
        // the style does not allow it.
        const std::string_view trimmed = TrimWhite(text);
        if (trimmed == "Infinity") result = std::numeric_limits<double>::infinity();
        else if (trimmed == "-Infinity") result = -std::numeric_limits<double>::infinity();
        else if (trimmed == "NaN") result = std::numeric_limits<double>::quiet_NaN();
        else return Status::Format;
        return Status::Ok;
    }
    if (!number.digits.empty()) {
        // "12.34" is rebuilt as "0.1234e2", free of signs, separators and currency, which
        // from_chars would not accept.
        const std::string canonical = "0." + number.digits + "e" + std::to_string(number.scale);
        const auto [end, error] = std::from_chars(canonical.data(), canonical.data() + canonical.size(), result);
        // The sign of scale tells the two cases apart: "1e400" has scale 401 and overflows,
        // "1e-400" has -399 and becomes zero.
        if (error == std::errc::result_out_of_range) {
            // Too small a value is zero, too large a one does not fit.
            if (number.scale > 0) return Status::Overflow;
            result = 0;
        } else if (error != std::errc() || std::isinf(result)) {
            return Status::Overflow;
        }
    }
    // Applied last, so "-1e-400" gives negative zero.
    if (number.negative) result = -result;
    return Status::Ok;
}

Status ParseSingleStatus(std::string_view text, NumberStyles style, float& result) {
    double value = 0;
    result = 0;
    const Status status = ParseFloating(text, style, value);
    if (status != Status::Ok) return status;
    // The runtime narrows the double; halfway above the largest float rounds to infinity.
    constexpr double FloatOverflow = 0x1.ffffffp+127;
    // The isfinite test lets the text "Infinity" through as a float infinity instead of an
    // overflow.
    if (std::isfinite(value) && std::fabs(value) >= FloatOverflow) return Status::Overflow;
    result = static_cast<float>(value);
    return Status::Ok;
}

template <typename T>
T ThrowOnFailure(Status status, T value, const char* overflowMessage) {
    if (status == Status::Format) throw FormatError(std::string(FormatMessage));
    if (status == Status::Overflow) throw OverflowError(overflowMessage);
    return value;
}

} // namespace

// The default style, Any, accepts everything but hex, so "(1,234)" gives -1234.
int32_t ParseInt32(std::string_view text, NumberStyles style) {
    int32_t value = 0;
    const Status status = ParseInteger(text, style, value);
    return ThrowOnFailure(status, value, "Value was either too large or too small for an Int32.");
}

int64_t ParseInt64(std::string_view text, NumberStyles style) {
    int64_t value = 0;
    const Status status = ParseInteger(text, style, value);
    return ThrowOnFailure(status, value, "Value was either too large or too small for an Int64.");
}

float ParseSingle(std::string_view text, NumberStyles style) {
    float value = 0;
    const Status status = ParseSingleStatus(text, style, value);
    return ThrowOnFailure(status, value, "Value was either too large or too small for a Single.");
}

double ParseDouble(std::string_view text, NumberStyles style) {
    double value = 0;
    const Status status = ParseFloating(text, style, value);
    return ThrowOnFailure(status, value, "Value was either too large or too small for a Double.");
}

bool TryParseInt32(std::string_view text, int32_t& result, NumberStyles style) {
    if (ParseInteger(text, style, result) == Status::Ok) return true;
    result = 0;
    return false;
}

bool TryParseInt64(std::string_view text, int64_t& result, NumberStyles style) {
    if (ParseInteger(text, style, result) == Status::Ok) return true;
    result = 0;
    return false;
}

bool TryParseSingle(std::string_view text, float& result, NumberStyles style) {
    if (ParseSingleStatus(text, style, result) == Status::Ok) return true;
    result = 0;
    return false;
}

bool TryParseDouble(std::string_view text, double& result, NumberStyles style) {
    if (ParseFloating(text, style, result) == Status::Ok) return true;
    // Needed because ParseFloating can report overflow with an infinity already stored in result.
    result = 0;
    return false;
}

} // namespace engine
