#pragma once
// Every successive match of a regular expression in one input.

#include <cstdint>
#include <vector>

#include "engine/lang/Exceptions.h"
#include "engine/text/Match.h"

namespace engine {

class MatchCollection {
public:
    MatchCollection() = default;

    /// How many matches were found.
    int32_t Count() const noexcept { return static_cast<int32_t>(matches_.size()); }
    /// The match at that position; ArgumentOutOfRangeError outside the collection.
    const Match& operator[](int32_t index) const {
        if (index < 0 || index >= Count()) throw ArgumentOutOfRangeError("i");
        return matches_[static_cast<size_t>(index)];
    }
    /// The matches in input order.
    std::vector<Match>::const_iterator begin() const noexcept { return matches_.begin(); }
    /// End of the matches in input order.
    std::vector<Match>::const_iterator end() const noexcept { return matches_.end(); }

private:
    friend class Regex;
    explicit MatchCollection(std::vector<Match> matches) : matches_(std::move(matches)) {}

    std::vector<Match> matches_;
};

} // namespace engine
