/*
 * Sends messages by method name to game objects and checks which scripts answer, in what order,
 * and what is logged when none can. The scripts append "object.method" lines to CallLog, and each
 * test compares the drained log, the error list or both with what it expects. The registration
 * block ties the name strings to member functions, so a message name used here has to match a
 * string registered there.
 */
#include <gtest/gtest.h>

#include "engine/reflection/Registration.h"
#include "tests/support/EngineTest.h"

namespace engine::testing {
namespace {

class Receiver : public MonoBehaviour {
public:
    void OnPing() { CallLog::Record(name() + ".OnPing"); }
    void OnHit(int damage) { CallLog::Record(name() + ".OnHit " + std::to_string(damage)); }
    // The yield splits the body in two, so the log shows how far the routine has run: begin on the
    // first resume, end on the next.
    Routine OnFade() {
        CallLog::Record(name() + ".fade.begin");
        co_yield nullptr;
        CallLog::Record(name() + ".fade.end");
    }
};
// Inherits its base's message methods.
class LoudReceiver : public Receiver {};

} // namespace
} // namespace engine::testing

// LoudReceiver registers just its base, so a message reaches it through the methods listed for
// Receiver.
ENGINE_REGISTRATION {
    using namespace engine::testing;
    engine::Registration::Class<Receiver>("tests.Receiver")
        .Base<engine::MonoBehaviour>()
        .Method("OnPing", &Receiver::OnPing)
        .Method("OnHit", &Receiver::OnHit)
        .Method("OnFade", &Receiver::OnFade);
    engine::Registration::Class<LoudReceiver>("tests.LoudReceiver").Base<Receiver>();
}

namespace engine::testing {
namespace {

using Calls = std::vector<std::string>;

class SendMessageTest : public EngineTest {};

TEST_F(SendMessageTest, ReachesEveryScriptOfAnActiveObjectEnabledOrNot) {
    auto object = Make("o");
    // The disabled script still counts: two scripts times three messages give the six log entries
    // below.
    object->AddComponent<Receiver>()->set_enabled(false);
    object->AddComponent<LoudReceiver>();
    object->SendMessage("OnPing");
    object->SendMessage("OnPing", Box(5));  // a parameterless method also answers a message with a value
    object->SendMessage("OnHit", Box(12));
    EXPECT_EQ(CallLog::Take(),
              (Calls{"o.OnPing", "o.OnPing", "o.OnPing", "o.OnPing", "o.OnHit 12", "o.OnHit 12"}));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SendMessageTest, NothingReachesAnInactiveObjectAndAMissingReceiverIsAnError) {
    auto object = Make("o");
    object->AddComponent<Receiver>();
    object->SetActive(false);
    object->SendMessage("OnPing", SendMessageOptions::DontRequireReceiver);
    EXPECT_TRUE(Errors().empty());
    // Without the option the receiver is required, so an inactive object gives the first error.
    // Reactivating it makes the second error depend on the unknown name alone.
    object->SendMessage("OnPing");
    object->SetActive(true);
    object->SendMessage("Nobody");
    EXPECT_EQ(CallLog::Take(), Calls{});
    auto errors = Errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[1].message, "SendMessage Nobody has no receiver!");
    EXPECT_EQ(errors[1].contextId, object->GetInstanceID());
}

TEST_F(SendMessageTest, ARoutineReturningMethodIsStartedAsARoutine) {
    auto object = Make("o");
    object->AddComponent<Receiver>();
    object->SendMessage("OnFade");
    EXPECT_EQ(CallLog::Take(), Calls{"o.fade.begin"});
    // The second half waits for a frame step, which shows that SendMessage started the routine and
    // did not run it to its end.
    Step();
    EXPECT_EQ(CallLog::Take(), Calls{"o.fade.end"});
}

TEST_F(SendMessageTest, UpwardsAndBroadcastWalkTheHierarchy) {
    auto top = Make("top");
    top->AddComponent<Receiver>();
    auto middle = Make("middle", top);
    auto bottom = Make("bottom", middle);
    bottom->AddComponent<Receiver>();
    auto off = Make("off", middle);
    off->AddComponent<Receiver>();
    off->SetActive(false);
    // Upwards begins with the sender itself. The middle object has no script and is passed over
    // without an error.
    bottom->SendMessageUpwards("OnPing");
    top->BroadcastMessage("OnPing");
    // A broadcast goes down from its starting object, and the inactive "off" is skipped although
    // it has a script.
    middle->GetComponent<Transform>()->BroadcastMessage("OnHit", Box(1));
    EXPECT_EQ(CallLog::Take(), (Calls{"bottom.OnPing", "top.OnPing", "top.OnPing", "bottom.OnPing", "bottom.OnHit 1"}));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SendMessageTest, AValueOfTheWrongTypeIsLoggedNotThrown) {
    auto object = Make("o");
    object->AddComponent<Receiver>();
    EXPECT_NO_THROW(object->SendMessage("OnHit", Box("text")));
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0].type, LogType::Exception);
}

} // namespace
} // namespace engine::testing
