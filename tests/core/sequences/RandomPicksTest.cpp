/*
 * Checks shuffling, plain random picks, picks by predicate and picks by weight. The generator is
 * shared static state, so the fixture seeds it before a test and resets it afterwards; draws are
 * then repeatable and do not leak into other tests. Expectations concern membership, counts and
 * rough odds, not particular random values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/containers/SimpleList.h"
#include "core/sequences/EnumerableUtil.h"
#include "core/sequences/IWeighted.h"
#include "engine/math/Random.h"
#include "engine/lang/Exceptions.h"

namespace skarvel {
namespace {

struct Item final : IWeighted {
    Item(std::string n, float w) : name(std::move(n)), weight(w) {}
    float Weight() const override { return weight; }
    std::string name;
    float weight;
};
using ItemPtr = std::shared_ptr<Item>;

class RandomPicks : public ::testing::Test {
protected:
    void SetUp() override { engine::Random::InitState(1234); }
    void TearDown() override { engine::Random::ResetState(); }
};

TEST_F(RandomPicks, ShuffleGivesAPermutationAndDrawsNothingForOneElement) {
    std::vector<int> one{7};
    const auto before = engine::Random::state();
    EnumerableUtil::Shuffle(one);
    // An unchanged generator state shows that nothing was drawn, so shuffling a single element
    // does not shift later random results.
    EXPECT_EQ(engine::Random::state(), before);
    EXPECT_EQ(one, std::vector<int>{7});

    std::vector<int> items{1, 2, 3, 4, 5, 6, 7, 8};
    SimpleList<int> list(items);
    EnumerableUtil::Shuffle(items);
    EnumerableUtil::Shuffle(list);
    std::vector<int> shuffled = items;
    std::sort(shuffled.begin(), shuffled.end());
    // Sorting a copy back to 1..8 shows that nothing was lost or doubled; it does not show that
    // the order changed. For the list, a count of 8 with eight distinct values found proves the
    // same.
    EXPECT_EQ(shuffled, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(list.Count(), 8);
    for (int v = 1; v <= 8; ++v) EXPECT_TRUE(list.Contains(v));

    std::vector<int>* absent = nullptr;
    EXPECT_THROW(EnumerableUtil::Shuffle(absent), engine::NullReferenceError);
}

TEST_F(RandomPicks, RandomElementOfArraysAndSequences) {
    const std::vector<std::string> items{"a", "b", "c"};
    auto sequence = engine::AsEnumerable(items);
    for (int i = 0; i < 20; ++i) {
        EXPECT_NE(std::find(items.begin(), items.end(), EnumerableUtil::RandomElement(items)), items.end());
        EXPECT_NE(std::find(items.begin(), items.end(), EnumerableUtil::RandomElement(sequence)), items.end());
    }
    // An empty array, an empty sequence and an absent sequence each fail with their own error
    // type.
    EXPECT_THROW(EnumerableUtil::RandomElement(std::vector<std::string>{}), engine::IndexOutOfRangeError);
    EXPECT_THROW(EnumerableUtil::RandomElement(engine::AsEnumerable(std::vector<std::string>{})),
                 engine::ArgumentOutOfRangeError);
    EXPECT_THROW(EnumerableUtil::RandomElement(std::shared_ptr<engine::IEnumerable<int>>()), engine::ArgumentNullError);
}

TEST_F(RandomPicks, PredicateFormGivesUpAfterExactly101Draws) {
    const std::vector<ItemPtr> items{std::make_shared<Item>("a", 1), std::make_shared<Item>("b", 1)};
    int calls = 0;
    // The predicate counts its calls and refuses every item. With two items, 101 calls mean that
    // the same items are drawn again and again, not that the collection is scanned once; after
    // that the result is null.
    EXPECT_EQ(EnumerableUtil::RandomElement(items, [&](const ItemPtr&) { return ++calls, false; }), nullptr);
    EXPECT_EQ(calls, 101);
    EXPECT_EQ(EnumerableUtil::RandomElement(items, [](const ItemPtr& item) { return item->name == "b"; }), items[1]);
}

TEST_F(RandomPicks, PickWeightedNeverPicksAZeroWeight) {
    const std::vector<ItemPtr> items{std::make_shared<Item>("a", 1), std::make_shared<Item>("zero", 0),
                                     std::make_shared<Item>("c", 3)};
    int picked[3] = {0, 0, 0};
    for (int i = 0; i < 400; ++i) {
        // Odd rounds use the array form and even rounds the sequence form, 200 picks each.
        const ItemPtr pick = i % 2 ? EnumerableUtil::PickWeighted(items)
                                   : EnumerableUtil::PickWeighted(engine::AsEnumerable(items));
        ASSERT_NE(pick, nullptr);
        ++picked[std::find(items.begin(), items.end(), pick) - items.begin()];
    }
    EXPECT_EQ(picked[1], 0);
    // The weights add up to 4, so 400 picks give about 100 for the first item and 300 for the
    // last, far enough apart for a plain comparison.
    EXPECT_GT(picked[2], picked[0]); // 3 : 1 odds

    const std::vector<ItemPtr> zeros{std::make_shared<Item>("x", 0), std::make_shared<Item>("y", 0)};
    // With a total weight of 0, or no items, there is nothing to pick and the result is null; only
    // a null item is an error.
    EXPECT_EQ(EnumerableUtil::PickWeighted(zeros), nullptr);
    EXPECT_EQ(EnumerableUtil::PickWeighted(std::vector<ItemPtr>{}), nullptr);
    EXPECT_THROW(EnumerableUtil::PickWeighted(std::vector<ItemPtr>{nullptr}), engine::NullReferenceError);
}

} // namespace
} // namespace skarvel
