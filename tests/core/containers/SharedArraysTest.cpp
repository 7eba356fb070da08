/*
 * Checks a static pool that recycles shared arrays, with a separate pool for each element type.
 * Release hands an array in; Get takes out the shortest one that is long enough, or makes a new
 * one. The pool outlives a single test, so the fixture empties it before and after each.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/containers/SharedArrays.h"
#include "engine/lang/Exceptions.h"

namespace skarvel {
namespace {

using Pool = SharedArrays<int>;

class SharedArraysTest : public ::testing::Test {
protected:
    void SetUp() override { Pool::Clear(); }
    void TearDown() override { Pool::Clear(); }

    // The fill value 7 tells a recycled array from a new one, whose elements are 0.
    static Pool::Array Make(int length) { return std::make_shared<std::vector<int>>(static_cast<size_t>(length), 7); }
};

TEST_F(SharedArraysTest, GetTakesTheShortestArrayLongEnoughOrMakesANewOne) {
    auto a10 = Make(10), a50 = Make(50), a100 = Make(100);
    Pool::Release(a100, false);
    Pool::Release(a10, false);
    Pool::Release(a50, false);

    // No pooled array reaches 200, so this one is new and all three stay pooled. The next three
    // calls take 50, 10 and 100, which leaves nothing for the request of 16.
    auto big = Pool::Get(200);
    EXPECT_EQ(big->size(), 200u);
    EXPECT_EQ(Pool::Get(40), a50);
    EXPECT_EQ(Pool::Get(0), a10);
    EXPECT_EQ(Pool::Get(100), a100);
    auto fresh = Pool::Get(16);
    EXPECT_EQ(fresh->size(), 16u);
    EXPECT_THROW(Pool::Get(-1), engine::OverflowError);
}

TEST_F(SharedArraysTest, ReleaseKeepsThePoolSortedByLength) {
    auto a30 = Make(30), a10 = Make(10), a20 = Make(20);
    for (const auto& array : {a30, a10, a20}) Pool::Release(array, false);
    EXPECT_EQ(Pool::Get(0), a10);
    EXPECT_EQ(Pool::Get(0), a20);
    EXPECT_EQ(Pool::Get(0), a30);
}

TEST_F(SharedArraysTest, ReleaseClearsOnlyWhenAskedAndRefusesNull) {
    auto kept = Make(4), cleared = Make(5);
    Pool::Release(kept, false);
    Pool::Release(cleared, true);
    EXPECT_EQ(*Pool::Get(5), std::vector<int>(5, 0));
    EXPECT_EQ(*Pool::Get(4), std::vector<int>(4, 7));

    EXPECT_THROW(Pool::Release(nullptr, true), engine::ArgumentNullError);
    EXPECT_THROW(Pool::Release(nullptr, false), engine::ArgumentNullError);
    EXPECT_EQ(Pool::Get(3)->size(), 3u);

    Pool::Release(Make(8), false);
    Pool::Clear();
    auto after = Pool::Get(8);
    EXPECT_EQ(*after, std::vector<int>(8, 0));
}

TEST_F(SharedArraysTest, EachElementTypeHasItsOwnPool) {
    Pool::Release(Make(3), false);
    // The pooled int array has the right length but must not be touched by this request; the next
    // line still finds it.
    EXPECT_EQ(*SharedArrays<std::string>::Get(3), std::vector<std::string>(3));
    EXPECT_EQ(*Pool::Get(3), std::vector<int>(3, 7));
}

} // namespace
} // namespace skarvel
