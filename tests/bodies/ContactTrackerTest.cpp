/*
 * Checks when an actor's collider stops and resumes colliding with pass-through platforms. The
 * fixture parks the actor below a platform, so tests start with that pair ignored; they then move
 * it, raise actor events and compare the tracker's passing and solid state, the physics engine's
 * ignore flag for the collider pair, and whether a contact report is refused. Moves take effect
 * through a physics step, which MoveTo includes. The last test leaves the tracker aside and checks
 * which collider of a chain a point is measured against.
 */
#include <gtest/gtest.h>

#include <limits>

#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "bodies/platforms/ContactTracker.h"
#include "core/physics/CollisionIgnore.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "framework/groups/TaggedObject.h"
#include "tests/bodies/BodyFixture.h"

namespace skarvel::testing {
namespace {

using engine::Ref;
using engine::Vector3;

class ContactTrackerTest : public BodyTest {
protected:
    void SetUp() override {
        BodyTest::SetUp();
        platform = Platform("Ledge", {0, 2, 0});
        actor = MakeActor("Crab");
        body = actor->gameObject()->AddComponent<engine::Rigidbody>();
        body->set_useGravity(false);
        box = actor->gameObject()->AddComponent<engine::BoxCollider>();
        actor->gameObject()->AddComponent<TaggedObject>();  // the actor's collider group
        // Added after the body, box and tag group, so they are already on the object when the
        // tracker first runs.
        tracker = actor->gameObject()->AddComponent<ContactTracker>();
        MoveTo({0, 0.5f, 0});
    }
    Ref<PassThroughPlatform> Platform(const std::string& name, Vector3 at) {
        auto object = Make(name);
        object->transform()->set_position(at);
        auto collider = object->AddComponent<engine::BoxCollider>();
        collider->set_size({4, 0.2f, 1});
        return object->AddComponent<PassThroughPlatform>();
    }
    // Places the actor and runs one step so the tracker can react. The velocity is set again
    // afterwards because the step may have changed it, and later checks should still see the
    // requested rise.
    void MoveTo(Vector3 at, float rise = 0.0f) {
        body->transform()->set_position(at);
        body->set_velocity({0, rise, 0});
        Step();
        body->set_velocity({0, rise, 0});
    }
    // Asks the physics engine rather than the tracker, so a test can tell the tracker's view from
    // the actual state of the pair.
    bool Off(const Ref<PassThroughPlatform>& p) {
        return engine::Physics::GetIgnoreCollision(box, p->GetComponent<engine::BoxCollider>());
    }
    /// The detector's refusable report of touching the platform.
    bool ContactAccepted(const Ref<PassThroughPlatform>& p) {
        // Handlers receive this same object through the shared pointer, so a refusal made during
        // Invoke can be read back right after it.
        auto args = std::make_shared<SurfaceContactArgs>(std::string(), p->gameObject(),
                                                         p->GetComponent<engine::BoxCollider>());
        actor->Events->GetEvent<SurfaceContactArgs>(ActorEvents::Name(ActorEvents::kSurfaceContact))
            ->Invoke(engine::Box(), args);
        return args->Accepted();
    }
    template <class T>
    void Raise(int32_t id, std::shared_ptr<T> args) {
        actor->Events->GetEvent<T>(ActorEvents::Name(id))->Invoke(engine::Box(), args);
    }

    Ref<PassThroughPlatform> platform;
    Ref<ActorRoot> actor;
    Ref<engine::Rigidbody> body;
    Ref<engine::BoxCollider> box;
    Ref<ContactTracker> tracker;
};

TEST_F(ContactTrackerTest, RisingThroughKeepsPassingAndAboveItIsSolid) {
    EXPECT_TRUE(tracker->IsPassing(platform));
    EXPECT_TRUE(Off(platform));
    EXPECT_FALSE(ContactAccepted(platform));
    MoveTo({0, 2.3f, 0}, 2.0f);  // bottom inside the platform, still rising
    EXPECT_TRUE(tracker->IsPassing(platform));
    // The platform is 0.2 thick around y = 2, so its top is at 2.1; the actor's centre is now 0.6
    // above that and it no longer rises.
    MoveTo({0, 2.7f, 0}, 0.0f);
    EXPECT_FALSE(tracker->IsPassing(platform));
    EXPECT_TRUE(tracker->Solid().contains(platform));
    EXPECT_FALSE(Off(platform));
    EXPECT_TRUE(ContactAccepted(platform));
}

TEST_F(ContactTrackerTest, ADropRequestPassesTheNextPlatformTouchedUntilLanding) {
    MoveTo({0, 2.7f, 0});
    Raise(ActorEvents::kDropRequest, std::make_shared<engine::EventArgs>());
    // Half a second is still inside the request's window; the 1.1 s wait at the end of the test is
    // past it.
    StepSeconds(0.5);
    // The contact report ties the waiting request to a platform: it is refused, and that platform
    // becomes DropPlatform.
    EXPECT_FALSE(ContactAccepted(platform));
    EXPECT_EQ(tracker->DropPlatform(), platform);
    Step();
    EXPECT_TRUE(Off(platform));
    MoveTo({0, 1.0f, 0});
    // Landing ends the drop, so the same platform is solid again when the actor is next above it.
    Raise(ActorEvents::kGroundContactBegan, std::make_shared<SurfaceContactArgs>());
    EXPECT_FALSE(tracker->DropPlatform());
    MoveTo({0, 2.7f, 0});
    EXPECT_FALSE(Off(platform));

    // A request older than the window expires.
    Raise(ActorEvents::kDropRequest, std::make_shared<engine::EventArgs>());
    StepSeconds(1.1);
    EXPECT_TRUE(ContactAccepted(platform));
}

TEST_F(ContactTrackerTest, PairsComeBackWhenThePlatformLeavesAndSmallMovesDoNotRescan) {
    ASSERT_TRUE(Off(platform));
    platform->transform()->set_position({100, 2, 0});
    // The platform is already far away, but 0.05 of movement is too little to trigger a new scan,
    // so the old pair stays.
    MoveTo({0.05f, 0.5f, 0});
    EXPECT_TRUE(tracker->IsPassing(platform)) << "under the threshold nothing is looked at again";
    MoveTo({0.2f, 0.5f, 0});
    EXPECT_FALSE(tracker->IsPassing(platform));
    EXPECT_FALSE(Off(platform));
}

TEST_F(ContactTrackerTest, APauseOnAPlatformPairOutlivesTheTracker) {
    const auto ledge = platform->GetComponent<engine::BoxCollider>();
    MoveTo({0, 2.7f, 0});
    ASSERT_FALSE(Off(platform));
    // An endless pause held by someone other than the tracker; it overlaps the tracker's own
    // ignore while the actor is below.
    CollisionIgnore::IgnoreFor(box, ledge, std::numeric_limits<float>::infinity());
    MoveTo({0, 0.5f, 0});
    EXPECT_TRUE(tracker->IsPassing(platform));
    MoveTo({0, 2.7f, 0});
    EXPECT_FALSE(tracker->IsPassing(platform));
    EXPECT_TRUE(Off(platform)) << "leaving does not end someone else's pause";
    CollisionIgnore::Restore(box, ledge);
    EXPECT_FALSE(Off(platform));
}

TEST_F(ContactTrackerTest, AChainTestsTheColliderNearestInX) {
    auto chain = Make("Chain");
    // Created out of x order, so picking the first or last child would give wrong answers. The
    // links span x from 3 to 5, -1 to 1 and 1 to 3.
    for (float x : {4.0f, 0.0f, 2.0f}) {
        auto link = Make("Link", chain);
        link->transform()->set_position({x, x == 2.0f ? 1.0f : 0.0f, 0});  // the middle link sits higher
        link->AddComponent<engine::BoxCollider>()->set_size({2, 0.2f, 1});
    }
    auto platforms = chain->AddComponent<PassThroughPlatformChain>();
    ASSERT_EQ(platforms->GetColliders().size(), 3u);
    struct Case {
        float x, y;
        int32_t side;
    };
    // At x = 2.2 the nearest link is the raised one at y = 1, so 0.5 is below it (-1); at 0.4 it
    // is the link at y = 0, so 0.5 is above (1). Points beyond either end use the end link, and a
    // point inside a link gives 0.
    for (const Case c : {Case{2.2f, 0.5f, -1}, Case{0.4f, 0.5f, 1}, Case{-5, 0.5f, 1}, Case{9, 0.5f, 1},
                         Case{2.0f, 1.0f, 0}})
        EXPECT_EQ(platforms->GetSide(c.x, c.y, 0), c.side) << c.x << "," << c.y;
}

} // namespace
} // namespace skarvel::testing
