/*
 * Checks that preferences survive in an SQLite file, that unsaved changes stay out of it, and that
 * damage or a full disk costs no data. Many tests write through one PreferencesStore and read back
 * through another on the same path, so the second can only know what reached the file. Failures
 * are provoked with garbage files, foreign tables, a file size limit and InjectStoreFull, and are
 * observed through exceptions, the engine console and the files in the test's folder. The last two
 * tests go through the static PlayerPrefs functions, whose current store is shared state that has
 * to be replaced or reset before the test ends.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <csignal>
#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>

#include "engine/console/Console.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PlayerPrefsException.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/lang/Exceptions.h"
#include "engine/lang/StaticState.h"
#include "tests/engine/prefs/TempFolder.h"

namespace {

using engine::PreferencesStore;

class PreferencesStoreTest : public prefstest::TempFolder {};

// Binary mode keeps the bytes unchanged, so the result can be compared with what was written. A
// file that can't be opened reads as an empty string.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Searches whatever the shared console still holds, so callers clear it first when an earlier
// message could match too.
bool LoggedErrorContaining(const std::string& part) {
    for (const auto& line : engine::Console::Lines())
        if (line.type == engine::LogType::Error && line.message.find(part) != std::string::npos) return true;
    return false;
}

TEST_F(PreferencesStoreTest, EachTypeRoundTripsAcrossReopening) {
    const auto file = Path("prefs.sqlite");
    // These values strain a conversion: 0.1f has no exact binary form, -3.25e38f lies near the end
    // of the float range, and denorm_min is the smallest positive float. NaN is special in SQLite
    // as well, which turns a NaN bound as a real number into NULL.
    const float floats[] = {0.1f, -3.25e38f, std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
    {
        PreferencesStore store(file);
        store.SetInt("min", std::numeric_limits<int32_t>::min());
        store.SetInt("max", std::numeric_limits<int32_t>::max());
        for (size_t i = 0; i < std::size(floats); ++i) store.SetFloat("f" + std::to_string(i), floats[i]);
        // The quotes, the semicolon and the SQL text would break a statement built by joining
        // strings, and the two bytes C3 A9 are one UTF-8 character. The value must come back byte
        // for byte.
        store.SetString("text", "h\xC3\xA9llo 'quoted'; DROP TABLE prefs; --");
        store.SetString("empty", "");
        store.Save();
    }
    // The block above has closed the first store, so these reads depend on the file alone.
    PreferencesStore store(file);
    EXPECT_EQ(store.GetInt("min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(store.GetInt("max"), std::numeric_limits<int32_t>::max());
    for (size_t i = 0; i < std::size(floats); ++i) {
        // 7.0f isn't among the stored values, so a key that was lost shows up as a mismatch.
        const float got = store.GetFloat("f" + std::to_string(i), 7.0f);
        // NaN is unequal even to itself, so EXPECT_EQ could not pass for it.
        if (std::isnan(floats[i])) EXPECT_TRUE(std::isnan(got));
        else EXPECT_EQ(got, floats[i]) << i;
    }
    EXPECT_EQ(store.GetString("text"), "h\xC3\xA9llo 'quoted'; DROP TABLE prefs; --");
    // A stored empty string is a value, not a missing key: the key exists and the default isn't
    // used.
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty", "default"), "");
}

TEST_F(PreferencesStoreTest, EachKeyHoldsOneValueOfOneType) {
    PreferencesStore store;
    store.SetInt("k", 5);
    // Reading a key as another type gives the caller's default. The stored 5 is converted neither
    // to 5.0f nor to "5".
    EXPECT_EQ(store.GetFloat("k", 1.5f), 1.5f);
    EXPECT_EQ(store.GetString("k", "d"), "d");
    // A set replaces both value and type, so the integer is gone and GetInt falls back to -1.
    store.SetString("k", "five");
    EXPECT_EQ(store.GetInt("k", -1), -1);
    EXPECT_EQ(store.GetString("k"), "five");
    store.SetFloat("k", 2.5f);
    EXPECT_EQ(store.GetFloat("k"), 2.5f);
    EXPECT_EQ(store.GetString("k"), "");

    // Without a default from the caller, a missing key reads as 0, 0.0f or "", so only HasKey can
    // tell it from a stored zero.
    EXPECT_FALSE(store.HasKey("missing"));
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetFloat("missing"), 0.0f);
    EXPECT_EQ(store.GetString("missing"), "");
    EXPECT_EQ(store.GetInt("missing", 9), 9);
}

TEST_F(PreferencesStoreTest, WritesAreVisibleAtOnceAndReachTheFileOnlyOnSave) {
    const auto file = Path("prefs.sqlite");
    PreferencesStore store(file);
    store.SetInt("keep", 1);
    store.SetInt("drop", 2);
    store.Save();

    // The pending changes cover an overwritten key, a deleted key and a new key. The same store
    // must show them before Save.
    store.SetInt("keep", 10);
    store.DeleteKey("drop");
    store.SetString("new", "n");
    EXPECT_EQ(store.GetInt("keep"), 10);
    EXPECT_FALSE(store.HasKey("drop"));
    {
        // Both stores are open on one file here, so the first must not keep it locked between
        // saves.
        PreferencesStore other(file);  // sees only what was saved
        EXPECT_EQ(other.GetInt("keep"), 1);
        EXPECT_EQ(other.GetInt("drop"), 2);
        EXPECT_FALSE(other.HasKey("new"));
    }
    store.Save();
    PreferencesStore other(file);
    EXPECT_EQ(other.GetInt("keep"), 10);
    EXPECT_FALSE(other.HasKey("drop"));
    EXPECT_EQ(other.GetString("new"), "n");
}

TEST_F(PreferencesStoreTest, DeleteAllClearsSavedAndPendingKeysAndLaterSetsSurvive) {
    const auto file = Path("prefs.sqlite");
    {
        PreferencesStore store(file);
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.Save();
        // "c" is only pending while "a" and "b" are already in the file, so DeleteAll has to cover
        // both places.
        store.SetInt("c", 3);
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_FALSE(store.HasKey("c"));
        // Set after DeleteAll, so Save must clear first and write second. In the opposite order
        // "b" would be lost instead of reading 20.
        store.SetInt("b", 20);
        store.Save();
    }
    PreferencesStore store(file);
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("c"));
    EXPECT_EQ(store.GetInt("b"), 20);
}

TEST_F(PreferencesStoreTest, ClosingCleanlySavesPendingWrites) {
    // Neither folder exists yet, so opening the store has to create them. The temporary store
    // below dies at the end of its statement without a call to Save, which leaves the writing to
    // its destructor.
    const auto file = Path("sub/folder/prefs.sqlite");
    { PreferencesStore(file).SetString("quit", "saved"); }
    EXPECT_EQ(PreferencesStore(file).GetString("quit"), "saved");
}

TEST_F(PreferencesStoreTest, AFullStoreFailsTheSaveAndKeepsBothFileAndPendingWrites) {
    const auto file = Path("prefs.sqlite");
    PreferencesStore store(file);
    store.SetInt("a", 1);
    store.Save();
    store.SetInt("a", 2);
    store.SetInt("b", 3);
    // Makes one Save fail. The Save further down succeeds with no reset in between, so the
    // injected failure is used up by the first.
    store.InjectStoreFull();
    EXPECT_THROW(store.Save(), engine::PlayerPrefsException);
    EXPECT_EQ(store.GetInt("a"), 2);
    {
        PreferencesStore other(file);
        // The file still holds 1 and has no "b": a failed save must leave no part of its changes
        // behind.
        EXPECT_EQ(other.GetInt("a"), 1);
        EXPECT_FALSE(other.HasKey("b"));
    }
    // Nothing is set again before this retry, so 2 and 3 can only come from the writes kept after
    // the failure.
    store.Save();
    PreferencesStore other(file);
    EXPECT_EQ(other.GetInt("a"), 2);
    EXPECT_EQ(other.GetInt("b"), 3);
}

TEST_F(PreferencesStoreTest, AnUnreadableFileIsReportedAndMovedAsideNeverEmptied) {
    const auto file = Path("prefs.sqlite");
    const std::string garbage(4096, 'x');
    // The second round finds the first aside file still there and must move on to corrupt-2 rather
    // than overwrite it.
    for (const char* aside : {"prefs.sqlite.corrupt-1", "prefs.sqlite.corrupt-2"}) {
        // In the second round this replaces the good store saved by the first. The stream is a
        // temporary, so it is closed and flushed before the store opens the file.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << garbage;
        engine::Console::Clear();
        PreferencesStore store(file);
        EXPECT_TRUE(LoggedErrorContaining(aside)) << aside;
        EXPECT_EQ(ReadAll(Path(aside)), garbage);
        EXPECT_FALSE(store.HasKey("a"));
        store.SetInt("a", 1);
        store.Save();
    }
    EXPECT_EQ(PreferencesStore(file).GetInt("a"), 1);
}

// Writes a file through SQLite alone, as another program would.
void WriteWithSqlite(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    // ASSERT_EQ needs a function returning void, and a failure returns from this helper, not from
    // the test that called it.
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

TEST_F(PreferencesStoreTest, EmptyFilesAndTablesOfAnotherShapeAreMovedAsideLikeDamagedOnes) {
    // The second table lets the key 'a' appear twice, which breaks the rule of one value per key.
    // The third has the right table name but none of the expected columns.
    const struct {
        const char* name;
        const char* sql;  // null: a zero-byte file
    } cases[] = {
        {"zero bytes", nullptr},
        {"no primary key", "CREATE TABLE prefs(key TEXT NOT NULL, type INTEGER NOT NULL, value);"
                           "INSERT INTO prefs VALUES('a', 0, 1), ('a', 0, 2);"},
        {"other columns", "CREATE TABLE prefs(name TEXT PRIMARY KEY, data BLOB)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = Path("prefs.sqlite");
        // Removes the results of the previous case, so that each one starts without a store and
        // gets the name corrupt-1 again. remove_all accepts a path that doesn't exist.
        std::filesystem::remove_all(file);
        std::filesystem::remove_all(Path("prefs.sqlite.corrupt-1"));
        if (c.sql) WriteWithSqlite(file, c.sql);
        else std::ofstream(file, std::ios::binary);
        const std::string before = ReadAll(file);
        engine::Console::Clear();
        {
            PreferencesStore store(file);
            EXPECT_TRUE(LoggedErrorContaining("prefs.sqlite.corrupt-1"));
            // Rows of the rejected table aren't taken over, even where it held an 'a'.
            EXPECT_FALSE(store.HasKey("a"));
            store.SetInt("a", 3);
            store.Save();
            // Saving the same key twice shows that the new table replaces a row instead of adding
            // a second one; the reopened store must read 4.
            store.SetInt("a", 4);
            store.Save();
        }
        EXPECT_EQ(ReadAll(Path("prefs.sqlite.corrupt-1")), before);
        // Opening the replacement must log no read error, so the message from the first opening is
        // cleared before the check.
        engine::Console::Clear();
        EXPECT_EQ(PreferencesStore(file).GetInt("a"), 4);
        EXPECT_FALSE(LoggedErrorContaining("could not be read"));
    }
}

TEST_F(PreferencesStoreTest, AStoreThatCannotBeCreatedLeavesNoFileBehind) {
    // A file size limit of zero fails every write, as a full disk does.
    const auto file = Path("prefs.sqlite");
    // The limit applies to the whole process, so the old one is kept and put back before any check
    // runs.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the limit raises SIGXFSZ, which ends the process by default. When it is ignored,
    // the write fails with an error that the store can report.
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit none = saved;
    // Only the soft limit drops. The hard limit stays, so a process without privileges may raise
    // the soft one again.
    none.rlim_cur = 0;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
    // The outcome is kept in a flag and checked once the limit is lifted, because test output sent
    // to a file would hit the limit too.
    bool threw = false;
    try {
        PreferencesStore store(file);
    } catch (const engine::IOError&) {
        threw = true;
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_TRUE(threw);
    // A zero-byte file left here would be treated as damaged at the next start, as in the test
    // above.
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(Path("prefs.sqlite-journal")));
    PreferencesStore(file).SetInt("a", 1);  // the next start creates a proper store
    EXPECT_EQ(PreferencesStore(file).GetInt("a"), 1);
}

TEST_F(PreferencesStoreTest, PlayerPrefsReachTheCurrentStoreAndStartInMemory) {
    engine::PlayerPrefs::SetStore(nullptr);
    EXPECT_TRUE(engine::PlayerPrefs::CurrentStore()->File().empty());
    engine::PlayerPrefs::SetInt("memory", 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("memory"), 1);

    const auto file = Path("prefs.sqlite");
    // The test keeps no pointer of its own, so replacing the store later also destroys it, and
    // that is what triggers its last save.
    engine::PlayerPrefs::SetStore(std::make_shared<PreferencesStore>(file));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("memory"));
    engine::PlayerPrefs::SetFloat("volume", 0.5f);
    engine::PlayerPrefs::SetString("name", "ada");
    engine::PlayerPrefs::SetInt("gone", 1);
    engine::PlayerPrefs::DeleteKey("gone");
    EXPECT_EQ(engine::PlayerPrefs::GetString("name"), "ada");
    // The Save below uses up the injected failure and leaves the values pending, so the closing
    // store can still write them.
    engine::PlayerPrefs::CurrentStore()->InjectStoreFull();
    EXPECT_THROW(engine::PlayerPrefs::Save(), engine::PlayerPrefsException);
    engine::PlayerPrefs::SetStore(nullptr);  // the closing store saves

    PreferencesStore reopened(file);
    EXPECT_EQ(reopened.GetFloat("volume"), 0.5f);
    EXPECT_EQ(reopened.GetString("name"), "ada");
    EXPECT_FALSE(reopened.HasKey("gone"));
    engine::PlayerPrefs::DeleteAll();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("memory"));
}

TEST_F(PreferencesStoreTest, TheEndOfASessionSavesItsStoreAndTheNextStartsInMemory) {
    const auto file = Path("prefs.sqlite");
    engine::PlayerPrefs::SetStore(std::make_shared<PreferencesStore>(file));
    engine::PlayerPrefs::SetInt("pending", 3);
    // Drops the last reference to the store, whose destructor then writes the pending 3 to the
    // file.
    engine::StaticState::ResetAll();
    EXPECT_TRUE(engine::PlayerPrefs::CurrentStore()->File().empty());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("pending"));
    EXPECT_EQ(PreferencesStore(file).GetInt("pending"), 3);
    // The checks above used the new current store, so static state is reset once more before other
    // tests run.
    engine::StaticState::ResetAll();
}

} // namespace
