/*
 * Checks the shared cache of compiled patterns by comparing the handles it returns: the same
 * handle means a hit, a different one a new compilation. Entries outlive a test, so the tests use
 * pattern texts of their own. The fixture restores the cache bound, which also keeps the check of
 * the default bound independent of test order.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/lang/Exceptions.h"
#include "engine/text/Regex.h"
#include "engine/text/RegexCache.h"

namespace {

using engine::RegexCache;
using engine::RegexOptions;

// The cache is process-wide: every test leaves its bound as it found it.
class RegexCacheTest : public testing::Test {
protected:
    void TearDown() override { engine::Regex::set_CacheSize(saved_); }
    // GoogleTest builds a new fixture for each test, so this reads the bound before the test body
    // can change it.
    int32_t saved_ = engine::Regex::CacheSize();
};

TEST_F(RegexCacheTest, SharesCompiledPatternsByPatternAndOptions) {
    EXPECT_EQ(engine::Regex::CacheSize(), 15);
    auto first = RegexCache::GetOrAdd("cache-a", RegexOptions::None);
    EXPECT_EQ(RegexCache::GetOrAdd("cache-a", RegexOptions::None), first);
    EXPECT_NE(RegexCache::GetOrAdd("cache-a", RegexOptions::IgnoreCase), first);
    EXPECT_NE(RegexCache::GetOrAdd("cache-b", RegexOptions::None), first);
}

TEST_F(RegexCacheTest, EvictsTheLeastRecentlyUsedBeyondItsBound) {
    engine::Regex::set_CacheSize(2);
    auto a = RegexCache::GetOrAdd("lru-a", RegexOptions::None);
    auto b = RegexCache::GetOrAdd("lru-b", RegexOptions::None);
    EXPECT_EQ(RegexCache::GetOrAdd("lru-a", RegexOptions::None), a);  // a is now the most recent
    // With room for two, adding c pushes out b, because a was used after it.
    RegexCache::GetOrAdd("lru-c", RegexOptions::None);
    EXPECT_EQ(RegexCache::Count(), 2);
    EXPECT_EQ(RegexCache::GetOrAdd("lru-a", RegexOptions::None), a);
    // The test still holds the old b, so a newly compiled one cannot turn up at the same address
    // and pass for it.
    EXPECT_NE(RegexCache::GetOrAdd("lru-b", RegexOptions::None), b);
    // An evicted pattern stays usable by whoever still holds it.
    std::vector<engine::GroupSpan> spans;
    EXPECT_TRUE(b->Find("lru-b", 0, spans));

    // A bound of 0 empties the cache at once and keeps nothing afterwards, so two equal requests
    // give two objects.
    engine::Regex::set_CacheSize(0);
    EXPECT_EQ(RegexCache::Count(), 0);
    EXPECT_NE(RegexCache::GetOrAdd("lru-a", RegexOptions::None), RegexCache::GetOrAdd("lru-a", RegexOptions::None));
    EXPECT_THROW(engine::Regex::set_CacheSize(-1), engine::ArgumentOutOfRangeError);
}

TEST_F(RegexCacheTest, BadPatternsAreNotCached) {
    int32_t before = RegexCache::Count();
    EXPECT_THROW(RegexCache::GetOrAdd("bad(", RegexOptions::None), engine::ArgumentError);
    EXPECT_EQ(RegexCache::Count(), before);
}

TEST_F(RegexCacheTest, ConcurrentUseAgreesOnResults) {
    // The threads cycle through five patterns with room for three, so entries are evicted while
    // other threads look them up.
    engine::Regex::set_CacheSize(3);
    std::vector<std::thread> threads;
    // Sized before the threads start. Each thread adds to its own element, so the counters need no
    // lock.
    std::vector<int> hits(4, 0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&hits, t] {
            for (int i = 0; i < 200; ++i) {
                std::string text = "x" + std::to_string(i % 5);
                hits[static_cast<size_t>(t)] += engine::Regex::IsMatch(text, text) ? 1 : 0;
            }
        });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(hits, (std::vector<int>{200, 200, 200, 200}));
    EXPECT_LE(RegexCache::Count(), 3);
}

} // namespace
