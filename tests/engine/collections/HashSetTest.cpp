/*
 * Checks the hash set's enumeration order, its set operations and its guard against changes during
 * enumeration. As in the dictionary, an added item takes the slot freed last, but here an emptied
 * set begins again at the first slot.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/collections/HashSet.h"
#include "engine/collections/OrdinalIgnoreCase.h"

namespace {

using engine::HashSet;
using Strings = std::vector<std::string>;

template <class S>
Strings ItemsOf(const S& set) {
    return Strings(set.begin(), set.end());
}

TEST(HashSet, RemovedSlotsAreReusedLastFreedFirst) {
    HashSet<std::string> s{"A", "B", "C"};
    EXPECT_FALSE(s.Add("A"));
    s.Remove("B");
    EXPECT_TRUE(s.Add("D"));
    EXPECT_EQ(ItemsOf(s), (Strings{"A", "D", "C"}));

    // Frees slot 0, then slot 2. E takes slot 2, F takes slot 0 and G opens slot 3, giving F, D,
    // E, G.
    s.Remove("A");
    s.Remove("C");
    s.Add("E");
    s.Add("F");
    s.Add("G");
    EXPECT_EQ(ItemsOf(s), (Strings{"F", "D", "E", "G"}));

    // Removing the last item starts the order over, unlike the dictionary.
    for (const char* item : {"F", "D", "E", "G"}) s.Remove(item);
    for (const char* item : {"1", "2", "3"}) s.Add(item);
    EXPECT_EQ(ItemsOf(s), (Strings{"1", "2", "3"}));
}

TEST(HashSet, SetOperationsKeepTheRuntimeOrder) {
    HashSet<std::string> s{"A", "B", "C", "D", "E"};
    s.IntersectWith(Strings{"E", "C", "A", "X"});  // B then D are freed: D's slot is reused first
    EXPECT_EQ(ItemsOf(s), (Strings{"A", "C", "E"}));
    // Y takes D's old slot 3, A is already there, Z takes B's old slot 1 and W is appended.
    s.UnionWith(Strings{"Y", "A", "Z", "W"});
    EXPECT_EQ(ItemsOf(s), (Strings{"A", "Z", "C", "Y", "E", "W"}));
    s.ExceptWith(Strings{"Z", "Q", "E"});
    s.Add("V");
    EXPECT_EQ(ItemsOf(s), (Strings{"A", "C", "Y", "V", "W"}));
    // The set is its own argument here, so this must empty it without tripping over the check for
    // changes during enumeration.
    s.ExceptWith(s);
    EXPECT_EQ(s.Count(), 0);
}

TEST(HashSet, ChangingWhileEnumeratingThrows) {
    HashSet<int> s{1, 2, 3};
    EXPECT_THROW(
        for (int item : s) if (item == 3) s.Add(4), engine::InvalidOperationError);
    EXPECT_THROW(
        for (int item : s) s.Remove(item), engine::InvalidOperationError);
    // The first removal goes through before the step to the next item throws, so 1 is gone and 2
    // remains.
    EXPECT_TRUE(s.Contains(2));
    EXPECT_FALSE(s.Contains(1));
}

TEST(HashSet, IgnoreCaseComparer) {
    HashSet<std::string, engine::OrdinalIgnoreCaseHash, engine::OrdinalIgnoreCaseEqual> s;
    EXPECT_TRUE(s.Add("Coin"));
    EXPECT_FALSE(s.Add("COIN"));
    EXPECT_TRUE(s.Contains("coin"));
    EXPECT_TRUE(s.Remove("cOiN"));
    EXPECT_EQ(s.Count(), 0);
}

} // namespace
