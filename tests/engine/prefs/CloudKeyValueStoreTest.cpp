/*
 * Exercises a key-value store that keeps typed values in memory and writes them to a file on
 * Synchronize. Persistence is checked by opening another store on the same path and reading from
 * it. The other tests use a store without a path and cover reads across types and notices of
 * outside changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/CloudKeyValueStore.h"
#include "tests/engine/prefs/TempFolder.h"

namespace {

using engine::CloudKeyValueStore;
using Bytes = std::vector<uint8_t>;

class CloudKeyValueStoreTest : public prefstest::TempFolder {};

TEST_F(CloudKeyValueStoreTest, ValuesRoundTripThroughSynchronize) {
    const auto file = Path("cloud.sqlite");
    {
        CloudKeyValueStore store(file);
        store.SetString("s", "text");
        store.SetLong("l", -(int64_t{1} << 60));
        store.SetDouble("d", 2.75);
        store.SetBool("b", true);
        store.SetData("bytes", Bytes{0, 1, 255});
        // Empty data is a stored value, not a missing one: it must read back as an empty vector,
        // where an absent key gives nullopt.
        store.SetData("none", Bytes{});
        store.SetLong("gone", 1);
        store.Remove("gone");
        ASSERT_TRUE(store.Synchronize());
    }
    CloudKeyValueStore store(file);
    EXPECT_EQ(store.GetString("s"), "text");
    EXPECT_EQ(store.GetLong("l"), -(int64_t{1} << 60));
    EXPECT_EQ(store.GetDouble("d"), 2.75);
    EXPECT_TRUE(store.GetBool("b"));
    EXPECT_EQ(store.GetData("bytes"), (Bytes{0, 1, 255}));
    EXPECT_EQ(store.GetData("none"), Bytes{});
    EXPECT_EQ(store.GetString("gone"), std::nullopt);

    auto all = store.DictionaryRepresentation();
    std::vector<std::string> keys;
    for (const std::string& key : all.Keys()) keys.push_back(key);
    // Keys come back in sorted order, not in the order they were set, and the removed key is
    // absent.
    EXPECT_EQ(keys, (std::vector<std::string>{"b", "bytes", "d", "l", "none", "s"}));
    EXPECT_EQ(all.Get("d"), engine::Box(2.75));
    EXPECT_EQ(all.Get("bytes").As<Bytes>(), (Bytes{0, 1, 255}));
}

TEST_F(CloudKeyValueStoreTest, NumbersReadAsAnyNumberAndOtherKindsAsNothing) {
    CloudKeyValueStore store;
    store.SetDouble("d", -3.9);
    store.SetBool("b", true);
    store.SetString("s", "12");
    // Conversion truncates towards zero, so -3.9 reads as -3, not -4. Any non-zero number reads as
    // true, and true reads as 1.0.
    EXPECT_EQ(store.GetLong("d"), -3);
    EXPECT_TRUE(store.GetBool("d"));
    EXPECT_EQ(store.GetDouble("b"), 1.0);
    // Text is not parsed: "12" read as a number gives the same 0 as a missing key, while the
    // string and data getters return nullopt on a mismatch.
    EXPECT_EQ(store.GetLong("s"), 0);
    EXPECT_EQ(store.GetData("s"), std::nullopt);
    EXPECT_EQ(store.GetString("d"), std::nullopt);
    EXPECT_FALSE(store.GetBool("missing"));
}

TEST_F(CloudKeyValueStoreTest, AFailedSynchronizeKeepsTheChangesForTheNextOne) {
    const auto file = Path("cloud.sqlite");
    CloudKeyValueStore store(file);
    store.SetLong("score", 7);
    // The injected failure affects just one Synchronize; the second call succeeds with no reset
    // and no repeated SetLong.
    store.InjectStoreFull();
    EXPECT_FALSE(store.Synchronize());
    // A separate store on the file shows what was really written, whereas the first would answer
    // from its pending changes.
    EXPECT_EQ(CloudKeyValueStore(file).GetLong("score"), 0);
    EXPECT_TRUE(store.Synchronize());
    EXPECT_EQ(CloudKeyValueStore(file).GetLong("score"), 7);
}

TEST_F(CloudKeyValueStoreTest, ExternalChangesReachSubscribers) {
    CloudKeyValueStore store;
    int reason = -1;
    std::vector<std::string> keys;
    store.DidChangeExternally() += CloudKeyValueStore::ExternalChange::Handler::FromFunction(
        [&](int r, const std::vector<std::string>& k) {
            reason = r;
            keys = k;
        });
    store.SimulateExternalChange(engine::CloudServerChange, {"level", "coins"});
    // The handler has already run by the time the simulate call returns, so the captured locals
    // can be checked directly.
    EXPECT_EQ(reason, engine::CloudServerChange);
    EXPECT_EQ(keys, (std::vector<std::string>{"level", "coins"}));
}

} // namespace
