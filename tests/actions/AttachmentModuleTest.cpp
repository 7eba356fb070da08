/*
 * Takes crates through the slots of an actor: Attach yields what hangs on the body, a copy or the
 * crate itself, Place parents it to the body part, Confirm ends the pending state, and Detach and
 * Release lead back into the world. The fixture supplies the actor and two parts; slot 1 hangs on
 * the pelvis, slot 2 on the hand. The calls change the slot's entry at once, while the end of a
 * copy or the clearing of a disabled actor is checked after a Step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "actions/CommandWords.h"
#include "actions/attachment/AttachOnStart.h"
#include "actions/attachment/AttachmentCondition.h"
#include "actions/attachment/SlotMarker.h"
#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "tests/actions/AttachmentFixture.h"
#include "tests/audio/LogCapture.h"

namespace skarvel::testing {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

// Reads the module's entry itself; a slot without one gives 0. In the pick-up below the state goes
// from 1 after Attach to 2 after Confirm and 3 after Detach.
int32_t StateOf(const AttachmentModule& slots, int32_t slot) {
    std::shared_ptr<AttachmentEntry> entry;
    return slots.Entries.TryGetValue(slot, entry) ? entry->State : 0;
}

TEST_F(AttachmentTest, APickUpMovesTheSlotThroughItsStatesAndBackIntoTheWorld) {
    auto crate = MakeCrate("Crate");
    std::vector<int32_t> released;
    slots->Released->AddHandler(engine::EventHandler<AttachmentEventArgs>::FromFunction(
        [&](const engine::Box&, const std::shared_ptr<AttachmentEventArgs>& args) { released.push_back(args->Slot()); }));

    // With true as the last argument the slot waits for Confirm. The crate is in mode 0, so a copy
    // is handed out and the crate is already switched off here, before Place.
    const auto proxy = slots->Attach(1, crate, true);
    ASSERT_TRUE(proxy);
    EXPECT_NE(proxy, crate);
    EXPECT_FALSE(crate->activeSelf());
    EXPECT_EQ(StateOf(*slots, 1), 1);
    slots->Place(1, crate, proxy, Vector3(0.5f, 0.0f, 0.0f));
    EXPECT_EQ(StateOf(*slots, 1), 1);  // pending until confirmed
    EXPECT_EQ(proxy->transform()->parent(), pelvis->transform());
    EXPECT_EQ(crate->transform()->parent(), slots->Holder);
    slots->Confirm(1, crate);
    EXPECT_EQ(StateOf(*slots, 1), 2);
    EXPECT_TRUE(slots->IsHolding(crate));
    EXPECT_EQ(slots->HasAny(), 1);

    // Moving the actor separates the two positions: on release the crate takes the copy's x, but
    // its z is 0 and not the actor's 3.
    actor->transform()->set_position(Vector3(0.0f, 0.0f, 3.0f));
    // A detached slot is neither held nor free: object, proxy and count are empty, yet the entry
    // stays in state 3 and blocks the slot until Release.
    EXPECT_EQ(slots->Detach(1), proxy);
    EXPECT_EQ(StateOf(*slots, 1), 3);
    EXPECT_FALSE(slots->GetObject(1));
    EXPECT_FALSE(slots->GetProxy(1));
    EXPECT_FALSE(slots->IsHolding(crate));
    EXPECT_EQ(slots->HasAny(), 0);
    EXPECT_FALSE(slots->IsSlotFree(1));
    EXPECT_TRUE(slots->IsDetached(1));

    const Vector3 carried = proxy->transform()->position();
    EXPECT_EQ(slots->Release(1), crate);
    EXPECT_TRUE(slots->IsSlotFree(1));
    EXPECT_TRUE(crate->activeSelf());
    EXPECT_FALSE(crate->transform()->parent());
    EXPECT_FALSE(crate->GetComponent<engine::Rigidbody>()->isKinematic());
    EXPECT_FLOAT_EQ(crate->transform()->position().x, carried.x);
    EXPECT_FLOAT_EQ(crate->transform()->position().z, 0.0f);
    EXPECT_EQ(released, std::vector<int32_t>{1});
    Step();
    EXPECT_FALSE(proxy);
}

TEST_F(AttachmentTest, RefusalsAreLoggedAndChangeNothing) {
    auto crate = MakeCrate("Crate");
    auto other = MakeCrate("Other");
    slots->Place(1, crate, slots->Attach(1, crate, false), Vector3::zero());
    LogCapture log(LogLevel::Error);
    EXPECT_FALSE(slots->Attach(1, other, false));
    EXPECT_EQ(slots->GetObject(1), crate);
    EXPECT_TRUE(other->activeSelf());
    EXPECT_EQ(slots->ToSlot(99), 1);
    EXPECT_EQ(slots->ToSlot(4), 4);
    EXPECT_FALSE(slots->Detach(2));
    EXPECT_FALSE(slots->Release(3));
    // One entry for each refused call: Attach on the full slot, ToSlot(99), Detach and Release on
    // empty slots. Index 1 is therefore the ToSlot entry, which must name the number.
    EXPECT_EQ(log.Entries().size(), 4u);
    EXPECT_NE(log.Entries()[1].Message.find("99"), std::string::npos);
}

TEST_F(AttachmentTest, ADisabledActorDestroysWhatItCarriedAndStartsAgainWithFreeSlots) {
    auto first = MakeCrate("First");
    // Mode 2 hangs up the crate itself, so the test covers a hidden original with its copy as well
    // as a load without one.
    auto second = MakeCrate("Second", 2);
    const auto proxy = slots->Attach(1, first, false);
    slots->Place(1, first, proxy, Vector3::zero());
    slots->Place(2, second, slots->Attach(2, second, true), Vector3::zero());
    actor->set_enabled(false);
    Step();
    actor->set_enabled(true);
    Step();
    EXPECT_FALSE(first);
    EXPECT_FALSE(proxy);
    EXPECT_FALSE(second);
    EXPECT_TRUE(slots->IsSlotFree(1));
    EXPECT_TRUE(slots->IsSlotFree(2));
    auto third = MakeCrate("Third");
    EXPECT_TRUE(slots->Attach(1, third, false));
}

TEST_F(AttachmentTest, CarryModesChooseWhatHangsOnTheBody) {
    auto prefab = Make("CratePrefab");
    prefab->SetActive(false);
    struct Case {
        int32_t mode;
        bool withPrefab;
        bool withPhysics;
    };
    // Mode 1 hangs up the crate's prefab, and without one it ends in the same stripped copy as
    // mode 0. Mode 2 carries the crate itself. The last case has no physics object to name a mode
    // and still gets a stripped copy, with one log entry.
    for (const Case c : {Case{0, false, true}, Case{1, true, true}, Case{1, false, true}, Case{2, false, true},
                         Case{0, false, false}}) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << (c.withPrefab ? " with prefab" : "")
                                        << (c.withPhysics ? "" : " without physics object"));
        auto crate = MakeCrate("Crate", c.mode, c.withPhysics);
        crate->transform()->set_localScale(Vector3(2.0f, 2.0f, 2.0f));
        if (c.withPrefab) crate->GetComponent<PhysicsObject>()->CarryPrefab = prefab;
        LogCapture log;
        const auto proxy = slots->Attach(2, crate, false);
        ASSERT_TRUE(proxy);
        EXPECT_EQ(log.Entries().size(), c.withPhysics ? 0u : 1u);
        slots->Place(2, crate, proxy, Vector3::zero());
        if (c.mode == 2) {
            EXPECT_EQ(proxy, crate);
            EXPECT_TRUE(crate->activeSelf());
            EXPECT_NE(crate->transform()->parent(), slots->Holder);
        } else if (c.withPrefab) {
            EXPECT_EQ(proxy->name().rfind("CratePrefab", 0), 0u);
        } else {
            // The stripped copy shows the crate and keeps its particles, nothing that joins physics.
            EXPECT_TRUE(proxy->GetComponent<engine::MeshRenderer>());
            EXPECT_TRUE(proxy->GetComponent<engine::ParticleSystem>());
            EXPECT_FALSE(proxy->GetComponent<PhysicsObject>());
            EXPECT_FALSE(proxy->GetComponent<engine::Rigidbody>());
            EXPECT_FALSE(proxy->GetComponent<engine::Collider>());
            EXPECT_FLOAT_EQ(proxy->transform()->lossyScale().x, 2.0f);
        }
        // Compared in mode 2 alone, where the crate itself hung on the hand and must be let go at
        // that place.
        const Vector3 before = crate->transform()->position();
        slots->Release(2);
        EXPECT_TRUE(crate->activeSelf());
        EXPECT_FALSE(crate->transform()->parent());
        if (c.mode == 2) {
            EXPECT_FLOAT_EQ(crate->transform()->position().x, before.x);
        }
        engine::Object::DestroyImmediate(crate);
        Step();
    }
}

TEST_F(AttachmentTest, ADestroyedCopyFreesItsSlotTheNextFrame) {
    auto crate = MakeCrate("Crate");
    const auto proxy = slots->Attach(1, crate, false);
    slots->Place(1, crate, proxy, Vector3::zero());
    int released = 0;
    slots->Released->AddHandler(engine::EventHandler<AttachmentEventArgs>::FromFunction(
        [&](const engine::Box&, const std::shared_ptr<AttachmentEventArgs>&) { ++released; }));
    // The copy vanishes without a call to the module. Its entry keeps the slot occupied until the
    // next frame, which releases the crate and raises Released once.
    engine::Object::DestroyImmediate(proxy);
    EXPECT_FALSE(slots->IsSlotFree(1));
    Step();
    EXPECT_TRUE(slots->IsSlotFree(1));
    EXPECT_EQ(released, 1);
    EXPECT_TRUE(crate->activeSelf());
}

TEST_F(AttachmentTest, AnAnchorSetsThePoseAndItsMarkerStepsTheTurn) {
    // Without an anchor the copy sits at the offset and keeps its rotation.
    auto plain = MakeCrate("Plain");
    plain->transform()->set_rotation(engine::Quaternion::Euler(0.0f, 30.0f, 0.0f));
    const auto plainProxy = slots->Attach(1, plain, false);
    const auto kept = plainProxy->transform()->localRotation();
    slots->Place(1, plain, plainProxy, Vector3(0.2f, 0.3f, 0.0f));
    EXPECT_FLOAT_EQ(plainProxy->transform()->localPosition().y, 0.3f);
    EXPECT_FLOAT_EQ(plainProxy->transform()->localRotation().y, kept.y);

    std::set<int> turns;
    // The marker turns the copy by a multiple of StepAngles, here 0, 90, 180 or 270 degrees. If
    // the four are equally likely, 40 tries miss one about 4 times in 100,000, as 4 * 0.75^40 is
    // 0.00004.
    for (int i = 0; i < 40; ++i) {
        auto crate = MakeCrate("Marked");
        auto anchor = Make(CommandWords::AttachmentAnchor, crate);
        anchor->transform()->set_localPosition(Vector3(0.0f, 0.5f, 0.0f));
        anchor->AddComponent<SlotMarker>()->StepAngles = Vector3(0.0f, 90.0f, 0.0f);
        const auto proxy = slots->Attach(2, crate, false);
        // The anchor lies 0.5 above the crate's origin and the offset is 1, so the copy's origin
        // has to rest at 0.5 for the anchor to reach 1.
        slots->Place(2, crate, proxy, Vector3(0.0f, 1.0f, 0.0f));
        // The anchor rests at the offset in the hand's space.
        EXPECT_NEAR(hand->transform()->InverseTransformPoint(proxy->transform()->Find(CommandWords::AttachmentAnchor)->position()).y,
                    1.0f, 1e-4f);
        const float yaw = proxy->transform()->localEulerAngles().y;
        // A yaw of 359.99 rounds to 360, which the remainder below turns into 0, so both ends of
        // the circle count as one turn.
        const int turn = static_cast<int>(std::lround(yaw));
        EXPECT_NEAR(yaw, static_cast<float>(turn), 1e-2f);
        turns.insert(turn % 360);
        slots->Release(2);
    }
    EXPECT_EQ(turns, (std::set<int>{0, 90, 180, 270}));
}

TEST_F(AttachmentTest, ObjectsPlacedInAHandAreAttachedAtStartOneASlot) {
    auto creature = MakeActor("Holder");
    // Inactive while the hierarchy is built, so that AttachOnStart first runs when the crates
    // already hang under the part.
    creature->gameObject()->SetActive(false);
    auto part = Make("Pelvis", creature->gameObject());
    auto first = MakeCrate("First", 2);
    auto second = MakeCrate("Second", 2);
    second->transform()->set_position(Vector3(4.0f, 0.0f, 0.0f));
    first->GetComponent<engine::Rigidbody>()->set_isKinematic(true);
    // Both crates go under the pelvis, the part of slot 1, and keep their world positions. The
    // slot takes the first; the second stays a plain child and causes the single error counted
    // below.
    first->transform()->SetParent(part->transform(), true);
    second->transform()->SetParent(part->transform(), true);
    const Vector3 placed = first->transform()->position();
    creature->gameObject()->AddComponent<AttachOnStart>();
    LogCapture log(LogLevel::Error);
    creature->gameObject()->SetActive(true);
    Step();
    auto held = creature->GetModule<AttachmentModule>();
    EXPECT_EQ(held->GetObject(1), first);
    EXPECT_FLOAT_EQ(first->transform()->position().x, placed.x);
    EXPECT_FALSE(held->IsHolding(second));
    EXPECT_EQ(second->transform()->parent(), part->transform());
    EXPECT_EQ(log.Entries().size(), 1u);
}

TEST_F(AttachmentTest, TheConditionFollowsTheSlotAndItsTag) {
    auto tagged = MakeCrate("Tagged", 2);
    tagged->GetComponent<PhysicsObject>()->SetTag("Item");
    auto untagged = MakeCrate("Untagged", 2);
    // With Held false the condition is inverted: it holds while slot 2 has nothing tagged Item. An
    // untagged crate counts as none.
    for (const bool held : {true, false}) {
        auto condition = std::make_shared<AttachmentCondition>();
        condition->Slot = AttachSlot::Two;
        condition->Held = held;
        condition->Tag = "Item";
        condition->Initialize(actor);
        int changes = 0;
        const auto count = [&](const std::shared_ptr<ActorCondition>&) { ++changes; };
        // Both events feed one counter. The tagged crate's arrival and its release each flip the
        // value, which makes two; the untagged crate flips nothing.
        condition->Activated.Add(ActorCondition::ConditionEvent::Handler::FromLambda(actor, count));
        condition->Deactivated.Add(ActorCondition::ConditionEvent::Handler::FromLambda(actor, count));
        EXPECT_EQ(condition->Value(), !held);
        slots->Place(2, tagged, slots->Attach(2, tagged, false), Vector3::zero());
        EXPECT_EQ(condition->Value(), held);
        slots->Release(2);
        slots->Place(2, untagged, slots->Attach(2, untagged, false), Vector3::zero());
        EXPECT_EQ(condition->Value(), !held);
        slots->Release(2);
        EXPECT_EQ(changes, 2);
    }
}

} // namespace
} // namespace skarvel::testing
