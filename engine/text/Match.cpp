/*
 * Builds match results from the spans a compiled pattern reports. Run searches once and fills the
 * groups, and NextMatch repeats the search from the offset Run stored. Each successful result
 * shares ownership of the input and the compiled pattern, so it can continue without the Regex
 * that produced it.
 */
#include "engine/text/Match.h"

#include "engine/text/RegexCode.h"

namespace engine {

std::string_view Capture::ValueSpan() const noexcept {
    if (!text_) return {};
    return std::string_view(*text_).substr(static_cast<size_t>(index_), static_cast<size_t>(length_));
}

std::vector<Capture> Group::Captures() const {
    if (!success_) return {};
    return {Capture(text_, index_, length_)};
}

namespace {
const Group& EmptyGroup() {
    static const Group empty;
    return empty;
}
} // namespace

const Group& GroupCollection::operator[](int32_t number) const {
    if (number < 0 || number >= Count()) return EmptyGroup();
    return groups_[static_cast<size_t>(number)];
}

const Group& GroupCollection::operator[](std::string_view name) const {
    // An unknown name gives -1, which the numeric lookup turns into the empty group.
    return code_ ? (*this)[code_->GroupNumberFromName(name)] : EmptyGroup();
}

// Group 0 is a sliced copy of this object, so Count() is 1 even without a match.
Match::Match() : Group(nullptr, 0, 0, false, "0") { groups_.groups_.push_back(*this); }

const Match& Match::Empty() {
    static const Match empty;
    return empty;
}

Match Match::NextMatch() const {
    if (!Success() || nextStart_ < 0) return Match();
    return Run(groups_.code_, text_, nextStart_);
}

Match Match::Run(std::shared_ptr<const RegexCode> code, std::shared_ptr<const std::string> text, int32_t startat) {
    std::vector<GroupSpan> spans;
    if (!code->Find(*text, startat, spans)) return Match();

    Match match;
    match.text_ = text;
    match.index_ = spans[0].Index;
    match.length_ = spans[0].Length;
    match.success_ = true;
    // An empty match would be found again at the same offset, so the search moves on one UTF-8
    // character: in "abc", an empty match at 2 continues at 3, and one at 3 gives -1.
    match.nextStart_ = RegexCode::NextStart(*text, match.index_ + match.length_, match.length_);
    auto& groups = match.groups_.groups_;
    groups.clear();
    groups.reserve(spans.size());
    for (size_t g = 0; g < spans.size(); ++g) {
        bool took = spans[g].Index >= 0;
        groups.push_back(Group(text, took ? spans[g].Index : 0, spans[g].Length, took,
                               code->GroupNameFromNumber(static_cast<int32_t>(g))));
    }
    // Moved last because the loop above still reads group names from it.
    match.groups_.code_ = std::move(code);
    return match;
}

} // namespace engine
