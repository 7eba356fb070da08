// Regex construction and matching with a fuzzed pattern and subject of bounded sizes: a
// pattern compiles or is refused with ArgumentError; a call ends within the regex limits
// (or throws their timeout error); the match surface agrees with itself; escaped text
// matches itself.

#include <string>

#include "engine/io/Utf8.h"
#include "engine/lang/Exceptions.h"
#include "engine/text/Regex.h"
#include "engine/text/RegexMatchTimeoutError.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

using engine::Regex;
using engine::RegexOptions;

constexpr std::size_t kMostPattern = 64;
constexpr std::size_t kMostSubject = 256;

// Options the runtime accepts together; RightToLeft is not supported here.
RegexOptions OptionsFrom(uint8_t bits) {
    if (bits & 0x80) return RegexOptions::ECMAScript | static_cast<RegexOptions>(bits & 0x03);
    return static_cast<RegexOptions>(bits & 0x3F) & ~RegexOptions::Compiled;
}

void CheckMatches(const Regex& regex, std::string_view subject) {
    const engine::Match first = regex.Match(subject);
    fuzz::Check(regex.IsMatch(subject) == first.Success(), "IsMatch and Match disagree");
    int32_t count = 0;
    int32_t end = 0;
    for (engine::Match m = first; m.Success(); m = m.NextMatch(), ++count) {
        fuzz::Check(m.Index() >= end && m.Index() + m.Length() <= static_cast<int32_t>(subject.size()),
                    "a match lies outside the subject or before the previous one");
        end = m.Index() + m.Length();
        const engine::GroupCollection& groups = m.Groups();
        for (int32_t g = 0; g < groups.Count(); ++g)
            if (groups[g].Success())
                fuzz::Check(groups[g].Index() >= 0 && groups[g].Index() + groups[g].Length() <=
                                                            static_cast<int32_t>(subject.size()),
                            "a group lies outside the subject");
    }
    fuzz::Check(regex.Matches(subject).Count() == count, "Matches and NextMatch disagree");
    fuzz::Check(regex.Replace(subject, "$0") == subject, "replacing each match by itself changed the text");
    fuzz::Check(regex.Split(subject).size() >= static_cast<size_t>(count) + 1, "Split gave fewer parts than matches");
}

} // namespace

SKARVEL_FUZZ_TARGET(Regex) {
    fuzz::Input input(data, size);
    const RegexOptions options = OptionsFrom(input.Byte());
    const std::string pattern(input.Text(input.Byte() % (kMostPattern + 1)));
    const std::string_view subject = input.Text(kMostSubject);

    try {
        const Regex regex(pattern, options);
        CheckMatches(regex, subject);
    } catch (const engine::ArgumentError&) {       // a bad pattern or options
    } catch (const engine::NotSupportedError&) {
    } catch (const engine::RegexMatchTimeoutError&) {
    }

    if (engine::Utf8::Sanitize(subject) != subject) return;  // ill-formed bytes never match
    const std::string escaped = Regex::Escape(subject);
    fuzz::Check(Regex::Unescape(escaped) == subject, "Unescape(Escape(text)) is not the text");
    const engine::Match self = Regex(escaped).Match(subject);
    fuzz::Check(self.Success() && self.Index() == 0 && self.Length() == static_cast<int32_t>(subject.size()),
                "escaped text does not match itself");
}
