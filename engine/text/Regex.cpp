/*
 * Finds, replaces and splits by walking successive matches of one compiled pattern. The
 * constructor takes the pattern from the shared cache, and the instance methods search with it.
 * Match copies the input once, and the loops in Matches, Replace and Split then follow NextMatch
 * until it is unsuccessful. The static forms build a temporary Regex and so reach the same cache.
 */
#include "engine/text/Regex.h"

#include "engine/lang/Exceptions.h"
#include "engine/text/RegexCache.h"
#include "engine/text/RegexCode.h"
#include "engine/text/RegexEscaping.h"
#include "engine/text/RegexReplacement.h"

namespace engine {
namespace {

// Runs the runtime's left-to-right replace loop; append writes one match's replacement.
template <typename Append>
std::string ReplaceMatches(engine::Match match, std::string_view input, Append append) {
    if (!match.Success()) return std::string(input);
    std::string out;
    out.reserve(input.size());
    // End of the input already handled. For "a1b2" with \d replaced by "#", the loop appends "a",
    // "#", "b", "#", and the tail after offset 4 is empty.
    size_t done = 0;
    for (; match.Success(); match = match.NextMatch()) {
        out.append(input, done, static_cast<size_t>(match.Index()) - done);
        done = static_cast<size_t>(match.Index() + match.Length());
        append(out, match);
    }
    out.append(input, done);
    return out;
}

} // namespace

Regex::Regex(std::string pattern, RegexOptions options) : code_(RegexCache::GetOrAdd(std::move(pattern), options)) {}

void Regex::CheckStart(std::string_view input, int32_t startat) const {
    // An offset equal to the length is accepted, since a pattern can still match empty text at the
    // end. The negative test comes first so that the cast sees only valid values.
    if (startat < 0 || static_cast<size_t>(startat) > input.size())
        throw ArgumentOutOfRangeError("startat", "Start index cannot be less than 0 or greater than input length.");
}

bool Regex::IsMatch(std::string_view input) const { return IsMatch(input, 0); }

bool Regex::IsMatch(std::string_view input, int32_t startat) const {
    CheckStart(input, startat);
    std::vector<GroupSpan> spans;
    // Searches the caller's view directly, without the copy that Match makes; the spans are
    // discarded.
    return code_->Find(input, startat, spans);
}

engine::Match Regex::Match(std::string_view input) const { return Match(input, 0); }

engine::Match Regex::Match(std::string_view input, int32_t startat) const {
    CheckStart(input, startat);
    // The match shares this copy, so its captures stay valid after the caller's input is gone.
    return engine::Match::Run(code_, std::make_shared<const std::string>(input), startat);
}

MatchCollection Regex::Matches(std::string_view input, int32_t startat) const {
    std::vector<engine::Match> matches;
    for (auto match = Match(input, startat); match.Success(); match = match.NextMatch()) matches.push_back(match);
    return MatchCollection(std::move(matches));
}

std::string Regex::Replace(std::string_view input, std::string_view replacement) const {
    // Parsed once against this pattern's groups, before the search, and reused for each match.
    RegexReplacement parsed(replacement, *code_);
    return ReplaceMatches(Match(input), input,
                          [&](std::string& out, const engine::Match& match) { parsed.AppendTo(out, match, input); });
}

std::string Regex::Replace(std::string_view input, const MatchEvaluator& evaluator) const {
    // Checked before the search, so an empty evaluator throws even when nothing would match. What
    // the evaluator returns is inserted as it is, without expanding $ sequences.
    if (!evaluator) throw ArgumentNullError("evaluator");
    return ReplaceMatches(Match(input), input,
                          [&](std::string& out, const engine::Match& match) { out += evaluator(match); });
}

// Without a match the result is the whole input as one part. A match at either edge leaves an
// empty part there: "1a" split by \d gives "" and "a". Empty matches split too, so an empty
// pattern turns "ab" into "", "a", "b", "".
std::vector<std::string> Regex::Split(std::string_view input) const {
    std::vector<std::string> parts;
    size_t done = 0;
    for (auto match = Match(input); match.Success(); match = match.NextMatch()) {
        parts.emplace_back(input.substr(done, static_cast<size_t>(match.Index()) - done));
        done = static_cast<size_t>(match.Index() + match.Length());
        const GroupCollection& groups = match.Groups();
        // Starts at 1 because group 0 is the separator itself. "a1b" split by (\d) gives "a", "1",
        // "b". A group that took no part adds nothing, while one that captured empty text adds an
        // empty string.
        for (int32_t g = 1; g < groups.Count(); ++g)
            if (groups[g].Success()) parts.push_back(groups[g].Value());
    }
    parts.emplace_back(input.substr(done));
    return parts;
}

const std::string& Regex::ToString() const noexcept { return code_->Pattern(); }

RegexOptions Regex::Options() const noexcept { return code_->Options(); }

std::vector<std::string> Regex::GetGroupNames() const {
    std::vector<std::string> names;
    for (int32_t g = 0; g < code_->GroupCount(); ++g) names.push_back(code_->GroupNameFromNumber(g));
    return names;
}

// Group numbers have no gaps, so they are simply the positions below GroupCount().
std::vector<int32_t> Regex::GetGroupNumbers() const {
    std::vector<int32_t> numbers;
    for (int32_t g = 0; g < code_->GroupCount(); ++g) numbers.push_back(g);
    return numbers;
}

std::string Regex::GroupNameFromNumber(int32_t number) const { return code_->GroupNameFromNumber(number); }

int32_t Regex::GroupNumberFromName(std::string_view name) const { return code_->GroupNumberFromName(name); }

bool Regex::IsMatch(std::string_view input, std::string_view pattern, RegexOptions options) {
    return Regex(std::string(pattern), options).IsMatch(input);
}

engine::Match Regex::Match(std::string_view input, std::string_view pattern, RegexOptions options) {
    // The returned match outlives the temporary Regex because it holds its own references to the
    // compiled pattern and the text.
    return Regex(std::string(pattern), options).Match(input);
}

MatchCollection Regex::Matches(std::string_view input, std::string_view pattern, RegexOptions options) {
    return Regex(std::string(pattern), options).Matches(input);
}

std::string Regex::Replace(std::string_view input, std::string_view pattern, std::string_view replacement,
                           RegexOptions options) {
    return Regex(std::string(pattern), options).Replace(input, replacement);
}

std::string Regex::Replace(std::string_view input, std::string_view pattern, const MatchEvaluator& evaluator,
                           RegexOptions options) {
    // The pattern is compiled first, so a bad pattern is reported before an empty evaluator.
    return Regex(std::string(pattern), options).Replace(input, evaluator);
}

std::vector<std::string> Regex::Split(std::string_view input, std::string_view pattern, RegexOptions options) {
    return Regex(std::string(pattern), options).Split(input);
}

std::string Regex::Escape(std::string_view text) { return RegexEscaping::Escape(text); }

std::string Regex::Unescape(std::string_view text) { return RegexEscaping::Unescape(text); }

int32_t Regex::CacheSize() { return RegexCache::MaxSize(); }

// Affects the whole process. Existing Regex objects keep their compiled pattern even when its
// cache entry is dropped.
void Regex::set_CacheSize(int32_t value) { RegexCache::SetMaxSize(value); }

} // namespace engine
