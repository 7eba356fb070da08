/*
 * Checks how command words lead to handlers. The shared table maps 34 words to 21 handler types,
 * and each actor's runner keeps one handler per type, so words with the same type share it while
 * another actor has its own. Lookup ignores case and whatever follows the colon, asks the table
 * first and then goes on to the actor's own actions. The tests reach this through Find, which asks
 * the runner of the actor made in SetUp.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>

#include "actions/CommandWords.h"
#include "actions/gates/WaitHandler.h"
#include "actions/handlers/CommandHandlerProvider.h"
#include "engine/lang/Exceptions.h"
#include "engine/reflection/TypeInfo.h"
#include "world/hits/ActorMessageHandler.h"
#include "tests/actions/ActionFixture.h"

namespace skarvel::testing {
namespace {

using engine::Ref;
namespace W = CommandWords;

class WordTableTest : public ActionTest {
protected:
    void SetUp() override {
        ActionTest::SetUp();
        actor = MakeActor("Crab");
        Step();
    }
    std::shared_ptr<ICommandHandler> Find(const std::string& text) { return actor->Runner->FindHandler(text); }

    Ref<ActorRoot> actor;
};

std::string Upper(std::string text) {
    // std::toupper is undefined for negative values other than EOF, and char may be signed, so
    // each character passes through unsigned char.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

TEST_F(WordTableTest, TheTableHoldsItsWordsOnceAndEveryWordFindsAHandlerOfItsType) {
    std::set<std::string, std::less<>> words;
    std::set<std::string_view> types;
    for (const auto& entry : CommandHandlerProvider::Entries()) {
        // Upper-casing first makes two spellings of one word collide: the second insert returns
        // false and the test fails.
        EXPECT_TRUE(words.insert(Upper(std::string(entry.word))).second) << entry.word;
        types.insert(entry.typeName);
    }
    EXPECT_EQ(words.size(), 34u);
    EXPECT_EQ(types.size(), 21u);

    for (const auto& entry : CommandHandlerProvider::Entries()) {
        const auto handler = Find(std::string(entry.word) + ":");
        ASSERT_TRUE(handler) << entry.word;
        EXPECT_EQ(engine::TypeInfo::OfInstance(engine::Box(handler))->FullName(), entry.typeName);
    }
    EXPECT_EQ(CommandHandlerProvider::FindType("nosuchword"), nullptr);
    EXPECT_EQ(Find("nosuchword"), nullptr);
}

TEST_F(WordTableTest, OneHandlerPerTypeAndActorWhateverTheWordOrItsCase) {
    const auto wait = Find(W::Wait);
    ASSERT_TRUE(std::dynamic_pointer_cast<WaitHandler>(wait));
    for (const std::string& text : {Upper(W::Wait), std::string(W::Wait) + ":0.5", std::string(W::Wait) + ":",
                                   std::string(W::Stall) + ":1:x", Upper(W::Stall)})
        EXPECT_EQ(Find(text), wait) << text;
    EXPECT_EQ(wait->Actor(), actor);

    auto other = MakeActor("Other");
    Step();
    std::map<std::string_view, std::shared_ptr<ICommandHandler>> mine, theirs;
    for (const auto& entry : CommandHandlerProvider::Entries()) {
        const std::string word(entry.word);
        const auto found = Find(Upper(word));
        // try_emplace keeps the first handler stored for a type. A later word of the same type, as
        // wait and stall are, is therefore compared with the handler the first word found.
        const auto [first, added] = mine.try_emplace(entry.typeName, found);
        EXPECT_EQ(found, first->second) << word << " shares its type's handler";
        const auto foreign = other->Runner->FindHandler(word);
        theirs.try_emplace(entry.typeName, foreign);
        EXPECT_EQ(foreign, theirs[entry.typeName]) << word;
        EXPECT_NE(foreign, found) << word << " on another actor";
        EXPECT_EQ(foreign->Actor(), other);
    }
}

TEST_F(WordTableTest, AnActorSetsUpTheTableBesideItselfAndOneMessageHandler) {
    AddAction<ProbeAction>(actor->gameObject(), "Probe");
    Step();
    ASSERT_TRUE(Find("probe"));
    // Without the actor's own provider its actions are gone, the table's words are not.
    ASSERT_TRUE(actor->Runner->RemoveProvider(SharedHandle(actor)));
    EXPECT_FALSE(Find("probe"));
    EXPECT_TRUE(Find(W::Chance));

    auto held = Make("Held");
    // Added before the actor, so the actor's set-up finds a message handler in place and must not
    // add a second. The actor from SetUp, which was given none here, must have exactly one too.
    held->AddComponent<ActorMessageHandler>();
    held->AddComponent<ActorRoot>();
    Step();
    EXPECT_EQ(held->GetComponents<ActorMessageHandler>().size(), 1u);
    EXPECT_EQ(actor->gameObject()->GetComponents<ActorMessageHandler>().size(), 1u);
}

TEST_F(WordTableTest, ATableWordIsAnsweredByTheTableBeforeAnActionOfThatName) {
    auto namesake = AddAction<NoteAction>(actor->gameObject(), "Namesake");
    // An action that carries a table word as its name: the table's handler still wins, and the
    // action hears nothing when the command runs.
    namesake->set_Name(W::Chance);
    auto probe = AddAction<ProbeAction>(actor->gameObject(), "Probe");
    Step();

    ASSERT_TRUE(Find(W::Chance));
    EXPECT_FALSE(std::dynamic_pointer_cast<NoteAction>(Find(W::Chance)));
    ASSERT_TRUE(actor->RunCommand(std::string(W::Chance) + ":1"));
    EXPECT_TRUE(namesake->Heard.empty());
    // Words the table lacks still reach the actor's actions.
    EXPECT_EQ(Find("probe"), probe->Handle());
}

} // namespace
} // namespace skarvel::testing
