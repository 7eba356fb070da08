/*
 * These tests trigger a BreakApart on a host object and check what happens to the listed pieces.
 * Trigger works through Objects one at a time, Interval seconds apart, applying whichever options
 * are switched on. The pieces carry a BreakListener that writes each message it hears to the
 * shared CallLog, so the log shows both which pieces were broken and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bodies/attachment/BreakApart.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Registration.h"
#include "engine/time/Time.h"
#include "tests/bodies/BodyFixture.h"
#include "tests/support/CallLog.h"

namespace skarvel::testing {

using engine::testing::CallLog;

/// Hears the break's messages.
class BreakListener : public engine::MonoBehaviour {
public:
    // Each entry is the object's name and a suffix, so a test can tell the pieces and the messages
    // apart.
    void OnBreak() { CallLog::Record(name() + ".first"); }
    void OnBreakLoose() { CallLog::Record(name() + ".second"); }
    void OnBreakMessage(const std::string& text) { CallLog::Record(name() + "." + text); }
};

namespace {

using engine::Ref;

class BreakApartTest : public BodyTest {
protected:
    void SetUp() override {
        BodyTest::SetUp();
        host = Make("Host")->AddComponent<BreakListener>();
        // The log is shared by all tests, so entries from an earlier one have to go.
        CallLog::Clear();
    }
    Ref<engine::GameObject> Piece(const std::string& name) {
        auto piece = Make(name);
        // Pieces stay where they are made while a test steps through the intervals.
        piece->AddComponent<engine::Rigidbody>()->set_useGravity(false);
        piece->AddComponent<engine::BoxCollider>();
        piece->AddComponent<BreakListener>();
        return piece;
    }
    Ref<BreakListener> host;
    BreakApart breaking;
};

TEST_F(BreakApartTest, TheCooldownCountsFromTheStartAndAnEmptyListStartsNothing) {
    breaking.Prefabs = {Make("Spark")};
    breaking.Trigger(*host);
    // A spawned prefab would make a third object. The empty call also starts no cooldown, as the
    // next Trigger works at once.
    EXPECT_EQ(engine::Object::FindObjectsOfType<engine::GameObject>().size(), 2u);  // host and prefab only

    breaking.Objects = {Piece("A"), Piece("B")};
    breaking.SendFirstMessage = true;
    breaking.Interval = 0.5f;
    breaking.Cooldown = 0.7f;
    // A breaks at 0 s and B at 0.5 s. The trigger at about 0.4 s falls within the cooldown of 0.7
    // s and is ignored; the one at about 0.8 s is accepted and starts again with A.
    breaking.Trigger(*host);
    EXPECT_EQ(CallLog::Take(), (std::vector<std::string>{"A.first"}));
    Step(static_cast<int>(0.4f / engine::Time::fixedDeltaTime()));
    breaking.Trigger(*host);  // within the cooldown
    Step(static_cast<int>(0.4f / engine::Time::fixedDeltaTime()));
    EXPECT_EQ(CallLog::Take(), (std::vector<std::string>{"B.first"}));
    breaking.Trigger(*host);  // 0.8 s after the start, while the first break may still run
    EXPECT_EQ(CallLog::Take(), (std::vector<std::string>{"A.first"}));
}

TEST_F(BreakApartTest, EachObjectIsBrokenAsConfigured) {
    auto hinged = Piece("Hinged");
    auto hinge = hinged->AddComponent<engine::HingeJoint>();
    auto jointed = Piece("Jointed");
    jointed->AddComponent<engine::HingeJoint>();
    auto doomed = Piece("Doomed");
    breaking.Objects = {doomed};
    // With destruction and a message both switched on, destruction wins and the log stays empty.
    breaking.DestroyObjects = true;
    breaking.SendFirstMessage = true;
    breaking.Trigger(*host);
    Step();
    EXPECT_FALSE(doomed);
    EXPECT_TRUE(CallLog::Take().empty());  // a destroyed object is told nothing

    // A new value clears the options and also the cooldown state, so each part of the test starts
    // afresh.
    breaking = BreakApart();
    breaking.Objects = {hinged};
    breaking.MakeKinematic = true;
    breaking.ToggleSpring = true;
    breaking.ToggleLimits = true;
    breaking.DestroyCollider = true;
    breaking.SendSecondMessage = true;
    // The text is passed as the argument of OnBreakMessage, so it turns up in the log as
    // "Hinged.snap", after the second message.
    breaking.Message = "snap";
    breaking.Trigger(*host);
    Step();
    EXPECT_TRUE(hinged->GetComponent<engine::Rigidbody>()->isKinematic());
    EXPECT_TRUE(hinge->useSpring());
    EXPECT_TRUE(hinge->useLimits());
    EXPECT_FALSE(hinged->GetComponent<engine::Collider>());
    EXPECT_EQ(CallLog::Take(), (std::vector<std::string>{"Hinged.second", "Hinged.snap"}));

    breaking = BreakApart();
    breaking.Objects = {jointed};
    breaking.DestroyJoint = true;
    breaking.DestroyHost = true;
    breaking.Trigger(*host);
    Step();
    EXPECT_FALSE(jointed->GetComponent<engine::Joint>());
    // The host outlives the break by a short delay: it is still there after the first step and
    // gone about 0.12 s later.
    EXPECT_TRUE(host);
    Step(static_cast<int>(0.12f / engine::Time::fixedDeltaTime()));
    EXPECT_FALSE(host);
}

} // namespace
} // namespace skarvel::testing

ENGINE_REGISTRATION {
    using skarvel::testing::BreakListener;
    engine::Registration::Class<BreakListener>("tests.BreakListener")
        .Base<engine::MonoBehaviour>()
        .Method("OnBreak", &BreakListener::OnBreak)
        .Method("OnBreakLoose", &BreakListener::OnBreakLoose)
        .Method("OnBreakMessage", &BreakListener::OnBreakMessage);
}
