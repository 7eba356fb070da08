#include "engine/text/RegexCode.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <mutex>
#include <new>

#include "engine/lang/Exceptions.h"
#include "engine/text/RegexMatchTimeoutError.h"

namespace engine {
namespace {

struct MatchDataDeleter {
    void operator()(pcre2_match_data* data) const noexcept { pcre2_match_data_free(data); }
};
struct MatchContextDeleter {
    void operator()(pcre2_match_context* context) const noexcept { pcre2_match_context_free(context); }
};
struct CompileContextDeleter {
    void operator()(pcre2_compile_context* context) const noexcept { pcre2_compile_context_free(context); }
};

std::string ErrorText(int errorCode) {
    PCRE2_UCHAR buffer[256];
    int length = pcre2_get_error_message(errorCode, buffer, sizeof buffer);
    if (length < 0) return "PCRE2 error " + std::to_string(errorCode) + ".";
    return std::string(reinterpret_cast<const char*>(buffer), static_cast<size_t>(length));
}

void CheckOptions(RegexOptions options) {
    constexpr int32_t known = 0x3FF;
    constexpr RegexOptions ecmaCompatible = RegexOptions::ECMAScript | RegexOptions::IgnoreCase |
                                            RegexOptions::Multiline | RegexOptions::Compiled |
                                            RegexOptions::CultureInvariant;
    bool unknownBits = (static_cast<int32_t>(options) & ~known) != 0;
    bool badEcma = HasFlag(options, RegexOptions::ECMAScript) &&
                   (options & ~ecmaCompatible) != RegexOptions::None;
    if (unknownBits || badEcma) throw ArgumentOutOfRangeError("options");
    if (HasFlag(options, RegexOptions::RightToLeft))
        throw NotSupportedError("RegexOptions.RightToLeft is not supported.");
}

uint32_t CompileFlags(RegexOptions options) {
    // Invalid UTF-8 in a subject must never match nor fail the call; ALT_BSUX gives \uhhhh and \xhh.
    uint32_t flags = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | PCRE2_DUPNAMES | PCRE2_ALT_BSUX;
    // ECMAScript classes (\w, \d, \s) are ASCII only.
    if (!HasFlag(options, RegexOptions::ECMAScript)) flags |= PCRE2_UCP;
    if (HasFlag(options, RegexOptions::IgnoreCase)) flags |= PCRE2_CASELESS;
    if (HasFlag(options, RegexOptions::Multiline)) flags |= PCRE2_MULTILINE;
    if (HasFlag(options, RegexOptions::ExplicitCapture)) flags |= PCRE2_NO_AUTO_CAPTURE;
    if (HasFlag(options, RegexOptions::Singleline)) flags |= PCRE2_DOTALL;
    if (HasFlag(options, RegexOptions::IgnorePatternWhitespace)) flags |= PCRE2_EXTENDED;
    return flags;
}

// Compiles and, where PCRE2 has JIT support, compiles to machine code (the interpreter gives
// the same results where it has not); a bad pattern throws ArgumentError.
pcre2_code* CompileCode(const std::string& pattern, uint32_t flags) {
    std::unique_ptr<pcre2_compile_context, CompileContextDeleter> context(pcre2_compile_context_create(nullptr));
    if (!context) throw std::bad_alloc();
    // Only \n ends a line, as in the runtime, whatever PCRE2 was built with.
    pcre2_set_newline(context.get(), PCRE2_NEWLINE_LF);

    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), flags,
                                     &errorCode, &errorOffset, context.get());
    if (!code)
        throw ArgumentError("Invalid pattern '" + pattern + "' at offset " + std::to_string(errorOffset) + ". " +
                            ErrorText(errorCode));
    pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
    return code;
}

} // namespace

void RegexCode::CodeDeleter::operator()(pcre2_code* code) const noexcept { pcre2_code_free(code); }

std::shared_ptr<const RegexCode> RegexCode::Compile(std::string pattern, RegexOptions options) {
    CheckOptions(options);
    pcre2_code* code = CompileCode(pattern, CompileFlags(options));
    std::shared_ptr<RegexCode> result(new RegexCode(std::move(pattern), options, code));
    if (!result->context_) throw std::bad_alloc();
    pcre2_set_depth_limit(result->context_.get(), kDepthLimit);
    pcre2_set_heap_limit(result->context_.get(), kHeapLimitKiB);
    result->MapGroups();
    return result;
}

RegexCode::RegexCode(std::string pattern, RegexOptions options, pcre2_code* code)
    : pattern_(std::move(pattern)), options_(options), code_(code), context_(pcre2_match_context_create(nullptr)) {}

void RegexCode::ContextDeleter::operator()(pcre2_match_context* context) const noexcept {
    pcre2_match_context_free(context);
}

RegexCode::~RegexCode() = default;

// PCRE2 numbers groups in order of appearance; the runtime numbers the unnamed ones
// first and the named ones after them, each in order of appearance.
void RegexCode::MapGroups() {
    uint32_t captureCount = 0, nameCount = 0, entrySize = 0;
    PCRE2_SPTR table = nullptr;
    pcre2_pattern_info(code_.get(), PCRE2_INFO_CAPTURECOUNT, &captureCount);
    pcre2_pattern_info(code_.get(), PCRE2_INFO_NAMECOUNT, &nameCount);
    pcre2_pattern_info(code_.get(), PCRE2_INFO_NAMEENTRYSIZE, &entrySize);
    pcre2_pattern_info(code_.get(), PCRE2_INFO_NAMETABLE, &table);

    std::vector<std::string> names(captureCount + 1);
    for (uint32_t i = 0; i < nameCount; ++i) {
        PCRE2_SPTR entry = table + static_cast<size_t>(i) * entrySize;
        names[(static_cast<uint32_t>(entry[0]) << 8) | entry[1]] = reinterpret_cast<const char*>(entry + 2);
    }
    hasNamedGroups_ = nameCount > 0;

    groups_.push_back({"0", {0}});
    for (uint32_t n = 1; n <= captureCount; ++n)
        if (names[n].empty()) groups_.push_back({std::to_string(groups_.size()), {n}});
    size_t firstNamed = groups_.size();
    for (uint32_t n = 1; n <= captureCount; ++n) {
        if (names[n].empty()) continue;
        auto same = groups_.begin() + static_cast<std::ptrdiff_t>(firstNamed);
        while (same != groups_.end() && same->name != names[n]) ++same;
        if (same != groups_.end())
            same->pcreNumbers.push_back(n);
        else
            groups_.push_back({names[n], {n}});
    }
}

std::string RegexCode::GroupNameFromNumber(int32_t number) const {
    if (number < 0 || number >= GroupCount()) return {};
    return groups_[static_cast<size_t>(number)].name;
}

int32_t RegexCode::GroupNumberFromName(std::string_view name) const {
    for (size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i].name == name) return static_cast<int32_t>(i);
    // Without named groups a number in any digit form names its group ("01").
    if (hasNamedGroups_ || name.empty()) return -1;
    int64_t number = 0;
    for (char c : name) {
        if (c < '0' || c > '9') return -1;
        number = number * 10 + (c - '0');
        if (number >= GroupCount()) return -1;
    }
    return static_cast<int32_t>(number);
}

bool RegexCode::Find(std::string_view text, int32_t startat, std::vector<GroupSpan>& spans) const {
    if (text.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        throw ArgumentOutOfRangeError("input", "Input longer than 2 GiB.");
    std::unique_ptr<pcre2_match_data, MatchDataDeleter> data(pcre2_match_data_create_from_pattern(code_.get(), nullptr));
    if (!data) throw std::bad_alloc();
    const auto start = static_cast<size_t>(startat);
    // PCRE2 applies its match limit to each start position afresh, so a scan's cost would grow with
    // the subject times the limit. A first scan gives each position an equal share of the call's
    // steps, which bounds it; only when some position needs more are positions tried one by one.
    const uint64_t steps = kCallSteps + kStepsPerByte * (text.size() - start);
    int rc = MatchOnce(code_.get(), text, start, steps / (text.size() - start + 1), data.get());
    if (rc == PCRE2_ERROR_MATCHLIMIT) rc = MatchPositionByPosition(text, start, data.get());
    if (rc == PCRE2_ERROR_NOMATCH) return false;
    if (rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT || rc == PCRE2_ERROR_HEAPLIMIT)
        ThrowTimeout(text, rc);
    if (rc < 0) throw InvalidOperationError("Regular expression match failed: " + ErrorText(rc));

    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
    spans.assign(groups_.size(), GroupSpan{});
    for (size_t g = 0; g < groups_.size(); ++g) {
        // Of several groups sharing a name, the rightmost one that took part wins.
        for (uint32_t n : groups_[g].pcreNumbers) {
            if (n >= static_cast<uint32_t>(rc) || ovector[2 * n] == PCRE2_UNSET) continue;
            PCRE2_SIZE start = ovector[2 * n], end = ovector[2 * n + 1];
            spans[g] = {static_cast<int32_t>(start), end > start ? static_cast<int32_t>(end - start) : 0};
        }
    }
    return true;
}

int RegexCode::MatchOnce(const pcre2_code* code, std::string_view text, size_t startat, uint64_t limit,
                         MatchData* data) const {
    std::unique_ptr<pcre2_match_context, MatchContextDeleter> context(pcre2_match_context_copy(context_.get()));
    if (!context) throw std::bad_alloc();
    pcre2_set_match_limit(context.get(), static_cast<uint32_t>(std::min<uint64_t>(limit, UINT32_MAX)));
    // An empty view may carry a null pointer, which PCRE2 refuses.
    auto subject = reinterpret_cast<PCRE2_SPTR>(text.data() ? text.data() : "");
    int rc = pcre2_match(code, subject, text.size(), startat, 0, data, context.get());
    // The machine stack of JIT code is small; the interpreter keeps its backtracking on the heap.
    if (rc == PCRE2_ERROR_JIT_STACKLIMIT)
        rc = pcre2_match(code, subject, text.size(), startat, PCRE2_NO_JIT, data, context.get());
    return rc;
}

// Each start position in turn, anchored there, with a limit doubled until it suffices; a position
// is charged the limit it needed, and the call ends when the charges pass its steps. Backtracking
// verbs that act across start positions ((*COMMIT), (*SKIP)) have no effect on this path.
int RegexCode::MatchPositionByPosition(std::string_view text, size_t startat, MatchData* data) const {
    constexpr uint64_t kFirstLimit = 16;
    // Anchored at compile time, so JIT code runs it (the interpreter would check the rest of the
    // subject for valid UTF-8 at every position), and without the search for a required
    // character, which would scan the rest of the subject at every position too.
    std::call_once(anchoredOnce_, [&] {
        anchored_.reset(CompileCode(pattern_, CompileFlags(options_) | PCRE2_ANCHORED | PCRE2_NO_START_OPTIMIZE));
    });
    uint64_t left = kCallSteps + kStepsPerByte * (text.size() - startat);
    for (size_t at = startat;;) {
        for (uint64_t limit = kFirstLimit;; limit *= 2) {
            const uint64_t granted = std::min(limit, left);
            const int rc = MatchOnce(anchored_.get(), text, at, granted, data);
            if (rc == PCRE2_ERROR_MATCHLIMIT && granted < left) continue;
            if (rc != PCRE2_ERROR_NOMATCH) return rc;
            left -= granted;
            break;
        }
        if (at >= text.size()) return PCRE2_ERROR_NOMATCH;
        do ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80);
    }
}

void RegexCode::ThrowTimeout(std::string_view text, int rc) const {
    throw RegexMatchTimeoutError("The regular expression '" + pattern_.substr(0, 200) +
                                 "' ran past its limits on an input of " + std::to_string(text.size()) +
                                 " bytes: " + ErrorText(rc));
}

int32_t RegexCode::NextStart(std::string_view text, int32_t end, int32_t length) noexcept {
    if (length > 0) return end;
    if (static_cast<size_t>(end) >= text.size()) return -1;
    size_t next = static_cast<size_t>(end) + 1;
    while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
    return static_cast<int32_t>(next);
}

} // namespace engine
