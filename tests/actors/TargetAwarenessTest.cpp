/*
 * Checks how an actor fills its target and secondary slots from the objects reported to it. A test
 * reports an object with Notice, along with a source that carries settings such as priority,
 * range, lifetime and memory, then steps so the slots are chosen again. Forget withdraws a report,
 * and SetTarget or SetSecondaryTarget writes a slot directly. Results are read from the slots or
 * from the call log, where 1 marks the target and 2 the secondary.
 */
#include <gtest/gtest.h>

#include "actors/awareness/TargetAwarenessSettings.h"
#include "engine/scene/Transform.h"
#include "framework/events/GameEvents.h"
#include "framework/events/InteractionEventArgs.h"
#include "framework/tags/Tags.h"
#include "tests/actors/AwarenessFixture.h"

namespace skarvel::testing {
namespace {

using Calls = std::vector<std::string>;
using engine::Ref;

class TargetAwarenessTest : public AwarenessTest {};

TEST_F(TargetAwarenessTest, PriorityOutweighsDistanceAndTiesKeepTheFirstMet) {
    const auto near = Source();
    const auto favoured = Source();
    // Scores use the squared distance and the lowest wins, so Near would win on distance alone;
    // the priority lowers Far's score enough to pass it.
    favoured->Priority = 3;
    auto nearObject = At("Near", 3);
    auto farObject = At("Far", -4);
    awareness->Notice(nearObject, near, false);
    awareness->Notice(farObject, favoured, false);  // 16 - 9 = 7 beats 9
    Step();
    EXPECT_EQ(NameOf(awareness->Target()), "Far");

    // Equal scores: the one met first in the walk of the known objects keeps the slot.
    const auto plain = Source();
    // A second actor is used because the first already knows Near and Far, which would compete
    // with the tied pair.
    auto fresh = MakeActor("Fresh")->GetModule<TargetAwareness>();
    fresh->Notice(At("First", 0, 2), plain, false);
    fresh->Notice(At("Second", 0, -2), plain, false);
    Step();
    EXPECT_EQ(NameOf(fresh->Target()), "First");
}

TEST_F(TargetAwarenessTest, EachSlotTakesOnlyItsCandidatesAndMeasuresAsItsModeSays) {
    auto both = At("Both", 5);
    auto secondaryOnly = At("SecondaryOnly", 1);
    auto neither = At("Neither", 0.5f);
    awareness->Notice(both, Source(true, true), false);
    awareness->Notice(secondaryOnly, Source(false, true), false);
    // The nearest of the three, but its source offers it for neither slot. It is passed over by
    // both and still counts as known.
    awareness->Notice(neither, Source(false, false), false);
    Step();
    EXPECT_EQ(NameOf(awareness->Target()), "Both");
    EXPECT_EQ(NameOf(awareness->SecondaryTarget()), "SecondaryOnly");
    EXPECT_TRUE(awareness->IsKnown(neither));

    // Measured from the other slot: with no secondary every target candidate scores
    // infinity and the first one met wins, however far.
    awareness->SetSecondaryTarget({});
    // Without this, SecondaryOnly would remain a candidate for the slot just emptied and could be
    // chosen again at the step.
    awareness->Forget(secondaryOnly, nullptr);
    awareness->TargetDistanceMode = 2;
    // By plain distance Closer at 2 would beat Both at 5. Here both score infinity, which is not
    // lower than infinity, so the earlier one stays.
    awareness->Notice(At("Closer", 2), Source(), false);
    Step();
    EXPECT_EQ(NameOf(awareness->Target()), "Both");
}

TEST_F(TargetAwarenessTest, MemoryKeepsAForgottenTargetUntilItRunsOut) {
    const auto source = Source();
    source->MemoryTime = 2;
    auto target = At("Target", 3);
    awareness->Notice(target, source, false);
    Step();
    StepSeconds(1.0);
    awareness->Forget(target, source);
    // Memory runs from the report and not from Forget. The report is about 1.9 s old here, under
    // the limit of 2, and about 2.1 s old after the next wait. Counted from Forget, the target
    // would last until about 3 s.
    StepSeconds(0.9);
    EXPECT_EQ(awareness->Target(), target);
    StepSeconds(0.2);
    EXPECT_FALSE(awareness->Target());
    EXPECT_FALSE(awareness->IsKnown(target));
}

TEST_F(TargetAwarenessTest, ALapsedReportStaysKnownButIsNoLongerSelected) {
    const auto brief = Source();
    brief->Lifetime = 1;
    auto target = At("Target", 3);
    awareness->Notice(target, brief, false);
    Step();
    EXPECT_EQ(awareness->Target(), target);
    // The report outlives its lifetime of 1 s and can no longer fill a slot. Unlike a memory that
    // has run out, this does not remove the object from the known ones.
    StepSeconds(1.1);
    EXPECT_FALSE(awareness->Target());
    EXPECT_TRUE(awareness->IsKnown(target));
}

TEST_F(TargetAwarenessTest, ACandidateOutsideItsBandIsSkippedAndTheSlotIsLost) {
    Listen();
    const auto banded = Source();
    banded->SelfRange->Max = 4;
    auto target = At("Target", 3);
    awareness->Notice(target, banded, false);
    Step();
    // The band ends at 4, so the target is a candidate at distance 3 and is skipped at 5, although
    // its report still stands.
    target->transform()->set_position(engine::Vector3(5, 0, 0));
    Step();
    EXPECT_EQ(CallLog::Take(), (Calls{"Acquired 1:none->Target", "Changed 1:none->Target", "Changed 1:Target->none",
                                      "Lost 1:Target->none"}));
}

TEST_F(TargetAwarenessTest, SettingASlotTellsBothObjectsOnlyOnAChange) {
    Listen();
    auto first = At("First", 1);
    auto second = At("Second", 2);
    first->AddComponent<TargetingProbe>();
    second->AddComponent<TargetingProbe>();
    awareness->SetTarget(first);
    // The slot already holds this object, so the repeat adds nothing to the log.
    awareness->SetTarget(first);
    awareness->SetSecondaryTarget(second);
    awareness->SetSecondaryTarget(At("Unheard", 3));  // no receiver needed
    // Going from Second to Unheard counts as a change, with no "Lost" or "Acquired", because the
    // slot is never empty in between. Released reaches the old object before "Changed", while
    // Selected reaches a new one after it.
    EXPECT_EQ(CallLog::Take(),
              (Calls{"Acquired 1:none->First", "Changed 1:none->First", "First.Selected 1 from Watcher",
                     "Acquired 2:none->Second", "Changed 2:none->Second", "Second.Selected 2 from Watcher",
                     "Second.Released 2 from Watcher", "Changed 2:Second->Unheard"}));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(TargetAwarenessTest, ADestroyedTargetIsLostOnceAtTheNextStep) {
    auto target = At("Target", 1);
    awareness->Notice(target, Source(), false);
    Step();
    // Listening starts after the target is acquired, so the log holds nothing but the loss. The
    // second step below shows that the loss is not announced again.
    Listen();
    engine::Object::DestroyImmediate(target);
    Step();
    Step();
    EXPECT_EQ(CallLog::Take(), (Calls{"Changed 1:destroyed->none", "Lost 1:destroyed->none"}));
    EXPECT_EQ(awareness->Known.Count(), 0);
}

TEST_F(TargetAwarenessTest, SenseEventsReachOnlyTheActorsTheyName) {
    using List = std::vector<Ref<engine::GameObject>>;
    const auto source = Source();
    auto target = At("Target", 1);
    auto other = Make("Other");
    // The flag chooses between noticing and forgetting. The tag and the list in extra narrow down
    // which actors the event is meant for, and an event with neither reaches this actor too.
    const auto publish = [&](bool notice, const engine::Box& tag, const engine::Box& extra) {
        GameEvents::Bus().Publish(GameEvents::kObjectInteraction, engine::Box(),
                                  std::make_shared<InteractionEventArgs>(notice, engine::Box(target),
                                                                         engine::Box(source), tag, extra));
    };
    // The list names another object and the next event asks for the player's tag. The watcher
    // matches neither, so the target stays unknown.
    publish(true, engine::Box(), engine::Box(std::make_shared<List>(List{other})));
    publish(true, engine::Box(std::string(Tags::Player)), engine::Box());
    EXPECT_FALSE(awareness->IsKnown(target));
    publish(true, engine::Box(std::string()), engine::Box(std::make_shared<List>(List{other, actor->gameObject()})));
    EXPECT_TRUE(awareness->IsKnownBy(target, source));
    publish(false, engine::Box(), engine::Box());
    EXPECT_FALSE(awareness->IsKnown(target));

    // A destroyed actor's awareness is gone and the bus no longer reaches it.
    const std::weak_ptr<TargetAwareness> watched = awareness;
    // The fixture's own reference has to go first, or it would keep the module alive after its
    // actor is destroyed and the expiry check would fail.
    awareness.reset();
    engine::Object::Destroy(actor->gameObject());
    Step(2);
    EXPECT_TRUE(watched.expired());
    publish(true, engine::Box(), engine::Box());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(TargetAwarenessTest, SettingsApplyTheirModesButNeverZero) {
    EXPECT_TRUE(actor->Modules.ContainsKey(typeid(TargetAwareness)));  // made at the actor's set-up
    auto settings = actor->gameObject()->AddComponent<TargetAwarenessSettings>();
    settings->TargetDistanceMode = TargetAwareness::kFromPlayer;
    settings->SecondaryDistanceMode = 0;
    // A value other than zero is set by hand, so that a zero copied over from the settings would
    // show up.
    awareness->SecondaryDistanceMode = 7;
    Step(3);
    EXPECT_EQ(awareness->TargetDistanceMode, TargetAwareness::kFromPlayer);
    EXPECT_EQ(awareness->SecondaryDistanceMode, 7);
}

} // namespace
} // namespace skarvel::testing
