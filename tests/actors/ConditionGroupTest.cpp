/*
 * Checks that a condition group is true while at least one child is, and that it raises Activated
 * and Deactivated only when its own value flips. The fixture gives the group its actor and logs
 * both events; the tests then toggle Switch children and compare the log. Since a switch needs an
 * actor to read as true, adding one also shows that the group initialises a child before it asks
 * for the value. Further tests cover removal, subscriptions of a dropped group, and the copies a
 * part hands out.
 */
#include <gtest/gtest.h>

#include "actors/components/ActorPart.h"
#include "actors/conditions/ConditionGroup.h"
#include "actors/events/ActorEventBus.h"
#include "engine/lang/Exceptions.h"
#include "engine/reflection/Registration.h"
#include "tests/actors/ActorFixture.h"

namespace skarvel::testing {

// A condition a test sets by hand; it reads as false until it has an actor.
class Switch : public ActorCondition {
public:
    explicit Switch(std::string label, bool on = false) : Label(std::move(label)), on_(on) {}
    std::string Label;
    // Both the stored flag and the actor count. This class raises events only in set_Value, so a
    // switch built as on does not announce itself, and the group has to read the value when it
    // adds one.
    bool Value() const override { return on_ && Actor(); }
    void set_Value(bool value) override {
        // Setting the same value again raises nothing. Otherwise the flag changes before the
        // event, so a listener that asks for Value during the event already sees the new state.
        if (value == on_) return;
        on_ = value;
        if (value) RaiseActivated();
        else RaiseDeactivated();
    }
    // Copies the label and the flag only. The clone has no actor and no listeners, so it reads as
    // false until it is initialised.
    std::shared_ptr<ActorCondition> Clone() const override { return std::make_shared<Switch>(Label, on_); }

private:
    bool on_;
};

namespace {

using Calls = std::vector<std::string>;

class ConditionGroupTest : public ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        actor = MakeActor();
        group = std::make_shared<ConditionGroup>();
        // Add throws on a group without an actor, so this has to come before a test adds children.
        group->Initialize(actor);
        group->Activated.Add(Record("Activated"));
        group->Deactivated.Add(Record("Deactivated"));
    }
    static ActorCondition::ConditionEvent::Handler Record(std::string what) {
        // The text is captured by value, because the handler lives on after this call has
        // returned.
        return ActorCondition::ConditionEvent::Handler::FromFunction(
            [what](const std::shared_ptr<ActorCondition>&) { CallLog::Record(what); });
    }

    engine::Ref<ActorRoot> actor;
    std::shared_ptr<ConditionGroup> group;
};

TEST_F(ConditionGroupTest, AddInitialisesAChildOnceAndATrueChildActivatesTheGroupAtOnce) {
    auto child = std::make_shared<Switch>("A", true);
    group->Add(child);
    EXPECT_TRUE(child->IsInitialized());
    EXPECT_TRUE(child->Actor() == actor);
    EXPECT_EQ(child->Events, actor->GetModule<ActorEventBus>()) << "the child's module fields are injected";
    EXPECT_TRUE(group->Value()) << "the child's value is read after it has its actor";
    EXPECT_EQ(CallLog::Take(), Calls{"Activated"});

    group->Add(child);
    EXPECT_EQ(group->Children.Count(), 1);
    EXPECT_EQ(child->Deactivated.Count(), 1u) << "a second Add subscribes nothing";
    child->set_Value(false);
    EXPECT_FALSE(group->Value());
    EXPECT_EQ(CallLog::Take(), Calls{"Deactivated"});

    auto loose = std::make_shared<ConditionGroup>();
    // This group was never initialised and has no actor to pass on, so Add throws and its list
    // stays empty.
    EXPECT_THROW(loose->Add(child), engine::InvalidOperationError);
    EXPECT_EQ(loose->Children.Count(), 0);
}

TEST_F(ConditionGroupTest, TheGroupFollowsItsChildrenAndRaisesOnlyOnTheOuterTransitions) {
    auto a = std::make_shared<Switch>("A", true);
    auto b = std::make_shared<Switch>("B", true);
    group->Add(a);
    group->Add(b);
    CallLog::Clear();
    // The other child is still on, so the group stays true and logs nothing.
    b->set_Value(false);
    EXPECT_TRUE(group->Value());
    EXPECT_EQ(CallLog::Take(), Calls{});
    a->set_Value(false);
    EXPECT_FALSE(group->Value());
    EXPECT_EQ(CallLog::Take(), Calls{"Deactivated"});
    // The first of these calls turns the group on and the second finds it already true, which is
    // why a single Activated is logged.
    b->set_Value(true);
    a->set_Value(true);
    EXPECT_EQ(CallLog::Take(), Calls{"Activated"});

    // Removing the true children one by one; a removed child is no longer heard.
    group->Remove(a);
    EXPECT_EQ(CallLog::Take(), Calls{});
    group->Remove(b);
    EXPECT_FALSE(group->Value());
    EXPECT_EQ(CallLog::Take(), Calls{"Deactivated"});
    // The switch is still on, so it must go off before the next call can raise Activated. A group
    // that still listened would become true and log it.
    b->set_Value(false);
    b->set_Value(true);
    EXPECT_EQ(CallLog::Take(), Calls{});
}

TEST_F(ConditionGroupTest, RemoveWhereMatchingEveryChildEmptiesTheGroupAndLeavesItFalse) {
    for (const char* label : {"A", "B", "C"}) group->Add(std::make_shared<Switch>(label, true));
    // A and C are removed and B keeps the group true, so this call raises nothing. Deactivated
    // comes from the second call, which takes the last true child.
    group->RemoveWhere([](const std::shared_ptr<ActorCondition>& child) {
        return static_cast<const Switch&>(*child).Label != "B";
    });
    EXPECT_EQ(group->Children.Count(), 1);
    EXPECT_TRUE(group->Value());
    group->RemoveWhere([](const std::shared_ptr<ActorCondition>&) { return true; });
    EXPECT_EQ(group->Children.Count(), 0);
    EXPECT_FALSE(group->Value());
    EXPECT_EQ(CallLog::Take(), (Calls{"Activated", "Deactivated"}));
}

TEST_F(ConditionGroupTest, ADroppedGroupNoLongerListensToItsChildren) {
    auto child = std::make_shared<Switch>("A");
    group->Add(child);
    // Gives up the fixture's reference while the child still holds its subscription to the group.
    group.reset();
    child->set_Value(true);
    child->set_Value(false);
    EXPECT_EQ(CallLog::Take(), Calls{});
    EXPECT_EQ(child->Activated.Count(), 0u) << "the dead subscription leaves the list after a raise";
}

TEST_F(ConditionGroupTest, APartHandsOutFreshCopiesOfItsConditions) {
    auto part = Make("Arm", actor->gameObject())->AddComponent<ActorPart>();
    // A part without a list and a part with an empty one both give an empty result.
    EXPECT_TRUE(part->CollectConditions().empty());
    part->Conditions = std::make_shared<ConditionList>();
    EXPECT_TRUE(part->CollectConditions().empty());
    part->Conditions->Items = {std::make_shared<Switch>("A"), std::make_shared<Switch>("B", true)};
    const auto first = part->CollectConditions();
    const auto second = part->CollectConditions();
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        // These compare pointers: a copy is neither the configured item nor the copy from the
        // other call, so two callers share no state. The labels show that the order is kept.
        EXPECT_NE(first[i], part->Conditions->Items[i]);
        EXPECT_NE(first[i], second[i]);
        EXPECT_EQ(static_cast<const Switch&>(*first[i]).Label, i == 0 ? "A" : "B");
    }

    // The base and the group are never configured, so they cannot be copied.
    EXPECT_THROW(std::make_shared<ActorCondition>()->Clone(), engine::NotImplementedError);
    EXPECT_THROW(group->Clone(), engine::NotImplementedError);
    EXPECT_THROW(std::make_shared<ActorCondition>()->set_Value(true), engine::InvalidOperationError);
}

} // namespace
} // namespace skarvel::testing

ENGINE_REGISTRATION {
    engine::Registration::Class<skarvel::testing::Switch>("tests.Switch").Base<skarvel::ActorCondition>();
}
