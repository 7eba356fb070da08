/*
 * Checks how an input library's customised bindings travel to a store and back, through the
 * engine's preferences and through a text file. Most tests change a control's binding, save, reset
 * the controls in memory or damage an entry, and load again, so that what is read back can only
 * come from the store. The static key helpers rebuild the key an entry is kept under, which lets a
 * test look at, plant or spoil one without going through the library. The preferences are reached
 * through static calls, so both libraries of a test write into the same place.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/console/Console.h"
#include "engine/io/File.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PlayerPrefsException.h"
#include "input/controls/AxisControl.h"
#include "input/controls/ButtonControl.h"
#include "input/storage/FileBindingStore.h"
#include "input/storage/PlayerPrefsSection.h"
#include "tests/input/InputFixture.h"

namespace skarvel::testing {
namespace {

class BindingStorageTest : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        // Jump has one binding slot; Steer has two, 0 for left and 1 for right, so a test can
        // change one slot and watch the other keep its default.
        jump = Add(std::make_shared<ButtonControl>("Jump", Pad("a")));
        steer = Add(std::make_shared<AxisControl>("Steer", Pad("left"), Pad("right")));
    }

    /// The preference that holds a control's entry in a library's section.
    static std::string EntryKey(InputLibrary& owner, InputControl& control) {
        // The key ends in the control's id, not its name, because several controls may share a
        // name.
        return InputTexts::kStoreKeyPrefix + owner.SectionName() + InputTexts::kLeafKeySeparator + control.Id();
    }
    static std::string IndexKey(InputLibrary& owner) {
        return PlayerPrefsSection::GetIndexKey(InputTexts::kStoreKeyPrefix, owner);
    }
    std::filesystem::path TempPath(const char* name) const {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name and the process id keep the files of tests that run side by side apart.
        return std::filesystem::path(::testing::TempDir()) /
               (std::string("skarvel_bindings_") + test->name() + "_" + std::to_string(::getpid()) + name);
    }

    std::shared_ptr<ButtonControl> jump;
    std::shared_ptr<AxisControl> steer;
};

TEST_F(BindingStorageTest, SavedBindingsAndOwnSettingsLoadBack) {
    jump->SetBinding(0, Pad("b"));
    jump->set_Threshold(0.7f);
    steer->SetBinding(1, Pad("d"));
    library->SaveBindings();
    InputLibrary::ResetControls(*library);
    // Any value but 0.7 will do here: the 0.7 expected below must then come from the store.
    jump->set_Threshold(-1.0f);

    library->LoadBindings();
    EXPECT_EQ(jump->GetBinding(0), Pad("b"));
    EXPECT_FLOAT_EQ(jump->Threshold(), 0.7f);
    EXPECT_EQ(steer->GetBinding(0), Pad("left"));
    EXPECT_EQ(steer->GetBinding(1), Pad("d"));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(BindingStorageTest, EachSaveReplacesThePreviousEntriesAndStillCommits) {
    const auto file = TempPath(".prefs");
    // A store on a file lets a second store object read what was really committed, not just what
    // is held in memory.
    engine::PlayerPrefs::SetStore(std::make_shared<engine::PreferencesStore>(file));
    jump->SetBinding(0, Pad("b"));
    steer->SetBinding(0, Pad("c"));
    library->SaveBindings();
    ASSERT_TRUE(engine::PlayerPrefs::HasKey(EntryKey(*library, *jump)));

    // Steer now has nothing customised, so the next save must remove its old entry as well as
    // write Jump's.
    steer->ResetBindings();
    library->SaveBindings();
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(EntryKey(*library, *jump)));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(EntryKey(*library, *steer)));

    jump->ResetBindings();
    library->SaveBindings();
    // What a fresh run reads from the file: the last save removed everything and was committed.
    const engine::PreferencesStore reopened(file);
    EXPECT_FALSE(reopened.HasKey(EntryKey(*library, *jump)));
    EXPECT_FALSE(reopened.HasKey(IndexKey(*library)));

    engine::PlayerPrefs::CurrentStore()->InjectStoreFull();
    // Jump was reset above, so without this change the save would have no entry to write when the
    // store fails.
    jump->SetBinding(0, Pad("b"));
    EXPECT_THROW(library->SaveBindings(), engine::PlayerPrefsException) << "a failing store reaches the caller";
    engine::PlayerPrefs::SetStore(nullptr);
    std::filesystem::remove(file);
}

TEST_F(BindingStorageTest, AGroupEntryIsWrittenOnlyOnceOneWasRead) {
    auto group = library->FindControl("Jump");
    // A group's key has its own separator, so its entry cannot be mistaken for that of a control
    // in it.
    const std::string groupKey =
        InputTexts::kStoreKeyPrefix + library->SectionName() + InputTexts::kGroupKeySeparator + group->Id();
    jump->SetBinding(0, Pad("b"));
    library->SaveBindings();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(groupKey));

    // Planted by hand from the group's own text while Jump is bound to b, so the entry is well
    // formed. Loading it marks the group as customised, and from then on a save writes the group's
    // entry too.
    engine::PlayerPrefs::SetString(groupKey, group->GetStoredText().value());
    library->LoadBindings();
    EXPECT_TRUE(group->HasCustomBindings());
    library->SaveBindings();
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(groupKey));
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(EntryKey(*library, *jump)));
}

TEST_F(BindingStorageTest, AnEmptyBindingFieldRestoresThatSlotsDefault) {
    steer->SetBinding(0, Pad("z"));
    // The text starts with the separator: field 0 is empty and field 1 holds q. Slot 0 therefore
    // goes from z back to left, and slot 1 becomes q.
    engine::PlayerPrefs::SetString(EntryKey(*library, *steer), ":" + Pad("q").ToText());
    library->LoadBindings();
    EXPECT_EQ(steer->GetBinding(0), Pad("left"));
    EXPECT_EQ(steer->GetBinding(1), Pad("q"));
}

TEST_F(BindingStorageTest, LibrariesOfAnotherNameOrSectionKeepTheirOwnEntries) {
    // Woken under another name, so that it does not give way to the fixture's library.
    auto holder = Make("menus");
    holder->SetActive(false);
    auto second = holder->AddComponent<InputLibrary>();
    second->Name = "Menus";
    holder->SetActive(true);
    auto menuJump = std::make_shared<ButtonControl>("Jump", Pad("a"));
    second->AddControls({menuJump});

    struct Case {
        const char* name;
        int32_t section;
    };
    // The first case sets the second library apart by its name, the second by its section number
    // under the default name.
    for (const Case& other : {Case{"Menus", 0}, Case{InputTexts::kDefaultLibraryName, 3}}) {
        // Without this, entries left by the first case could satisfy the checks of the second.
        engine::PlayerPrefs::DeleteAll();
        second->Name = other.name;
        second->SectionNumber = other.section;
        menuJump->SetBinding(0, Pad("m"));
        jump->SetBinding(0, Pad("b"));
        second->SaveBindings();
        library->SaveBindings();
        ASSERT_NE(IndexKey(*library), IndexKey(*second)) << other.name;

        // Saving with nothing customised removes this library's entries, and must leave those of
        // the other library alone.
        jump->ResetBindings();
        library->SaveBindings();
        menuJump->ResetBindings();
        second->LoadBindings();
        EXPECT_EQ(menuJump->GetBinding(0), Pad("m")) << other.name;
        EXPECT_TRUE(engine::PlayerPrefs::HasKey(IndexKey(*second))) << other.name;
    }
}

TEST_F(BindingStorageTest, AMalformedEntryIsSkippedAndTheOthersSurviveTheNextSave) {
    jump->SetBinding(0, Pad("b"));
    steer->SetBinding(0, Pad("c"));
    library->SaveBindings();
    // Two fields between bars, a shape that InputBinding::Parse refuses.
    engine::PlayerPrefs::SetString(EntryKey(*library, *steer), "Virtual|key");
    InputLibrary::ResetControls(*library);

    library->LoadBindings();
    EXPECT_EQ(jump->GetBinding(0), Pad("b"));
    EXPECT_FALSE(steer->HasCustomBindings());
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].message.find(steer->Id()), std::string::npos) << errors[0].message;

    // A second round after the failed load: the save replaces the stored entries, and Jump's must
    // be among the new ones.
    library->SaveBindings();
    InputLibrary::ResetControls(*library);
    library->LoadBindings();
    EXPECT_EQ(jump->GetBinding(0), Pad("b"));
}

TEST_F(BindingStorageTest, DisablingTheLibrarySavesAndANullStoreKeepsNothing) {
    jump->SetBinding(0, Pad("b"));
    library->set_enabled(false);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(EntryKey(*library, *jump)));

    // Emptied first, so an index key found at the end could only have been written while the store
    // was null.
    engine::PlayerPrefs::DeleteAll();
    library->Store = nullptr;
    library->set_enabled(true);
    library->set_enabled(false);
    library->LoadBindings();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(IndexKey(*library)));
}

TEST_F(BindingStorageTest, TheFileStoreRoundTripsWarnsOnBadLinesAndGoesWhenEmpty) {
    const auto path = TempPath(".txt").string();
    auto store = std::make_shared<FileBindingStore>(path);
    library->Store = store;
    jump->SetBinding(0, Pad("b"));
    steer->SetBinding(1, Pad("d"));
    library->SaveBindings();
    const std::string written = engine::File::ReadAllText(path);
    // With position 0, rfind only matches at the very start, so a result of 0 would mean that the
    // file opens with a UTF-8 byte order mark.
    EXPECT_NE(written.rfind("\xEF\xBB\xBF", 0), 0u);

    std::ofstream(path, std::ios::app) << "no separator here\n";
    InputLibrary::ResetControls(*library);
    library->LoadBindings();
    EXPECT_EQ(jump->GetBinding(0), Pad("b"));
    EXPECT_EQ(steer->GetBinding(1), Pad("d"));
    size_t warnings = 0;
    for (const auto& line : engine::Console::Lines())
        if (line.type == engine::LogType::Warning && line.message.find("no separator here") != std::string::npos)
            ++warnings;
    EXPECT_EQ(warnings, 1u);

    // With nothing customised the save removes the file instead of leaving an empty one behind.
    InputLibrary::ResetControls(*library);
    library->SaveBindings();
    EXPECT_FALSE(engine::File::Exists(path));
    library->Store = nullptr;
}

} // namespace
} // namespace skarvel::testing
