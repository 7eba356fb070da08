/*
 * Drives an actor's joint commands from text to result: a word and key go through RunCommand, and
 * the outcome is read back from the joint module, the FixedJoint components and a recorded list of
 * events. The fixture gives the actor a body without gravity and hooks the added and removed
 * events before a test body starts, so the list shows what the test's own commands caused, in
 * order. Steps are taken where an effect needs the engine to advance, such as component removal or
 * a command sequence.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/CommandWords.h"
#include "actions/joints/JointConnectionModule.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "tests/actions/ActionFixture.h"

namespace skarvel::testing {
namespace {

using engine::Box;
using engine::Ref;
namespace W = CommandWords;

class JointHandlerTest : public ActionTest {
protected:
    void SetUp() override {
        ActionTest::SetUp();
        actor = MakeActor("Crab");
        actor->gameObject()->AddComponent<engine::Rigidbody>()->set_useGravity(false);
        note = AddAction<NoteAction>(actor->gameObject(), "Note");
        Step();
        joints = actor->GetModule<JointConnectionModule>();
        // Both handlers write into one list, so a test can check the kind, the key and the order
        // of events with a single comparison.
        joints->JointAdded->AddHandler(Handler::FromFunction(
            [this](const Box&, const std::shared_ptr<JointEventArgs>& e) { events.push_back("added " + e->Key()); }));
        joints->JointRemoved->AddHandler(Handler::FromFunction(
            [this](const Box&, const std::shared_ptr<JointEventArgs>& e) { events.push_back("removed " + e->Key()); }));
    }
    Ref<engine::GameObject> Body(const std::string& name) {
        auto object = Make(name);
        object->AddComponent<engine::Rigidbody>()->set_useGravity(false);
        return object;
    }
    static std::string Text(const char* word, const std::string& key) { return std::string(word) + ":" + key; }
    // Null means either that the key has no fixed joint or that its joint connects to nothing.
    // Tests that need to tell these apart also check HasJoint.
    Ref<engine::Rigidbody> ConnectedBody(const std::string& key) {
        const auto joint = joints->GetJoint<engine::FixedJoint>(key);
        return joint ? joint->connectedBody() : Ref<engine::Rigidbody>();
    }

    using Handler = EventChannel<JointEventArgs>::Handler;
    Ref<ActorRoot> actor;
    Ref<NoteAction> note;
    std::shared_ptr<JointConnectionModule> joints;
    std::vector<std::string> events;
};

TEST_F(JointHandlerTest, TheGeneralWordAddsAFixedJointAndRetargetsAnExistingKey) {
    const auto rope = Body("Rope"), post = Body("Post");
    ASSERT_TRUE(actor->RunCommand(Text(W::Joint, "grab"), std::vector<Box>{Box(rope)}));
    ASSERT_TRUE(joints->GetJoint<engine::FixedJoint>("grab"));
    EXPECT_EQ(ConnectedBody("grab"), rope->GetComponent<engine::Rigidbody>());
    EXPECT_EQ(joints->Connected["grab"], rope);

    // Reusing the key must move the existing joint to the new body: the component count stays at 1
    // and no second event is raised.
    ASSERT_TRUE(actor->RunCommand(Text(W::Joint, "grab"), std::vector<Box>{Box(post)}));
    EXPECT_EQ(ConnectedBody("grab"), post->GetComponent<engine::Rigidbody>());
    EXPECT_EQ(actor->gameObject()->GetComponents<engine::FixedJoint>().size(), 1u);
    EXPECT_EQ(events, (std::vector<std::string>{"added grab"})) << "re-targeting raises nothing";

    ASSERT_TRUE(actor->RunCommand(Text(W::JointDisconnect, "grab")));
    EXPECT_FALSE(joints->HasJoint("grab"));
    // The module forgets the key at once, but the component is counted after a step, when its
    // removal has taken effect.
    Step();
    EXPECT_TRUE(actor->gameObject()->GetComponents<engine::FixedJoint>().empty());
    EXPECT_EQ(events, (std::vector<std::string>{"added grab", "removed grab"}));
}

TEST_F(JointHandlerTest, TheObjectIsTheTargetOnlyAsTheOneArgumentAndNoTargetConnectsNothing) {
    const auto rope = Body("Rope");
    struct Case {
        const char* key;
        std::vector<Box> args;
        bool connected;
    };
    for (const Case& c : {Case{"alone", {Box(rope)}, true}, Case{"two", {Box(rope), Box(1)}, false},
                          Case{"none", {}, false}, Case{"number", {Box(2)}, false}}) {
        ASSERT_TRUE(actor->RunCommand(Text(W::Joint, c.key), c.args)) << c.key;
        EXPECT_TRUE(joints->HasJoint(c.key)) << c.key;
        EXPECT_EQ(static_cast<bool>(ConnectedBody(c.key)), c.connected) << c.key;
    }
    // The four cases use different keys, so each adds a joint of its own and raises one added
    // event, even where nothing was connected.
    EXPECT_EQ(events.size(), 4u);
    // A target without a body stays recorded, unconnected.
    const auto ghost = Make("Ghost");
    ASSERT_TRUE(actor->RunCommand(Text(W::Joint, "ghost"), std::vector<Box>{Box(ghost)}));
    EXPECT_FALSE(ConnectedBody("ghost"));
    EXPECT_EQ(joints->Connected["ghost"], ghost);
    // Refused forms: the joint word without a key, and keys that contain a second colon.
    for (const std::string& text : {std::string(W::Joint), Text(W::Joint, "a") + ":b", Text(W::JointCheck, "x") + ":y"})
        EXPECT_FALSE(actor->RunCommand(text)) << text;
}

TEST_F(JointHandlerTest, TheCheckWordGatesASequence) {
    // The two commands are separated by a space and run in order, so the note is heard only if the
    // check succeeds.
    const std::string sequence = Text(W::JointCheck, "grab") + " note";
    EXPECT_FALSE(actor->RunCommand(Text(W::JointCheck, "grab")));
    actor->RunCommand(sequence);
    Step(3);
    EXPECT_TRUE(note->Heard.empty());

    actor->RunCommand(Text(W::Joint, "grab"));
    actor->RunCommand(sequence);
    Step(3);
    EXPECT_EQ(note->Heard.size(), 1u);
}

} // namespace
} // namespace skarvel::testing
