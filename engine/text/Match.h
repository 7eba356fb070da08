#pragma once
// The result of one regular expression match: the whole match, its groups and
// their captures. Indices and lengths are byte offsets into the UTF-8 input.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class RegexCode;

/// One captured substring of the input.
class Capture {
public:
    Capture() = default;

    /// Byte offset of the captured text in the input.
    int32_t Index() const noexcept { return index_; }
    /// Length of the captured text in bytes.
    int32_t Length() const noexcept { return length_; }
    /// A copy of the captured text.
    std::string Value() const { return std::string(ValueSpan()); }
    /// The captured text itself; valid while any copy of its match lives.
    std::string_view ValueSpan() const noexcept;
    /// The captured text, as Value().
    std::string ToString() const { return Value(); }

protected:
    friend class Group;
    Capture(std::shared_ptr<const std::string> text, int32_t index, int32_t length)
        : text_(std::move(text)), index_(index), length_(length) {}

    std::shared_ptr<const std::string> text_;
    int32_t index_ = 0;
    int32_t length_ = 0;
};

/// A group of a match; a group that took no part is unsuccessful and empty.
class Group : public Capture {
public:
    Group() = default;

    /// Whether the group took part in the match.
    bool Success() const noexcept { return success_; }
    /// The group's name, or its number as text for an unnamed group.
    const std::string& Name() const noexcept { return name_; }
    /// The group's captures: PCRE2 keeps only the last one of a repeated group.
    std::vector<Capture> Captures() const;

protected:
    Group(std::shared_ptr<const std::string> text, int32_t index, int32_t length, bool success, std::string name)
        : Capture(std::move(text), index, length), success_(success), name_(std::move(name)) {}

private:
    friend class Match;
    bool success_ = false;
    std::string name_;
};

/// The groups of a match, by number and by name.
class GroupCollection {
public:
    /// How many groups the pattern has, group 0 included (1 for an unsuccessful match).
    int32_t Count() const noexcept { return static_cast<int32_t>(groups_.size()); }
    /// The group of that number, or an unsuccessful empty group when there is none.
    const Group& operator[](int32_t number) const;
    /// The group of that name, or an unsuccessful empty group when there is none.
    const Group& operator[](std::string_view name) const;
    /// The groups in number order.
    std::vector<Group>::const_iterator begin() const noexcept { return groups_.begin(); }
    /// End of the groups in number order.
    std::vector<Group>::const_iterator end() const noexcept { return groups_.end(); }

private:
    friend class Match;
    std::vector<Group> groups_;
    std::shared_ptr<const RegexCode> code_;
};

/// One match of a regular expression in an input.
class Match : public Group {
public:
    /// An unsuccessful match, as Empty().
    Match();
    /// The unsuccessful match.
    static const Match& Empty();

    /// The match's groups; group 0 is the whole match.
    const GroupCollection& Groups() const noexcept { return groups_; }
    /// The next match in the same input, scanning on from where this one ended.
    Match NextMatch() const;

private:
    friend class Regex;
    // Runs the pattern on text from byte offset startat.
    static Match Run(std::shared_ptr<const RegexCode> code, std::shared_ptr<const std::string> text, int32_t startat);

    GroupCollection groups_;
    int32_t nextStart_ = -1;
};

} // namespace engine
