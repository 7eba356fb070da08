/*
 * Checks the helpers that do their work at once: joining texts, reserving list capacity, and
 * walking or rewriting a collection. Much of it pins down how absent input fails, since some calls
 * throw straight away, some only when an item is reached, and some do nothing. The exact error
 * type is part of what is checked.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/sequences/EnumerableUtil.h"
#include "core/text/StringUtil.h"
#include "engine/collections/HashSet.h"
#include "engine/lang/Exceptions.h"

namespace skarvel {
namespace {

TEST(EnumerableUtil, JoinAndJoinWithLastOnZeroToThreeItems) {
    struct Case {
        std::vector<std::string> items;
        const char* joined;
        const char* joinedWithLast;
    };
    const Case cases[] = {
        {{}, "", ""},
        {{"A"}, "A", "A"},
        {{"A", "B"}, "A, B", "A and B"},
        {{"A", "B", "C"}, "A, B, C", "A, B and C"},
    };
    for (const Case& c : cases) {
        // Names a failing case by its item count, which is different in each row.
        SCOPED_TRACE(c.items.size());
        EXPECT_EQ(StringUtil::Join(c.items, ", "), c.joined);
        // The last separator replaces the final ordinary one, so with two items it is the only one
        // used.
        EXPECT_EQ(StringUtil::JoinWithLast(c.items, ", ", " and "), c.joinedWithLast);
    }
    // Item texts are their text forms; absent separators add nothing.
    EXPECT_EQ(StringUtil::Join(std::vector<int>{1, 2, 3}, ", "), "1, 2, 3");
    // The pieces are "1.5", "2" and "3.25": a whole float is written without a decimal point.
    EXPECT_EQ(StringUtil::JoinWithLast(engine::AsEnumerable<float>({1.5f, 2.0f, 3.25f}), "", ""), "1.523.25");
}

TEST(EnumerableUtil, JoinRefusesAbsentSequencesAndItems) {
    std::shared_ptr<engine::IEnumerable<std::string>> missing;
    EXPECT_THROW(StringUtil::Join(missing, ","), engine::ArgumentNullError);
    EXPECT_THROW(StringUtil::JoinWithLast(missing, ",", ","), engine::ArgumentNullError);
    std::vector<std::shared_ptr<engine::Box>> withNull{nullptr};
    // An absent item gives a different error from an absent sequence, because it is met during the
    // walk and not in the argument check.
    EXPECT_THROW(StringUtil::Join(withNull, ","), engine::NullReferenceError);
}

TEST(EnumerableUtil, EnsureCapacityRaisesButNeverLowers) {
    auto list = std::make_shared<std::vector<int>>();
    list->reserve(64);
    EXPECT_EQ(EnumerableUtil::EnsureCapacity(list, 50), list);
    EXPECT_EQ(list->capacity(), 64u);
    // A negative capacity is harmless for a list that exists, as it already has more. With no list
    // it would be the size of a new one, so the call further down throws.
    EnumerableUtil::EnsureCapacity(list.get(), -1);
    EXPECT_EQ(list->capacity(), 64u);
    list->assign({7, 8});
    EnumerableUtil::EnsureCapacity(list.get(), 100);
    // A vector may reserve more than it was asked for, hence at least 100 and not exactly 100.
    EXPECT_GE(list->capacity(), 100u);
    EXPECT_EQ(*list, (std::vector<int>{7, 8}));

    auto created = EnumerableUtil::EnsureCapacity(std::shared_ptr<std::vector<int>>(), 10);
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(created->empty());
    EXPECT_GE(created->capacity(), 10u);
    EXPECT_THROW(EnumerableUtil::EnsureCapacity(std::shared_ptr<std::vector<int>>(), -1),
                 engine::ArgumentOutOfRangeError);
    // Through a raw pointer there is no way to hand back a new list, so an absent one is left
    // alone, where the shared form creates it.
    std::vector<int>* absent = nullptr;
    EXPECT_NO_THROW(EnumerableUtil::EnsureCapacity(absent, 10));
}

TEST(EnumerableUtil, WalkingHelpers) {
    engine::HashSet<std::string> set;
    EnumerableUtil::AddRange(set, std::vector<std::string>{"b", "a", "b"});
    EXPECT_EQ(set.Count(), 2);

    std::vector<int> seen;
    EnumerableUtil::ForEach(std::vector<int>{1, 2}, [&](int v) { seen.push_back(v); });
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));

    // Absent callables and sets fail only when the first item is reached.
    std::function<void(int)> noAction;
    EXPECT_NO_THROW(EnumerableUtil::ForEach(std::vector<int>{}, noAction));
    EXPECT_THROW(EnumerableUtil::ForEach(std::vector<int>{1}, noAction), engine::NullReferenceError);
    engine::HashSet<int>* noSet = nullptr;
    EXPECT_NO_THROW(EnumerableUtil::AddRange(noSet, std::vector<int>{}));
    EXPECT_THROW(EnumerableUtil::AddRange(noSet, std::vector<int>{1}), engine::NullReferenceError);
    std::vector<int>* noList = nullptr;
    // An absent sequence fails even with a valid callable, since it is needed before any item can
    // be reached.
    EXPECT_THROW(EnumerableUtil::ForEach(noList, [](int) {}), engine::NullReferenceError);

    // A failing function stops the walk; what was replaced stays replaced.
    std::vector<int> array{1, 2, 3};
    auto doubleBelowThree = [](int v) {
        if (v >= 3) throw std::runtime_error("too big");
        return v * 2;
    };
    EXPECT_THROW(EnumerableUtil::MapInPlace(array, doubleBelowThree), std::runtime_error);
    // 1 became 2 and 2 became 4 before the function threw on 3, so the last slot keeps its old
    // value.
    EXPECT_EQ(array, (std::vector<int>{2, 4, 3}));
}

} // namespace
} // namespace skarvel
