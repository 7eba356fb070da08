#include "engine/lang/Format.h"

#include <algorithm>

#include "engine/lang/Exceptions.h"
#include "engine/lang/NumberText.h"

namespace engine {

namespace {

constexpr const char* kBadFormat = "Input string was not in a correct format.";
constexpr const char* kBadIndex =
    "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.";
// The runtime stops reading an index or a width at this size.
constexpr int kNumberLimit = 1000000;

[[noreturn]] void BadFormat() { throw FormatError(kBadFormat); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Alignment counts characters, not bytes.
size_t CodePoints(std::string_view text) {
    return static_cast<size_t>(std::count_if(text.begin(), text.end(),
                                             [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

template <class F>
std::string Text(F append) {
    std::string out;
    append(out);
    return out;
}

void AppendFormatted(std::string& out, std::string_view format, std::span<const Box> args) {
    out.reserve(out.size() + format.size());
    std::string unescaped;
    const size_t len = format.size();
    size_t pos = 0;
    char ch = 0;
    while (true) {
        // Literal text up to the next brace goes in one piece.
        while (pos < len) {
            // A plain scan: find_first_of searches the brace set once per character.
            size_t brace = pos;
            while (brace < len && format[brace] != '{' && format[brace] != '}') ++brace;
            out.append(format.data() + pos, brace - pos);
            pos = brace;
            if (pos == len) break;
            ch = format[pos++];
            if (pos < len && format[pos] == ch) {
                out += ch;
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
        if (pos == len || !IsDigit(ch = format[pos])) BadFormat();
        int index = 0;
        do {
            index = index * 10 + (ch - '0');
            if (++pos == len) BadFormat();
            ch = format[pos];
        } while (IsDigit(ch) && index < kNumberLimit);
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
            if (!IsDigit(ch)) BadFormat();
            do {
                width = width * 10 + (ch - '0');
                if (++pos == len) BadFormat();
                ch = format[pos];
            } while (IsDigit(ch) && width < kNumberLimit);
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
                    if (itemFormat[i] == '{' || itemFormat[i] == '}') ++i;
                }
                itemFormat = unescaped;
            }
        }
        if (ch != '}') BadFormat();
        ++pos;

        size_t start = out.size();
        args[static_cast<size_t>(index)].AppendTo(out, itemFormat);
        if (width == 0) continue;
        size_t written = CodePoints(std::string_view(out).substr(start));
        if (written < static_cast<size_t>(width)) {
            size_t pad = static_cast<size_t>(width) - written;
            if (leftAlign) out.append(pad, ' ');
            else out.insert(start, pad, ' ');
        }
    }
}

} // namespace

std::string Format(std::string_view format, std::span<const Box> args) {
    std::string out;
    FormatTo(out, format, args);
    return out;
}

void FormatTo(std::string& out, std::string_view format, std::span<const Box> args) {
    const size_t before = out.size();
    try {
        AppendFormatted(out, format, args);
    } catch (...) {
        out.resize(before);
        throw;
    }
}

std::string ToText(float value, std::string_view numericFormat) {
    return Text([&](std::string& out) { detail::AppendSingle(out, value, numericFormat); });
}

std::string ToText(double value, std::string_view numericFormat) {
    return Text([&](std::string& out) { detail::AppendDouble(out, value, numericFormat); });
}

std::string ToText(int32_t value, std::string_view numericFormat) {
    return Text([&](std::string& out) {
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
