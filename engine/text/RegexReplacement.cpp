/*
 * Parses a replacement pattern once into a list of parts, then builds the replacement text for
 * each match from that list. The constructor resolves group names and numbers against the
 * RegexCode, so AppendTo has no parsing or name lookup left to do. Each part holds a group number
 * or a negative special code, and its text is used just for literals. Whenever a "$" form turns
 * out to name nothing, the parser rewinds to just after the "$" and goes on.
 */
#include "engine/text/RegexReplacement.h"

#include <algorithm>

namespace engine {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Bytes of non-ASCII characters count as word characters in group names.
bool IsWordChar(char c) {
    auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || IsDigit(c) || u == '_' || u >= 0x80;
}

// Saturates far above any group number, so a long run of digits names nothing.
int64_t Accumulate(int64_t number, char digit) {
    // The cap also keeps the arithmetic in range: 2^40 * 10 + 9 still fits in 64 bits.
    return std::min<int64_t>(number * 10 + (digit - '0'), int64_t{1} << 40);
}

} // namespace

// Literal doubles as the answer for "no special portion", which the constructor tests for.
int32_t RegexReplacement::SpecialFor(char c) {
    switch (c) {
    case '&': return 0;
    case '`': return LeftPortion;
    case '\'': return RightPortion;
    case '+': return LastGroup;
    case '_': return WholeString;
    default: return Literal;
    }
}

void RegexReplacement::AddLiteral(char c) {
    // Neighbouring literal characters share one part, so "a$$b" becomes the single part "a$b".
    if (parts_.empty() || parts_.back().group != Literal) parts_.push_back({Literal, {}});
    parts_.back().text += c;
}

RegexReplacement::RegexReplacement(std::string_view text, const RegexCode& code) {
    auto isGroup = [&](int64_t n) { return n >= 0 && n < code.GroupCount(); };
    const bool ecma = HasFlag(code.Options(), RegexOptions::ECMAScript);
    size_t pos = 0;
    while (pos < text.size()) {
        char c = text[pos++];
        // A "$" at the very end has nothing to name and is literal.
        if (c != '$' || pos == text.size()) {
            AddLiteral(c);
            continue;
        }
        // Rewind point for forms that fail, just after the "$".
        const size_t back = pos;
        bool angled = false;
        // Requires a character after the brace, so that text[pos] below stays in range; a final
        // "${" is plain text.
        if (text[pos] == '{' && text.size() - pos > 1) {
            angled = true;
            ++pos;
        }
        c = text[pos];
        if (IsDigit(c) && !angled && ecma) {
            // ECMAScript takes the longest run of digits that names a group.
            int64_t number = 0, group = -1;
            size_t groupEnd = back;
            while (pos < text.size() && IsDigit(text[pos])) {
                number = Accumulate(number, text[pos++]);
                // Remembers the longest prefix that is a group. With groups 0 and 1, "$12" gives
                // group 1 and then a literal "2"; without ECMAScript the same text stays "$12".
                if (isGroup(number)) group = number, groupEnd = pos;
            }
            if (group >= 0) {
                AddGroup(static_cast<int32_t>(group));
                pos = groupEnd;
                continue;
            }
        } else if (IsDigit(c)) {
            int64_t number = 0;
            while (pos < text.size() && IsDigit(text[pos])) number = Accumulate(number, text[pos++]);
            // The closing brace is consumed even when the test fails, which does no harm because
            // the fallback resets pos to back.
            if ((!angled || (pos < text.size() && text[pos++] == '}')) && isGroup(number)) {
                AddGroup(static_cast<int32_t>(number));
                continue;
            }
        } else if (angled && IsWordChar(c)) {
            size_t nameStart = pos;
            while (pos < text.size() && IsWordChar(text[pos])) ++pos;
            std::string_view name = text.substr(nameStart, pos - nameStart);
            if (pos < text.size() && text[pos++] == '}') {
                int32_t group = code.GroupNumberFromName(name);
                if (group >= 0) {
                    AddGroup(group);
                    continue;
                }
            }
        } else if (!angled && c == '$') {
            AddLiteral('$');
            ++pos;
            continue;
        } else if (!angled) {
            int32_t special = SpecialFor(c);
            if (special != Literal) {
                AddGroup(special);
                ++pos;
                continue;
            }
        }
        // Names nothing: the "$" is literal and what follows is read again as text.
        AddLiteral('$');
        pos = back;
    }
}

void RegexReplacement::AppendTo(std::string& out, const Match& match, std::string_view input) const {
    for (const Part& part : parts_) {
        switch (part.group) {
        case Literal: out += part.text; break;
        // For a match at index 2 of length 3 in "abcdefg", the left portion is "ab" and the right
        // one "fg". The offsets are only meaningful when input is the text that was searched.
        case LeftPortion: out += input.substr(0, static_cast<size_t>(match.Index())); break;
        case RightPortion: out += input.substr(static_cast<size_t>(match.Index() + match.Length())); break;
        // Takes the group with the highest number, whether or not it took part in the match.
        case LastGroup: out += match.Groups()[match.Groups().Count() - 1].ValueSpan(); break;
        case WholeString: out += input; break;
        default: out += match.Groups()[part.group].ValueSpan(); break;
        }
    }
}

} // namespace engine
