#pragma once
// Regular expressions with the runtime's syntax and surface, on PCRE2.
// Input and patterns are UTF-8; every index and length is a byte offset.
// Compiled patterns are shared through a bounded process-wide cache.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/Match.h"
#include "engine/text/MatchCollection.h"
#include "engine/text/RegexOptions.h"

namespace engine {

class RegexCode;

/// Computes the text that replaces one match.
using MatchEvaluator = std::function<std::string(const engine::Match&)>;

class Regex {
public:
    /// Compiles (or takes from the cache) pattern; ArgumentError on a bad pattern,
    /// ArgumentOutOfRangeError on bad options, NotSupportedError for RightToLeft.
    explicit Regex(std::string pattern, RegexOptions options = RegexOptions::None);

    /// Whether the pattern matches anywhere in input.
    bool IsMatch(std::string_view input) const;
    /// Whether the pattern matches at or after byte offset startat.
    bool IsMatch(std::string_view input, int32_t startat) const;
    /// The first match in input (unsuccessful when there is none).
    engine::Match Match(std::string_view input) const;
    /// The first match at or after byte offset startat.
    engine::Match Match(std::string_view input, int32_t startat) const;
    /// Every successive match, from byte offset startat.
    MatchCollection Matches(std::string_view input, int32_t startat = 0) const;
    /// Replaces every match by the replacement pattern ($1, ${name}, $$, $&, $0, $`, $', $+, $_).
    std::string Replace(std::string_view input, std::string_view replacement) const;
    /// Replaces every match by what the evaluator returns for it.
    std::string Replace(std::string_view input, const MatchEvaluator& evaluator) const;
    /// Splits input at the matches; text captured by groups is kept in the result.
    std::vector<std::string> Split(std::string_view input) const;

    /// The pattern as given.
    const std::string& ToString() const noexcept;
    /// The options as given.
    RegexOptions Options() const noexcept;
    /// Group names in number order; unnamed groups are named by their number.
    std::vector<std::string> GetGroupNames() const;
    /// Group numbers in order (0 to count - 1).
    std::vector<int32_t> GetGroupNumbers() const;
    /// The name of a group number; empty when there is no such group.
    std::string GroupNameFromNumber(int32_t number) const;
    /// The number of a named group; -1 when there is no such group.
    int32_t GroupNumberFromName(std::string_view name) const;

    /// Escapes \ * + ? | { [ ( ) ^ $ . # and white space so the text matches itself.
    static std::string Escape(std::string_view text);
    /// Turns the escapes of a pattern back into characters; ArgumentError on a bad escape.
    static std::string Unescape(std::string_view text);

    /// IsMatch with a cached pattern.
    static bool IsMatch(std::string_view input, std::string_view pattern, RegexOptions options = RegexOptions::None);
    /// Match with a cached pattern.
    static engine::Match Match(std::string_view input, std::string_view pattern,
                               RegexOptions options = RegexOptions::None);
    /// Matches with a cached pattern.
    static MatchCollection Matches(std::string_view input, std::string_view pattern,
                                   RegexOptions options = RegexOptions::None);
    /// Replace by a replacement pattern with a cached pattern.
    static std::string Replace(std::string_view input, std::string_view pattern, std::string_view replacement,
                               RegexOptions options = RegexOptions::None);
    /// Replace by an evaluator with a cached pattern.
    static std::string Replace(std::string_view input, std::string_view pattern, const MatchEvaluator& evaluator,
                               RegexOptions options = RegexOptions::None);
    /// Split with a cached pattern.
    static std::vector<std::string> Split(std::string_view input, std::string_view pattern,
                                          RegexOptions options = RegexOptions::None);

    /// How many compiled patterns the process-wide cache keeps (15 by default).
    static int32_t CacheSize();
    /// Sets the cache bound; ArgumentOutOfRangeError when negative.
    static void set_CacheSize(int32_t value);

private:
    void CheckStart(std::string_view input, int32_t startat) const;

    std::shared_ptr<const RegexCode> code_;
};

} // namespace engine
