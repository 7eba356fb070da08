/*
 * Checks the actions that move an actor to another place: the reposition, which hides the actor
 * high up and then sets it down on tagged ground, and the teleport back to a starting point. The
 * fixture gives the actor a body without gravity, a listener for the turn command and a target at
 * x = 5. Tests lay slabs and markers, then add the action through AddReposition, whose Step starts
 * it, and then issue the command. Besides the landing spot they check that constraint locks and
 * camera following are restored, both after a normal run and after an interrupted one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/CommandWords.h"
#include "actions/movement/PointMarker.h"
#include "actions/movement/RepositionAction.h"
#include "actions/movement/TeleportAction.h"
#include "actors/orientation/ActorOrientation.h"
#include "bodies/constraints/ConstraintLockModule.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "framework/camera/CameraRig.h"
#include "framework/objects/KeyObjects.h"
#include "framework/tags/TagListSource.h"
#include "tests/actions/ActionFixture.h"
#include "tests/actions/AttachmentFixture.h"
#include "tests/audio/LogCapture.h"

namespace skarvel::testing {
namespace {

using engine::Box;
using engine::Ref;
using engine::Vector3;

class RepositionTest : public AttachmentTest {
protected:
    void SetUp() override {
        AttachmentTest::SetUp();
        body = actor->gameObject()->AddComponent<engine::Rigidbody>();
        body->set_useGravity(false);
        actor->transform()->set_eulerAngles({0, 90, 0});
        // Answers to the turn command and keeps the request, so a test can read the arguments the
        // reposition passed with it.
        turn = Make("Turn", actor->gameObject())->AddComponent<NoteAction>();
        turn->set_Name(CommandWords::Turn);
        target = Make("Target");
        target->transform()->set_position({5, 0, 0});
        Make("Keys")->AddComponent<KeyObjects>();
    }
    /// A slab whose top is at y = top, centred at x, tagged.
    void Slab(float x, float top, const std::string& tag) {
        auto slab = Make("Slab" + std::to_string(slabs++));
        // The box is 1 high, so its centre lies half a unit under the wanted top. A top of 2, for
        // example, puts the centre at 1.5.
        slab->transform()->set_position({x, top - 0.5f, 0});
        slab->AddComponent<engine::BoxCollider>()->set_size({60, 1, 4});
        slab->AddComponent<TagListSource>()->Tags = {tag};
    }
    Ref<RepositionAction> AddReposition(float distance) {
        auto action = Make("Blink", actor->gameObject())->AddComponent<RepositionAction>();
        action->set_Name("blink");
        // Equal bounds turn the range into one fixed distance, which makes the landing point
        // predictable.
        action->DistanceRange = std::make_shared<FloatRange>(distance, distance);
        // Starts the action. Markers have to exist before this call, since they are read once.
        Step();
        return action;
    }
    std::shared_ptr<Request> Blink(std::vector<Box> args = {}) { return actor->RunCommand("blink", std::move(args)); }
    void Wait(float seconds) {
        // Runs whole fixed steps until the time is reached, so the wait can be slightly longer
        // than asked.
        for (float t = 0; t < seconds; t += runtime().time().fixedDeltaTime) Step();
    }

    Ref<engine::Rigidbody> body;
    Ref<NoteAction> turn;
    Ref<engine::GameObject> target;
    int slabs = 0;
};

// The slab on top at 2 is decor and does not count, so the landing ground is the mud at 0, not the
// lower ground at -2. The actor ends 3 above it, at x = 0 + 12. The target at x = 5 is then to its
// left, which gives the final facing.
TEST_F(RepositionTest, ItLandsAboveTheHighestTaggedGroundFacingTheTarget) {
    Slab(12, 2, Tags::Decor);
    Slab(12, 0, Tags::MudGround);
    Slab(12, -2, Tags::Ground);
    auto action = AddReposition(12);
    // A reference to the live list, so the comparison at the end sees its current size, while the
    // count on the next line is a copy from before the command.
    const auto& locks = actor->GetModule<ConstraintLockModule>()->Requests;
    const size_t locksBefore = locks.size();
    auto request = Blink({Box(target)});
    ASSERT_TRUE(request && request->IsRunning());
    Step();
    // One step in, the actor is parked at height 100 and held there by its constraints; it comes
    // down during the wait that follows.
    EXPECT_NEAR(actor->transform()->position().y, 100.0f, 1e-3f);
    EXPECT_EQ(static_cast<int32_t>(body->constraints()), 126);
    Wait(0.6f);
    EXPECT_TRUE(request->IsDone());
    EXPECT_NEAR(actor->transform()->position().x, 12.0f, 1e-3f);
    EXPECT_NEAR(actor->transform()->position().y, 3.0f, 1e-3f);
    EXPECT_EQ(ActorOrientation::GetFacing(*actor->transform()), FacingDirection::Left);
    ASSERT_FALSE(turn->Heard.empty());
    EXPECT_EQ(turn->Heard.back()->Args()->at(1).As<int32_t>(), 100);
    EXPECT_EQ(locks.size(), locksBefore);
}

// With no target, the actor goes 20 along its facing, from x = 0 to 20, and ends looking back to
// where it came from.
TEST_F(RepositionTest, WithoutATargetItMovesAheadAndTurnsBack) {
    Slab(20, 0, Tags::Ground);
    AddReposition(20);
    Blink();
    Wait(0.7f);
    EXPECT_NEAR(actor->transform()->position().x, 20.0f, 1e-3f);
    EXPECT_EQ(ActorOrientation::GetFacing(*actor->transform()), FacingDirection::Left);
}

// The slab's top at -31 is beyond the ray's reach. The refusal must leave the position exactly as
// it was and log a single error.
TEST_F(RepositionTest, NoGroundWithinTheRayCancelsWithTheErrorAndStays) {
    Slab(12, -31, Tags::Ground);
    AddReposition(12);
    LogCapture log(LogLevel::Error);
    auto request = Blink({Box(target)});
    Step();
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->State(), Request::Failed);
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(actor->transform()->position(), Vector3::zero());
}

// The marker stands at x = 30. Side -1 forbids x < 30 and allows 30 itself; side 1 forbids 30 and
// everything to its right.
TEST_F(RepositionTest, MarkersForbidTheirSide) {
    struct Case {
        const char* label;
        int32_t side;
        bool onlyWhileHolding;
        float distance;
        bool allowed;
    };
    const Case cases[] = {
        {"left of a left marker", -1, false, 29, false},
        {"on a left marker", -1, false, 30, true},
        {"on a right marker", 1, false, 30, false},
        {"right of a right marker", 1, false, 31, false},
        {"left of a right marker", 1, false, 29, true},
        {"a holding marker while not holding", 1, true, 31, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto marker = Make("Marker")->AddComponent<PointMarker>();
        marker->transform()->set_position({30, 0, 0});
        marker->Side = c.side;
        marker->OnlyWhileHolding = c.onlyWhileHolding;
        EXPECT_EQ(marker->Allows(false, {c.distance, 0, 0}), c.allowed);
        // Removed after each case, because the action created later collects the markers it finds
        // and must end up with just one.
        engine::Object::DestroyImmediate(marker->gameObject());
    }
    // While holding the primary object the holding marker applies; the action reads the markers once.
    auto marker = Make("Marker")->AddComponent<PointMarker>();
    marker->transform()->set_position({30, 0, 0});
    marker->Side = 1;
    marker->OnlyWhileHolding = true;
    EXPECT_FALSE(marker->Allows(true, {31, 0, 0}));
    Slab(31, 0, Tags::Ground);
    auto action = AddReposition(31);
    ASSERT_EQ(action->Markers.size(), 1u);
    auto crate = MakeCrate("Crate");
    // The crate has to be both held by the actor and the primary object for the marker to apply.
    // The landing point 0 + 31 is then on the forbidden side of 30, although there is ground
    // there.
    slots->Place(1, crate, slots->Attach(1, crate, false), Vector3::zero());
    KeyObjects::SetPrimary(crate);
    auto refused = Blink();
    Step();
    EXPECT_EQ(refused->State(), Request::Failed);
    EXPECT_EQ(actor->transform()->position(), Vector3::zero());
}

TEST_F(RepositionTest, ADisableWhileHiddenPutsTheActorBackUnfrozenWithTheCameraFollowing) {
    Slab(12, 0, Tags::Ground);
    auto rig = Make("Rig")->AddComponent<CameraRig>();
    auto crate = MakeCrate("Crate");
    slots->Place(1, crate, slots->Attach(1, crate, false), Vector3::zero());
    KeyObjects::SetFocus(crate);
    auto action = AddReposition(12);
    const size_t locksBefore = actor->GetModule<ConstraintLockModule>()->Requests.size();
    // Moved off the origin after the action has started, so going back to the place of departure
    // can be told from a reset to zero.
    actor->transform()->set_position({1, 0, 0});
    auto request = Blink({Box(target)});
    Step();
    ASSERT_NEAR(actor->transform()->position().y, 100.0f, 1e-3f);
    ASSERT_FALSE(rig->FollowEnabled);
    // No Step follows, so the position, the locks, the camera and the request must all be settled
    // within this call.
    action->set_enabled(false);
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(actor->transform()->position(), Vector3(1, 0, 0));
    EXPECT_TRUE(rig->FollowEnabled);
    EXPECT_EQ(actor->GetModule<ConstraintLockModule>()->Requests.size(), locksBefore);
}

TEST_F(RepositionTest, TeleportReturnsToWhereItStarted) {
    actor->transform()->set_position({4, 2, 0});
    auto teleport = Make("Home", actor->gameObject())->AddComponent<TeleportAction>();
    teleport->set_Name("home");
    // The return point is taken when the action starts, so this Step must come after the actor is
    // placed at (4, 2) and before it is moved away.
    Step();
    actor->transform()->set_position({40, 9, 0});
    actor->RunCommand("home");
    EXPECT_EQ(actor->transform()->position(), Vector3(4, 2, 0));
}

} // namespace
} // namespace skarvel::testing
