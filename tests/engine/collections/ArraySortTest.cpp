/*
 * Checks the in-place sort by its results: where items with equal keys end up, agreement with
 * std::sort, the bounds of a partial range, the cost on worst-case input and the behaviour with
 * faulty comparers. Tie order becomes visible by giving each record its starting index as an id,
 * sorting by key alone and reading the ids back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/collections/ArraySort.h"

namespace {

struct Record {
    int key;
    int id;
};
int ByKey(const Record& a, const Record& b) { return a.key - b.key; }

std::vector<Record> Numbered(const std::vector<int>& keys) {
    std::vector<Record> records;
    for (int i = 0; i < static_cast<int>(keys.size()); ++i) records.push_back({keys[i], i});
    return records;
}
std::vector<int> Ids(const std::vector<Record>& records) {
    std::vector<int> ids;
    for (const Record& r : records) ids.push_back(r.id);
    return ids;
}

TEST(ArraySort, TiesEndWhereTheRuntimePutsThem) {
    // 20 items: one median-of-three partition (pivot lands at 11), then insertion sorts on both sides.
    auto records = Numbered({3, 1, 2, 3, 1, 2, 0, 3, 1, 2, 2, 0, 1, 3, 2, 1, 0, 2, 3, 1});
    engine::ArraySort(records, ByKey);
    EXPECT_EQ(Ids(records), (std::vector<int>{16, 6, 11, 19, 1, 4, 15, 8, 12, 17, 14, 9, 5, 2, 10, 18, 13, 7, 3, 0}));

    // Small sizes have their own paths: 3 items by three compare-and-swaps.
    auto three = Numbered({1, 1, 0});
    // Item 0 ties with item 1 and stays, then swaps with item 2, whose key 0 is smaller; the last
    // pair ties again. That leaves ids 2, 1, 0, where a stable sort would give 2, 0, 1.
    engine::ArraySort(three, ByKey);
    EXPECT_EQ(Ids(three), (std::vector<int>{2, 1, 0}));
    auto insertion = Numbered({1, 0, 1, 0});
    engine::ArraySort(insertion, ByKey);
    EXPECT_EQ(Ids(insertion), (std::vector<int>{1, 3, 0, 2}));
}

TEST(ArraySort, SortsEverySizeAndRange) {
    std::mt19937 random(11);
    for (int n : {0, 1, 2, 3, 15, 16, 17, 40, 257, 2000}) {
        std::vector<int> values(n);
        // With only 50 different values the long lists are full of duplicates, and equal ints look
        // alike, so std::sort can serve as the reference.
        for (int& v : values) v = static_cast<int>(random() % 50);
        std::vector<int> expected = values;
        std::sort(expected.begin(), expected.end());
        engine::ArraySort(values);
        EXPECT_EQ(values, expected) << n;
    }
    struct Descending {
        int Compare(const std::string& a, const std::string& b) const { return b.compare(a); }
    };
    std::vector<std::string> words{"d", "b", "a", "e", "c"};
    // Start 1 and length 3: b, a, e become e, b, a, while the d and c outside the range stay put.
    engine::ArraySort(words, 1, 3, Descending{});
    EXPECT_EQ(words, (std::vector<std::string>{"d", "e", "b", "a", "c"}));
    // Start 3 plus length 3 reaches 6, past the five words; a negative start has its own error
    // type.
    EXPECT_THROW(engine::ArraySort(words, 3, 3), engine::ArgumentError);
    EXPECT_THROW(engine::ArraySort(words, -1, 1), engine::ArgumentOutOfRangeError);
}

TEST(ArraySort, AdversarialInputFallsBackToHeapSort) {
    // An adversary that decides the order lazily to defeat median-of-three; without the
    // depth limit this costs a quadratic number of comparisons.
    constexpr int n = 4000;
    std::vector<int> value(n, n);  // n means "not yet decided"
    int decided = 0, candidate = -1;
    long comparisons = 0;
    auto adversary = [&](int x, int y) {
        ++comparisons;
        // When two undecided items meet, one is fixed at the next smallest number: the candidate
        // if it is x, otherwise y. Undecided items read as 4000, above every decided value, so
        // earlier answers stay true. If 5 and 7 meet first, 7 gets 0, 5 becomes the candidate and
        // the result is 4000.
        if (value[x] == n && value[y] == n) value[x == candidate ? x : y] = decided++;
        if (value[x] == n)
            candidate = x;
        else if (value[y] == n)
            candidate = y;
        return value[x] - value[y];
    };
    std::vector<int> items(n);
    for (int i = 0; i < n; ++i) items[i] = i;
    engine::ArraySort(items, adversary);
    EXPECT_TRUE(std::is_sorted(items.begin(), items.end(), [&](int a, int b) { return value[a] < value[b]; }));
    EXPECT_LT(comparisons, 100L * n);  // about 44 n here; some 1000 n without the fallback
}

TEST(ArraySort, InconsistentComparerIsRejectedAndThrowingOneLosesNothing) {
    std::vector<int> values(100);
    for (int i = 0; i < 100; ++i) values[i] = i % 7;
    EXPECT_THROW(engine::ArraySort(values, [](int, int) { return -1; }), engine::ArgumentError);

    std::vector<std::string> words{"e", "d", "c", "b", "a", "f"};
    int calls = 0;
    auto flaky = [&](const std::string& a, const std::string& b) {
        if (++calls == 5) throw std::runtime_error("comparer failed");
        return a.compare(b);
    };
    EXPECT_THROW(engine::ArraySort(words, flaky), std::runtime_error);
    // Where the failed sort stopped is left open, so the words are sorted before comparing; a word
    // lost or doubled by the interrupted sort would still show.
    std::sort(words.begin(), words.end());
    EXPECT_EQ(words, (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));
}

} // namespace
