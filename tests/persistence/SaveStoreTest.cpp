/*
 * Checks the static save facade over its registered storages: reads come from the one with the
 * highest priority alone, while writes, Save and DeleteAll go to each. Values of every type travel
 * as text, so the boolean and number tests cover parsing as well as storing. A test starts with
 * only the preferences storage registered; most add one in memory, then look straight into both
 * backing stores to see where a call went.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PlayerPrefsException.h"
#include "persistence/localization/Localize.h"
#include "persistence/save/PlayerPrefsStorage.h"
#include "persistence/save/SaveStore.h"
#include "tests/support/EngineTest.h"

namespace skarvel {
namespace {

using engine::PlayerPrefs;

// A storage in memory that answers null for a missing key, as a remote store does.
class MemoryStorage : public ISaveStorage {
public:
    // The default of 1 ranks above the preferences storage, so registering this one makes it
    // answer the reads.
    explicit MemoryStorage(int32_t priority = 1) : priority_(priority) {}
    int32_t Priority() const override { return priority_; }
    bool IsBusy() const override { return busy; }
    bool HasKey(std::string_view key) override { return values.count(std::string(key)) > 0; }
    // Null marks a missing key, which keeps it apart from a stored empty text.
    std::optional<std::string> GetString(std::string_view key) override {
        // The map's default comparator takes only std::string, so the view is copied for the
        // search.
        auto found = values.find(std::string(key));
        return found == values.end() ? std::nullopt : std::optional(found->second);
    }
    void SetString(std::string_view key, std::string_view value) override { values[std::string(key)] = value; }
    void DeleteKey(std::string_view key) override { values.erase(std::string(key)); }
    void Save() override { ++saves; }
    void DeleteAll() override { values.clear(); }

    // These members are public so that tests can set the state and inspect the result without
    // going through the facade.
    bool busy = false;
    int saves = 0;
    std::map<std::string, std::string> values;

private:
    int32_t priority_;
};

class SaveStoreTest : public engine::testing::EngineTest {
protected:
    // Looks the storage up by type on each call and answers null once it is unregistered, so a
    // test that will put it back must keep the pointer first.
    std::shared_ptr<ISaveStorage> Preferences() const { return SaveStore::GetStorage<PlayerPrefsStorage>(); }
};

TEST_F(SaveStoreTest, BooleansReadTheTrueWordsInAnyCase) {
    for (const auto word : SaveStore::TrueWords()) {
        std::string upper(word);
        // The cast matters because toupper is undefined for negative char values other than EOF.
        for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        for (const std::string& text : {std::string(word), upper}) {
            SaveStore::SetString("flag", text);
            EXPECT_TRUE(SaveStore::GetBool("flag")) << text;
        }
    }
    // Near misses are included: "truth" shows that the whole word must match, and " true" that a
    // leading space is not skipped.
    for (const char* text : {"", "no", "false", "0", "truth", " true"}) {
        SaveStore::SetString("flag", text);
        EXPECT_FALSE(SaveStore::GetBool("flag")) << '"' << text << '"';
    }
    SaveStore::SetBool("flag", true);
    // True is written as the last of the true words, so reordering that list changes the stored
    // text.
    EXPECT_EQ(SaveStore::GetString("flag"), std::string(SaveStore::TrueWords().back()));
    SaveStore::SetBool("flag", false);
    EXPECT_FALSE(SaveStore::GetBool("flag"));
    EXPECT_FALSE(SaveStore::GetBool("missing"));
}

TEST_F(SaveStoreTest, NumbersReadZeroUnlessTheTextParsesAndFloatsRoundTrip) {
    SaveStore::SetString("level", "abc");
    // A text that is no number and a missing key both read as 0, so the caller cannot tell them
    // from a stored 0.
    EXPECT_EQ(SaveStore::GetInt("level"), 0);
    EXPECT_EQ(SaveStore::GetInt("missing"), 0);
    EXPECT_EQ(SaveStore::GetFloat("level"), 0.0f);
    SaveStore::SetInt("level", -42);
    EXPECT_EQ(SaveStore::GetString("level"), "-42");
    EXPECT_EQ(SaveStore::GetInt("level"), -42);
    // Exact equality means the text must carry enough digits: 1/3 has no finite decimal form, and
    // a float can need nine significant digits to come back unchanged. The other values cover a
    // small exponent and the top of the range.
    for (const float value : {0.1f, 1.0f / 3.0f, -2.5e-7f, 3.4e38f}) {
        SaveStore::SetFloat("volume", value);
        EXPECT_EQ(SaveStore::GetFloat("volume"), value) << *SaveStore::GetString("volume");
    }
    EXPECT_EQ(SaveStore::GetString("missing"), "") << "the preferences answer the empty text";
}

TEST_F(SaveStoreTest, AHigherPriorityStorageAnswersReadsWhileWritesReachBoth) {
    // Written past the facade, so the key exists in the preferences alone.
    PlayerPrefs::SetString("local", "kept");
    auto remote = std::make_shared<MemoryStorage>(1);
    SaveStore::RegisterStorage(remote);
    SaveStore::RegisterStorage(remote);
    ASSERT_EQ(SaveStore::Storages().size(), 2u) << "registering twice keeps one";
    EXPECT_EQ(SaveStore::Current(), remote);

    // The memory storage answers for a key it lacks, and there is no fallback to the preferences
    // that hold "kept".
    EXPECT_EQ(SaveStore::GetString("local"), std::nullopt);
    EXPECT_FALSE(SaveStore::HasKey("local"));
    SaveStore::SetString("shared", "both");
    EXPECT_EQ(remote->values["shared"], "both");
    EXPECT_EQ(PlayerPrefs::GetString("shared"), "both");
    remote->busy = true;
    EXPECT_TRUE(SaveStore::IsBusy());

    // Reads pass to the next by priority; among equals the earlier registered answers.
    auto second = std::make_shared<MemoryStorage>(1);
    SaveStore::RegisterStorage(second);
    EXPECT_EQ(SaveStore::Current(), remote);
    EXPECT_TRUE(SaveStore::UnregisterStorage(remote));
    // A second removal finds nothing and answers false instead of throwing.
    EXPECT_FALSE(SaveStore::UnregisterStorage(remote));
    EXPECT_EQ(SaveStore::Current(), second);
    EXPECT_TRUE(SaveStore::UnregisterStorage(second));
    EXPECT_EQ(SaveStore::Current(), Preferences());
    // The value hidden while a memory storage answered was never lost; it shows again once the
    // preferences are current.
    EXPECT_EQ(SaveStore::GetString("local"), "kept");
}

TEST_F(SaveStoreTest, DeleteAllClearsEveryStorageAndRaisesChangedOnce) {
    auto remote = std::make_shared<MemoryStorage>();
    SaveStore::RegisterStorage(remote);
    int changed = 0;
    // Kept in a variable because the same handler is needed again to unsubscribe.
    const auto handler = SaveStore::ChangedHandler::FromFunction([&changed] { ++changed; });
    SaveStore::add_Changed(handler);
    SaveStore::SetString("a", "1");
    SaveStore::DeleteKey("a");
    SaveStore::Save();
    // Setting a key, deleting one and saving raise no change event.
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(remote->saves, 1);
    SaveStore::SetString("b", "2");
    SaveStore::DeleteAll();
    // Two storages were cleared but the count is 1, so the event belongs to the call and not to
    // each storage.
    EXPECT_EQ(changed, 1);
    EXPECT_TRUE(remote->values.empty());
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    // The handler refers to the local counter, so it is removed before that goes out of scope.
    SaveStore::remove_Changed(handler);
}

TEST_F(SaveStoreTest, WithoutAStorageReadsAndWritesLogAndDoNothing) {
    ASSERT_TRUE(SaveStore::UnregisterStorage(Preferences()));
    int changed = 0;
    const auto handler = SaveStore::ChangedHandler::FromFunction([&changed] { ++changed; });
    SaveStore::add_Changed(handler);
    EXPECT_EQ(SaveStore::Current(), nullptr);
    EXPECT_FALSE(SaveStore::IsBusy());
    EXPECT_FALSE(SaveStore::HasKey("k"));
    EXPECT_EQ(SaveStore::GetString("k"), std::nullopt);
    EXPECT_EQ(SaveStore::GetInt("k"), 0);
    EXPECT_EQ(SaveStore::GetFloat("k"), 0.0f);
    EXPECT_FALSE(SaveStore::GetBool("k"));
    // Counted before the writes, so that the lines they add can be told from the six that came
    // before.
    const size_t readErrors = Errors().size();
    EXPECT_EQ(readErrors, 6u);
    SaveStore::SetString("k", "v");
    SaveStore::DeleteAll();
    // DeleteAll reached no storage, so it raises no event.
    EXPECT_EQ(changed, 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    const auto errors = Errors();
    // SetString and DeleteAll add one line each, which makes eight in all.
    ASSERT_EQ(errors.size(), readErrors + 2);
    EXPECT_NE(errors.front().message, errors.back().message) << "reads and writes say different things";
    SaveStore::remove_Changed(handler);
}

TEST_F(SaveStoreTest, AFullPreferencesStoreFailsTheSaveForTheCallerAndStopsIt) {
    auto remote = std::make_shared<MemoryStorage>();
    SaveStore::RegisterStorage(remote);  // after the preferences
    SaveStore::SetString("k", "v");
    PlayerPrefs::CurrentStore()->InjectStoreFull();
    // Save does not begin with the highest priority: the memory storage ranks above the
    // preferences, yet they were registered first, are saved first and throw before it is reached.
    EXPECT_THROW(SaveStore::Save(), engine::PlayerPrefsException);
    EXPECT_EQ(remote->saves, 0) << "storages after the failing one are not written";
}

TEST_F(SaveStoreTest, GetStorageFindsTheFirstOfItsTypeWhateverTheOrder) {
    auto remote = std::make_shared<MemoryStorage>();
    for (const bool preferencesFirst : {true, false}) {
        SCOPED_TRACE(preferencesFirst);
        auto preferences = Preferences();
        ASSERT_TRUE(preferences);
        // Both storages are taken out so that this round alone sets their order. In the first
        // round the memory storage is not registered yet, and removing it changes nothing.
        SaveStore::UnregisterStorage(preferences);
        SaveStore::UnregisterStorage(remote);
        if (preferencesFirst) SaveStore::RegisterStorage(preferences);
        SaveStore::RegisterStorage(remote);
        if (!preferencesFirst) SaveStore::RegisterStorage(preferences);
        EXPECT_EQ(SaveStore::GetStorage<PlayerPrefsStorage>(), preferences);
        EXPECT_EQ(SaveStore::GetStorage<MemoryStorage>(), remote);
        // Every storage matches the interface, so the place in the list decides the answer.
        EXPECT_EQ(SaveStore::GetStorage<ISaveStorage>(), SaveStore::Storages().front());
    }
    SaveStore::UnregisterStorage(remote);
    EXPECT_EQ(SaveStore::GetStorage<MemoryStorage>(), nullptr);
}

TEST_F(SaveStoreTest, LocalizeAnswersTheKeyInTheMainLanguage) {
    // The key itself comes back as the text, and an empty key gives an empty text.
    EXPECT_EQ(Localize("menu.start"), "menu.start");
    EXPECT_EQ(Localize(""), "");
}

} // namespace
} // namespace skarvel
