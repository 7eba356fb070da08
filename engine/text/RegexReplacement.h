#pragma once
// A parsed replacement pattern ($1, ${name}, $$, $&, $`, $', $+, $_), read as
// the runtime reads it: a "$" that names no group is literal text.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/Match.h"
#include "engine/text/RegexCode.h"

namespace engine {

class RegexReplacement {
public:
    /// Parses replacement against the groups of code.
    RegexReplacement(std::string_view replacement, const RegexCode& code);
    /// Appends the replacement for match, found in input, to out.
    void AppendTo(std::string& out, const Match& match, std::string_view input) const;

private:
    // A part is literal text, a group number (>= 0) or one of the special portions.
    enum Special : int32_t { Literal = -1, LeftPortion = -2, RightPortion = -3, LastGroup = -4, WholeString = -5 };
    struct Part {
        int32_t group;
        std::string text;
    };

    static int32_t SpecialFor(char c);
    void AddLiteral(char c);
    void AddGroup(int32_t group) { parts_.push_back({group, {}}); }

    std::vector<Part> parts_;
};

} // namespace engine
