/*
 * Exercises an index that files items into buckets of 25 units along x, by position and radius.
 * Queries work on whole buckets, so they may return items outside the range and repeat an item
 * that spans several buckets. Moved items are refiled only by Refresh().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/math/Vector3.h"
#include "framework/groups/AxisIndex.h"

namespace skarvel {
namespace {

struct Item {
    engine::Vector3 position;
    float radius = 0.0f;
    engine::Vector3 Position() const { return position; }
    float Radius() const { return radius; }
};

size_t CountOf(const std::vector<Item*>& list, const Item* item) { return std::count(list.begin(), list.end(), item); }

TEST(AxisIndexTest, BucketsTruncateTowardZero) {
    AxisIndex<Item*> index(25.0f);
    struct Case {
        float x;
        int32_t bucket;
    };
    // Division truncates, so bucket 0 is double width, from above -25 to below 25: -24.9 / 25
    // gives 0, and -30 / 25 = -1.2 gives -1 where rounding down would give -2.
    for (const Case& c : {Case{10, 0}, Case{-10, 0}, Case{-24.9f, 0}, Case{-30, -1}, Case{-50, -2}, Case{60, 2}})
        EXPECT_EQ(index.BucketOf(c.x), c.bucket) << c.x;
}

TEST(AxisIndexTest, QueriesListTheItemsOfEveryBucketTheRangeMeets) {
    AxisIndex<Item*> index(25.0f);
    // With their radii, wide covers 10 to 30 (buckets 0 and 1), outside lies in bucket 1, far in
    // 3, and big covers -30 to 30 (buckets -1 to 1).
    Item wide{{20, 0, 0}, 10};
    Item outside{{45, 0, 0}, 0};
    Item far{{80, 0, 0}, 0};
    Item big{{0, 0, 0}, 30};
    for (Item* item : {&wide, &outside, &far, &big}) index.Add(item);
    index.Add(&wide);
    EXPECT_EQ(index.Count(), 4) << "a second add is ignored";

    auto hits = index.Query(26, 30);
    EXPECT_EQ(CountOf(hits, &wide), 1u);
    EXPECT_EQ(CountOf(hits, &outside), 1u) << "its bucket meets the range";
    EXPECT_EQ(CountOf(hits, &far), 0u);
    EXPECT_EQ(CountOf(index.Query(-30, 30), &big), 3u) << "once per bucket";
    EXPECT_EQ(index.GetAll(), (std::vector<Item*>{&wide, &outside, &far, &big}));

    // Places free up in the order outside, big. The next add reuses big's old place behind far;
    // taking outside's place would list big second.
    index.Remove(&outside);
    index.Remove(&big);
    EXPECT_EQ(CountOf(index.Query(-30, 30), &big), 0u);
    index.Add(&big);
    EXPECT_EQ(index.GetAll(), (std::vector<Item*>{&wide, &far, &big})) << "the last freed place is taken first";
}

TEST(AxisIndexTest, RefreshMovesEntriesWhenTheirXChanges) {
    AxisIndex<Item*> index(25.0f);
    Item item{{10, 0, 0}, 0};
    index.Add(&item);
    item.radius = 40;
    index.Refresh();
    EXPECT_TRUE(index.Query(-40, -30).empty()) << "a radius change alone waits for a move";
    item.position.x = 11;
    // Radius 40 at x = 11 covers -29 to 51, which now reaches bucket -1, the one that -40 to -30
    // falls in.
    index.Refresh();
    EXPECT_EQ(index.Query(-40, -30), std::vector<Item*>{&item});
    item.position.x = 100;
    item.radius = 0;
    index.Refresh();
    EXPECT_TRUE(index.Query(0, 30).empty());
    EXPECT_EQ(index.Query(100, 100), std::vector<Item*>{&item});
}

} // namespace
} // namespace skarvel
