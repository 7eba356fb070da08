/*
 * Checks how an actor sets itself up when its object becomes active, and what happens to
 * components and parts that join late, sit on inactive objects or are declared wrongly. Most tests
 * build the object inactive, add everything and activate it last, because activation is what
 * starts the set-up. The probes write their calls to a log whose order is compared, while other
 * results are read from flags and console errors.
 */
#include <gtest/gtest.h>

#include "actors/components/ActorPart.h"
#include "actors/events/ActorEventRelay.h"
#include "engine/physics/BoxCollider.h"
#include "tests/actors/ActorFixture.h"

namespace skarvel::testing {
namespace {

using Calls = std::vector<std::string>;
using engine::Ref;

class SetupTest : public ActorTest {};

TEST_F(SetupTest, SetupInjectsThenInitialisesThenStartsModulesThenComponents) {
    auto object = MakeInactive("Actor");
    auto a = object->AddComponent<ProbeComponent>();
    auto b = object->AddComponent<ProbeComponent>();
    auto actor = object->AddComponent<ActorRoot>();
    CallLog::Clear();
    object->SetActive(true);
    // All of this happens inside SetActive, without a step. The module is attached and created
    // first, then each of the two components is initialised and told to listen, and only after
    // both are ready do the module and the components start.
    EXPECT_EQ(CallLog::Take(), (Calls{"Probe.Attach", "Probe.OnCreated", "Actor.Initialize(injected)",
                                      "Actor.Listen(true)", "Actor.Initialize(injected)", "Actor.Listen(true)",
                                      "Probe.OnStart", "Actor.Start", "Actor.Start"}));
    EXPECT_TRUE(a->Actor() == actor);
    EXPECT_TRUE(a->Part().IsEmpty());
    EXPECT_EQ(b->Probe, actor->GetModule<ProbeModule>());
    EXPECT_EQ(a->Events, actor->Events);
}

TEST_F(SetupTest, AnInactiveComponentWaitsUntilItRegistersAgain) {
    runtime().time().frameTime = runtime().time().fixedDeltaTime;
    auto actor = MakeActor();
    auto idle = actor->gameObject()->AddComponent<ProbeComponent>();
    idle->set_name("Idle");
    Step();
    // Already set up and now disabled, this component must add nothing to the log when Fresh is
    // set up later.
    idle->set_enabled(false);
    auto fresh = MakeInactive("Fresh", actor->gameObject());
    auto waiting = fresh->AddComponent<ProbeComponent>();
    actor->AddComponent(Ref<ProbeComponent>(waiting));  // registered while its object is inactive
    CallLog::Clear();
    Step();
    EXPECT_FALSE(waiting->IsInitialized());
    // The inactive component is not kept in the pending list, so its later set-up comes from
    // registering again when its object is activated.
    EXPECT_EQ(actor->PendingSetup.size(), 0u);
    fresh->SetActive(true);
    Step();
    EXPECT_EQ(CallLog::Take(), (Calls{"Fresh.Initialize(injected)", "Fresh.Listen(true)", "Fresh.Start"}));
}

TEST_F(SetupTest, ComponentsRegisteringDuringASetupWaitForTheNextOne) {
    runtime().time().frameTime = runtime().time().fixedDeltaTime;
    auto object = MakeInactive("Actor");
    auto spawner = object->AddComponent<ProbeComponent>();
    Ref<ProbeComponent> late;
    // Runs in the middle of the actor's set-up and adds a component to that same actor. The lambda
    // holds late by reference, so late has to outlive the call.
    spawner->OnInitialized = [&] { late = Make("Late", object)->AddComponent<ProbeComponent>(); };
    object->AddComponent<ActorRoot>();
    object->SetActive(true);
    ASSERT_TRUE(late);
    // The new component exists but was left out of the set-up in progress; the next step both
    // initialises and starts it.
    EXPECT_FALSE(late->IsInitialized());
    Step();
    EXPECT_TRUE(late->IsInitialized());
    EXPECT_TRUE(late->IsStarted());
}

TEST_F(SetupTest, AKinematicActorDisablesItselfAndAddsNothing) {
    auto object = MakeInactive("Actor");
    object->AddComponent<engine::BoxCollider>();
    object->AddComponent<engine::Rigidbody>()->set_isKinematic(true);
    auto actor = object->AddComponent<ActorRoot>();
    object->SetActive(true);
    EXPECT_FALSE(actor->enabled());
    EXPECT_FALSE(actor->Initialized());
    // The box collider would normally call for a relay, so its absence shows that the actor
    // stopped before adding anything.
    EXPECT_FALSE(object->GetComponent<ActorEventRelay>());
    // A command before the set-up is refused with an error rather than reaching a runner it lacks.
    EXPECT_EQ(actor->RunCommand("hop"), nullptr);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].message.find("hop"), std::string::npos);
    // Enabling the actor by hand completes the set-up even though its body is still kinematic.
    actor->set_enabled(true);
    EXPECT_TRUE(actor->Initialized());
}

TEST_F(SetupTest, AwakeAddsOneRelayOnlyWhereContactsCanArrive) {
    struct Case {
        const char* what;
        bool collider, body, addRelay, existing;
        size_t relays;
    };
    // A collider or a body is enough for a relay, provided the switch is on. The last row already
    // has one and must not gain a second.
    const Case cases[] = {
        {"collider", true, false, true, false, 1}, {"body", false, true, true, false, 1},
        {"neither", false, false, true, false, 0}, {"switched off", true, true, false, false, 0},
        {"one there", true, false, true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto object = MakeInactive(c.what);
        if (c.collider) object->AddComponent<engine::BoxCollider>();
        if (c.body) object->AddComponent<engine::Rigidbody>();
        if (c.existing) object->AddComponent<ActorEventRelay>();
        // Has to be set before activation, since Awake decides whether to add the relay.
        object->AddComponent<ActorRoot>()->AddContactRelay = c.addRelay;
        object->SetActive(true);
        EXPECT_EQ(object->GetComponents<ActorEventRelay>().size(), c.relays);
    }
}

TEST_F(SetupTest, AwakeSwitchesOffPartsBelowButNotTheActorsOwnObject) {
    auto object = MakeInactive("Actor");
    auto arm = Make("Arm", object);
    arm->AddComponent<ActorPart>();
    auto hidden = MakeInactive("Hidden", object);
    auto deep = Make("Deep", hidden);
    deep->AddComponent<ActorPart>();
    // A part on the actor's own object cannot be switched off without taking the actor with it, so
    // it is reported as an error and the object stays active.
    object->AddComponent<ActorPart>();
    object->AddComponent<ActorRoot>();
    object->SetActive(true);
    EXPECT_FALSE(arm->activeSelf());
    EXPECT_TRUE(deep->activeSelf()) << "objects below inactive ones are not searched";
    EXPECT_TRUE(object->activeSelf());
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].message.find("actor's own object"), std::string::npos);
}

TEST_F(SetupTest, MarkedFieldsAreFilledAndANonModuleFieldIsReportedOncePerType) {
    auto object = MakeInactive("Actor");
    auto first = object->AddComponent<BadInjectComponent>();
    auto second = Make("Child", object)->AddComponent<BadInjectComponent>();
    auto actor = object->AddComponent<ActorRoot>();
    object->SetActive(true);
    // Asks for another pass and then steps, so the single error expected below covers repeated
    // passes as well as two components of the same type.
    actor->SetupComponents(false);
    runtime().Step();
    EXPECT_EQ(first->Locks, actor->GetModule<LockRegistry>());
    EXPECT_EQ(second->Locks, actor->GetModule<LockRegistry>());
    // The field of the wrong type stays empty, while the valid Locks field in the same component
    // is still filled.
    EXPECT_TRUE(first->Body.IsEmpty());
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].message.find("Body"), std::string::npos);
}

} // namespace
} // namespace skarvel::testing
