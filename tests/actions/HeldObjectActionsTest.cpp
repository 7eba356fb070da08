/*
 * Checks three actions whose behaviour depends on what slot 1 holds: a branch that picks one of
 * two commands, a pose that lasts while something is held, and an attack that may demand a held
 * object. The actions are attached under the actor by command word, and objects are put into the
 * slot directly, without running a carry.
 */
#include <gtest/gtest.h>

#include "actions/CommandWords.h"
#include "actions/attack/AttackAction.h"
#include "actions/relays/AttachmentBranchAction.h"
#include "actions/small/HoldPoseAction.h"
#include "framework/tags/TagListSource.h"
#include "tests/actions/ActionFixture.h"
#include "tests/actions/AttachmentFixture.h"

namespace skarvel::testing {
namespace {

using engine::Box;
using engine::Ref;

class HeldObjectActionsTest : public AttachmentTest {
protected:
    template <class T>
    Ref<T> Named(const std::string& word) {
        // The action sits on its own child object, which stays inactive until the word is set, so
        // it first becomes active under the right name.
        auto object = Make(word, actor->gameObject());
        object->SetActive(false);
        auto action = object->AddComponent<T>();
        action->set_Name(word);
        object->SetActive(true);
        return action;
    }
    Ref<engine::GameObject> Hold(const std::string& name, const char* tag = nullptr) {
        auto crate = MakeCrate(name);
        if (tag) crate->AddComponent<TagListSource>()->Tags = {tag};
        // What Attach returns is handed straight to Place, so the crate is attached before it is
        // placed.
        slots->Place(1, crate, slots->Attach(1, crate, false), engine::Vector3::zero());
        Step();
        return crate;
    }
};

TEST_F(HeldObjectActionsTest, AttachmentBranchAsksTheSlotAndTheTag) {
    auto held = Named<NoteAction>("held");
    auto other = Named<NoteAction>("other");
    auto branch = Named<AttachmentBranchAction>("branch");
    branch->Slot = 1;
    branch->HeldCommand = "held";
    branch->OtherCommand = "other";
    Step();
    // Clears both logs first, so the returned pair counts the runs of this call alone: held first,
    // other second.
    const auto run = [&] {
        held->Heard.clear();
        other->Heard.clear();
        actor->RunCommand("branch");
        Step();
        return std::pair(held->Heard.size(), other->Heard.size());
    };
    EXPECT_EQ(run(), std::pair(size_t{0}, size_t{1})) << "an empty slot";
    // The branch has no tag set yet, so any held object is enough and the crate's own tag plays no
    // part.
    Hold("Crate", "Rock");
    EXPECT_EQ(run(), std::pair(size_t{1}, size_t{0}));
    branch->Tag = "Ball";
    EXPECT_EQ(run(), std::pair(size_t{0}, size_t{1})) << "held, but not of the tag";
}

TEST_F(HeldObjectActionsTest, HoldPoseEndsWhenSlotOneEmpties) {
    auto pose = Named<HoldPoseAction>(CommandWords::HoldPose);
    Step();
    Hold("Crate");
    auto request = actor->RunCommand(CommandWords::HoldPose);
    ASSERT_TRUE(request);
    // Shows that the pose does not end by itself, so the end below is due to the emptied slot.
    Step(3);
    EXPECT_TRUE(request->IsRunning());
    slots->Release(1);
    Step(2);
    // Losing the object counts as a failure, not as a normal finish.
    EXPECT_EQ(request->State(), Request::Failed);
}

TEST_F(HeldObjectActionsTest, AttackWithARequiredSlotNeedsAHeldObject) {
    auto attack = Named<AttackAction>(CommandWords::Attack);
    attack->RequiredSlot = AttachSlot::One;
    Step();
    // With the slot empty the attack is refused outright: no request is made, rather than one that
    // fails later.
    EXPECT_FALSE(actor->RunCommand(CommandWords::Attack));
    Hold("Club");
    EXPECT_TRUE(actor->RunCommand(CommandWords::Attack));
}

} // namespace
} // namespace skarvel::testing
