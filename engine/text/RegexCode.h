#pragma once
// A compiled pattern, shared by every Regex and Match built from it and by the
// pattern cache. Internal to engine/text: callers use Regex.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/RegexOptions.h"

struct pcre2_real_code_8;
struct pcre2_real_match_context_8;
struct pcre2_real_match_data_8;

namespace engine {

/// Where one group matched, as byte offsets; Index is -1 when the group took no part.
struct GroupSpan {
    int32_t Index = -1;
    int32_t Length = 0;
};

class RegexCode {
public:
    /// Compiles a pattern; a bad pattern throws ArgumentError with PCRE2's reason and offset.
    static std::shared_ptr<const RegexCode> Compile(std::string pattern, RegexOptions options);
    ~RegexCode();
    RegexCode(const RegexCode&) = delete;
    RegexCode& operator=(const RegexCode&) = delete;

    /// The pattern as given.
    const std::string& Pattern() const noexcept { return pattern_; }
    /// The options as given.
    RegexOptions Options() const noexcept { return options_; }
    /// How many groups there are in the runtime's numbering, group 0 included.
    int32_t GroupCount() const noexcept { return static_cast<int32_t>(groups_.size()); }
    /// The name of a group (its number as text when unnamed); empty for no such group.
    std::string GroupNameFromNumber(int32_t number) const;
    /// The number of a group by name (or by its number as text); -1 when there is none.
    int32_t GroupNumberFromName(std::string_view name) const;

    /// Finds the first match at or after byte offset startat; on success spans holds one entry per group.
    /// A call that runs past the match, depth or heap limits throws RegexMatchTimeoutError.
    bool Find(std::string_view text, int32_t startat, std::vector<GroupSpan>& spans) const;

    /// Backtracking steps one call may take: a fixed allowance plus a few per byte of subject,
    /// so any linear scan fits and backtracking that grows faster than the subject does not.
    static constexpr uint64_t kCallSteps = 10'000'000;
    static constexpr uint64_t kStepsPerByte = 64;
    /// Nested backtracking depth and backtracking memory one call may use.
    static constexpr uint32_t kDepthLimit = 1'000'000;
    static constexpr uint32_t kHeapLimitKiB = 64 * 1024;
    /// Where the scan after a match resumes: its end, or one character on after an empty match; -1 at the end.
    static int32_t NextStart(std::string_view text, int32_t end, int32_t length) noexcept;

private:
    struct CodeDeleter {
        void operator()(pcre2_real_code_8* code) const noexcept;
    };
    struct ContextDeleter {
        void operator()(pcre2_real_match_context_8* context) const noexcept;
    };
    using MatchData = pcre2_real_match_data_8;

    int MatchOnce(const pcre2_real_code_8* code, std::string_view text, size_t startat, uint64_t limit,
                  MatchData* data) const;
    int MatchPositionByPosition(std::string_view text, size_t startat, MatchData* data) const;
    [[noreturn]] void ThrowTimeout(std::string_view text, int rc) const;
    // One group of the runtime's numbering; a name used twice covers several PCRE2 groups.
    struct Group {
        std::string name;
        std::vector<uint32_t> pcreNumbers;
    };

    RegexCode(std::string pattern, RegexOptions options, pcre2_real_code_8* code);
    void MapGroups();

    std::string pattern_;
    RegexOptions options_;
    std::unique_ptr<pcre2_real_code_8, CodeDeleter> code_;
    // The limits of every call; PCRE2 reads a context without changing it, so threads share it.
    std::unique_ptr<pcre2_real_match_context_8, ContextDeleter> context_;
    // The pattern anchored at its start, compiled the first time a call tries positions one by one.
    mutable std::once_flag anchoredOnce_;
    mutable std::unique_ptr<pcre2_real_code_8, CodeDeleter> anchored_;
    std::vector<Group> groups_;
    bool hasNamedGroups_ = false;
};

} // namespace engine
