/*
 * Pins down the enumeration order of the hash dictionary along with its lookups, errors and moves.
 * Entries are listed by slot: a new key takes the slot freed last, or a new one at the end when
 * none is free, so the order depends on the history of removals. One test replays that rule in a
 * plain slot array beside thousands of random operations. Others check that changes during
 * enumeration are noticed, that a custom hash and equality work as a pair, and that keys outlive
 * the objects they refer to.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/collections/Dictionary.h"
#include "engine/collections/OrdinalIgnoreCase.h"
#include "engine/object/Ref.h"

namespace {

using engine::Dictionary;
using Strings = std::vector<std::string>;

template <class D>
Strings KeysOf(const D& dictionary) {
    // Keys() is called twice, so both calls have to give iterators over the same sequence.
    return Strings(dictionary.Keys().begin(), dictionary.Keys().end());
}

TEST(Dictionary, RemovedSlotsAreReusedLastFreedFirst) {
    Dictionary<std::string, int> d{{"A", 1}, {"B", 2}, {"C", 3}};
    d.Remove("B");
    d.Add("D", 4);
    EXPECT_EQ(KeysOf(d), (Strings{"A", "D", "C"}));

    Dictionary<std::string, int> e{{"A", 1}, {"B", 2}, {"C", 3}, {"D", 4}};
    e.Remove("B");
    e.Remove("D");
    e.Add("E", 5);  // takes D's slot, freed last
    e.Add("F", 6);  // then B's
    e.Add("G", 7);  // then a new slot at the end
    EXPECT_EQ(KeysOf(e), (Strings{"A", "F", "C", "E", "G"}));
    // Values come out in the same slot order as the keys, so the two lists can be read side by
    // side.
    EXPECT_EQ(std::vector<int>(e.Values().begin(), e.Values().end()), (std::vector<int>{1, 6, 3, 5, 7}));
    std::vector<std::pair<std::string, int>> pairs;
    for (const auto& [key, value] : e) pairs.emplace_back(key, value);
    EXPECT_EQ(pairs.front(), std::make_pair(std::string("A"), 1));
    EXPECT_EQ(pairs.size(), 5u);

    // Emptying does not start the order over: the free slots are reused in reverse.
    for (const char* key : {"A", "F", "C", "E", "G"}) e.Remove(key);
    // The removals above free slots 0 to 4 in that order, so "1" lands in slot 4, "2" in slot 3
    // and so on down to "5" in slot 0.
    for (const char* key : {"1", "2", "3", "4", "5"}) e.Add(key, 0);
    EXPECT_EQ(KeysOf(e), (Strings{"5", "4", "3", "2", "1"}));
}

TEST(Dictionary, OrderAndContentsSurviveGrowthAndChurn) {
    // A slot-array model of the expected order, checked against a long random run.
    Dictionary<int, int> d;
    std::map<int, int> contents;
    std::vector<int> slots;  // key per slot, -1 when free
    std::vector<size_t> freed;
    std::mt19937 random(7);
    for (int step = 0; step < 4000; ++step) {
        const int key = static_cast<int>(random() % 300);
        // About one step in three removes, whether or not the key is there; the others add. With
        // 300 possible keys and 4000 steps, the table grows first and then keeps reusing freed
        // slots.
        if (random() % 3 == 0) {
            const bool present = contents.erase(key) > 0;
            // Stops the test at the first mismatch, since from then on the model and the table
            // would no longer describe the same history.
            ASSERT_EQ(d.Remove(key), present);
            if (present) {
                const size_t slot = std::find(slots.begin(), slots.end(), key) - slots.begin();
                slots[slot] = -1;
                freed.push_back(slot);
            }
        } else if (contents.emplace(key, step).second) {
            // Reached only when emplace found the key new, because Add throws on a duplicate.
            d.Add(key, step);
            if (freed.empty()) {
                slots.push_back(key);
            } else {
                slots[freed.back()] = key;
                freed.pop_back();
            }
        }
    }
    std::vector<int> expected;
    for (int key : slots)
        if (key >= 0) expected.push_back(key);
    EXPECT_EQ(std::vector<int>(d.Keys().begin(), d.Keys().end()), expected);
    ASSERT_EQ(d.Count(), static_cast<int32_t>(contents.size()));
    for (const auto& [key, value] : contents) EXPECT_EQ(d[key], value);
}

TEST(Dictionary, LookupsAndErrors) {
    Dictionary<std::string, int> d{{"A", 1}, {"B", 2}};
    try {
        d.Add("A", 9);
        FAIL() << "duplicate key accepted";
    } catch (const engine::ArgumentError& error) {
        EXPECT_STREQ(error.what(), "An item with the same key has already been added.");
    }
    EXPECT_FALSE(d.TryAdd("A", 9));
    EXPECT_EQ(d["A"], 1);
    EXPECT_THROW(d["Z"], engine::KeyNotFoundError);
    EXPECT_FALSE(d.ContainsKey("Z"));  // reading a missing key never inserts it
    // Starts at a value the table does not hold, so a failed lookup that wrote to it would be
    // noticed.
    int out = -1;
    EXPECT_FALSE(d.TryGetValue("Z", out));
    EXPECT_EQ(out, -1);
    EXPECT_TRUE(d.TryGetValue("B", out));
    EXPECT_EQ(out, 2);
    d.Set("A", 10);  // in place: the order keeps A first
    d.Set("C", 3);
    d["B"] += 5;
    EXPECT_EQ(KeysOf(d), (Strings{"A", "B", "C"}));
    EXPECT_EQ(d.Get("A"), 10);
    EXPECT_EQ(d.Get("B"), 7);
    EXPECT_TRUE(d.ContainsValue(3));
    // The value 1 belonged to A until Set replaced it with 10.
    EXPECT_FALSE(d.ContainsValue(1));
    EXPECT_FALSE(d.Remove("Z"));
    d.Clear();
    EXPECT_EQ(d.Count(), 0);
    d.Add("Q", 1);
    EXPECT_EQ(KeysOf(d), Strings{"Q"});
}

TEST(Dictionary, ChangingWhileEnumeratingThrows) {
    using Change = void (*)(Dictionary<std::string, int>&);
    // Set counts as a change even though A already exists and the order stays the same.
    const Change changes[] = {
        [](Dictionary<std::string, int>& d) { d.Add("Z", 0); },
        [](Dictionary<std::string, int>& d) { d.Remove("A"); },
        [](Dictionary<std::string, int>& d) { d.Set("A", 5); },
        [](Dictionary<std::string, int>& d) { d.Clear(); },
    };
    for (Change change : changes) {
        Dictionary<std::string, int> d{{"A", 1}, {"B", 2}};
        // Also on the last entry: the step past it checks too.
        for (const char* at : {"A", "B"}) {
            try {
                // With at = "B" the change happens on the last entry, so the loop must throw on
                // the step that would otherwise end it quietly.
                for (const auto& entry : d)
                    if (entry.Key == at) change(d);
                ADD_FAILURE() << "no error after a change at " << at;
            } catch (const engine::InvalidOperationError& error) {
                EXPECT_STREQ(error.what(), "Collection was modified; enumeration operation may not execute.");
            }
            // The change took effect before the throw, so the next round needs a fresh table.
            d = Dictionary<std::string, int>{{"A", 1}, {"B", 2}};
        }
    }
    // A value changed through the reference Get returns is not a change of the table.
    Dictionary<std::string, int> d{{"A", 1}, {"B", 2}};
    for (const auto& entry : d) d[entry.Key] += 1;
    EXPECT_EQ(d["B"], 3);
}

TEST(Dictionary, IgnoreCaseComparerKeepsTheFirstSpelling) {
    // The hash and the equality have to be swapped together: spellings that compare equal must
    // also hash alike, or a lookup would search the wrong place.
    Dictionary<std::string, int, engine::OrdinalIgnoreCaseHash, engine::OrdinalIgnoreCaseEqual> d;
    d.Add("Player", 1);
    EXPECT_THROW(d.Add("PLAYER", 2), engine::ArgumentError);
    // Finds the entry stored as "Player" and replaces its value only; the stored key is left as
    // first added.
    d.Set("player", 3);
    EXPECT_EQ(d["pLaYeR"], 3);
    EXPECT_EQ(KeysOf(d), Strings{"Player"});
    EXPECT_FALSE(d.ContainsKey("Playér"));
    EXPECT_FALSE(d.ContainsKey("Player "));
}

TEST(Dictionary, MovedFromIsEmptyAndUsable) {
    Dictionary<std::string, int> d{{"A", 1}, {"B", 2}, {"C", 3}};
    d.Remove("B");  // leaves a free slot behind
    Dictionary<std::string, int> moved = std::move(d);
    EXPECT_EQ(KeysOf(moved), (Strings{"A", "C"}));
    EXPECT_EQ(d.Count(), 0);  // NOLINT: checking the moved-from state on purpose
    // The free slot B left must not stay behind in d. X and Y then fill a table that starts from
    // nothing, in the order they are added.
    d.Add("X", 1);
    d.Add("Y", 2);
    EXPECT_EQ(KeysOf(d), (Strings{"X", "Y"}));
    // Assigning over a table that still holds A and C drops those entries and takes X and Y.
    moved = std::move(d);
    EXPECT_EQ(KeysOf(moved), (Strings{"X", "Y"}));
}

class Thing : public engine::Object {};

TEST(Dictionary, DestroyedObjectKeysCanStillBeRemoved) {
    auto a = std::make_shared<Thing>();
    auto b = std::make_shared<Thing>();
    Dictionary<engine::Ref<Thing>, int> d;
    d.Add(engine::Ref<Thing>(a), 1);
    d.Add(engine::Ref<Thing>(b), 2);
    engine::Ref<Thing> dead(a);
    // Marks the object dead directly, without a running frame loop. Finding and removing the key
    // must depend on which object it refers to, not on whether that object is still alive;
    // otherwise the entry could never be taken out.
    engine::ObjectLife::SetState(*a, engine::Object::LifeState::Dead);
    a.reset();
    EXPECT_TRUE(d.ContainsKey(dead));
    EXPECT_TRUE(d.Remove(dead));
    EXPECT_EQ(d.Count(), 1);
}

} // namespace
