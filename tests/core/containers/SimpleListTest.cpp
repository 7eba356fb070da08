/*
 * Pins the behaviour of a growable list: its capacity steps, bounds checks, enumeration while
 * items are added, enumerators that outlive their list, sorting and copying. Items reads a list
 * through its count and index operator, so the content checks do not depend on the enumerator.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/containers/SimpleList.h"
#include "engine/lang/Exceptions.h"

namespace skarvel {
namespace {

std::vector<std::string> Items(SimpleList<std::string>& list) {
    std::vector<std::string> items;
    for (int32_t i = 0; i < list.Count(); ++i) items.push_back(list[i]);
    return items;
}

TEST(SimpleList, CapacityGrowsByDoublingFromFour) {
    SimpleList<int> list;
    EXPECT_EQ(list.Capacity(), 0);
    list.Add(1);
    EXPECT_EQ(list.Capacity(), 4);
    // The fifth item finds all 4 slots taken and doubles the capacity to 8. With 5 items held, a
    // capacity of 4 is refused but exactly 5 is allowed.
    for (int i = 2; i <= 5; ++i) list.Add(i);
    EXPECT_EQ(list.Capacity(), 8);
    EXPECT_EQ(list.Count(), 5);
    EXPECT_THROW(list.set_Capacity(4), engine::ArgumentOutOfRangeError);
    list.set_Capacity(5);
    EXPECT_EQ(list.Capacity(), 5);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Capacity(), 5);

    EXPECT_THROW(SimpleList<int>(-1), engine::ArgumentOutOfRangeError);
    EXPECT_EQ(SimpleList<int>(std::vector<int>{1, 2, 3}).Capacity(), 3);
    // A vector gives a capacity equal to its size, while the same three items from an enumerable
    // end at 4, the first growth step.
    SimpleList<int> lazy(engine::AsEnumerable<int>({1, 2, 3}));
    EXPECT_EQ(lazy.Capacity(), 4);
    EXPECT_EQ(lazy[2], 3);
    EXPECT_THROW(SimpleList<int>(std::shared_ptr<engine::IEnumerable<int>>()), engine::ArgumentNullError);
}

TEST(SimpleList, InsertRemoveAndIndexBounds) {
    SimpleList<std::string> list(std::vector<std::string>{"a", "b", "c"});
    // An index equal to the count appends; one more is out of range.
    list.Insert(list.Count(), "d");
    list.Insert(0, "z");
    EXPECT_EQ(Items(list), (std::vector<std::string>{"z", "a", "b", "c", "d"}));
    EXPECT_THROW(list.Insert(list.Count() + 1, "x"), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(list.Insert(-1, "x"), engine::ArgumentOutOfRangeError);

    EXPECT_TRUE(list.Remove("z"));
    EXPECT_FALSE(list.Remove("q"));
    list.RemoveAt(0);
    EXPECT_EQ(Items(list), (std::vector<std::string>{"b", "c", "d"}));
    EXPECT_EQ(list.IndexOf("d"), 2);
    EXPECT_FALSE(list.Contains("a"));
    // The slot freed at the end holds the default value again.
    list.set_Capacity(list.Count() + 1);
    list.Insert(3, {});
    EXPECT_EQ(list[3], "");

    // The list holds four items, so 4 is the first index past the end. Too large and negative
    // indexes raise different error types here.
    EXPECT_THROW(list[4], engine::ArgumentOutOfRangeError);
    EXPECT_THROW(list[-1], engine::IndexOutOfRangeError);
    EXPECT_THROW(list.RemoveAt(4), engine::ArgumentOutOfRangeError);
    list[0] = "B";
    EXPECT_EQ(list[0], "B");
}

TEST(SimpleList, EnumerationSeesItemsAddedDuringTheWalk) {
    SimpleList<int> list(std::vector<int>{1, 2});
    std::vector<int> seen;
    // The end of the walk cannot be fixed in advance: 1 adds 3, 2 adds 4 and 3 adds 5, while 4 and
    // 5 add nothing and let the loop finish.
    for (int item : list) {
        seen.push_back(item);
        if (item < 4) list.Add(item + 2);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5}));

    auto enumerator = list.GetEnumerator();
    while (enumerator->MoveNext()) {}
    list.Add(9);
    EXPECT_FALSE(enumerator->MoveNext()); // once past the end, stays there
    EXPECT_THROW(enumerator->Reset(), engine::NotSupportedError);
}

TEST(SimpleList, AnEnumeratorThatOutlivesItsListFailsInsteadOfReadingIt) {
    std::shared_ptr<engine::IEnumeratorOf<std::string>> orphan;
    {
        SimpleList<std::string> list(std::vector<std::string>{"a", "b"});
        // The enumerator is held outside the block, so the list is destroyed in the middle of the
        // walk, with "b" still to come.
        orphan = list.GetEnumerator();
        ASSERT_TRUE(orphan->MoveNext());
    }
    EXPECT_THROW(orphan->MoveNext(), engine::InvalidOperationError);

    SimpleList<int> original(std::vector<int>{1});
    auto walk = original.GetEnumerator();
    { const SimpleList<int> copy = original; }
    ASSERT_TRUE(walk->MoveNext()) << "a copy's end does not touch the original's enumerators";
    EXPECT_EQ(walk->CurrentValue(), 1);

    // Not advanced before the move, so the single item would still lie ahead of it if it kept the
    // old count.
    auto fresh = original.GetEnumerator();
    const SimpleList<int> taken = std::move(original);
    EXPECT_FALSE(fresh->MoveNext()) << "a moved-from list is empty, not a count over moved storage";
    EXPECT_EQ(taken.Count(), 1);
}

TEST(SimpleList, SortAndCopyTo) {
    SimpleList<int> list(std::vector<int>{3, 1, 2});
    // a - b gives the comparer its sign as long as the difference fits in an int, which it does
    // for 1 to 3.
    list.Sort([](int a, int b) { return a - b; });
    std::vector<int> target(5, 0);
    list.CopyTo(target, 1);
    EXPECT_EQ(target, (std::vector<int>{0, 1, 2, 3, 0}));
    // Three items from index 3 need 6 places, and the target has 5.
    EXPECT_THROW(list.CopyTo(target, 3), engine::ArgumentError);
    EXPECT_THROW(list.Sort(std::function<int(int, int)>()), engine::ArgumentNullError);
}

} // namespace
} // namespace skarvel
