/*
 * Checks the life of actor modules, from creation on request through start, stop and frame hooks
 * to injection. GetModule creates a module the first time and returns the stored instance later;
 * the probe modules write their hook calls to the shared CallLog, whose order the tests compare.
 * Because that log is shared, tests clear it before the part they measure.
 */
#include <gtest/gtest.h>

#include "actors/events/ActorEventBus.h"
#include "actors/locks/LockRegistry.h"
#include "engine/lang/Exceptions.h"
#include "tests/actors/ActorFixture.h"

namespace skarvel::testing {
namespace {

using Calls = std::vector<std::string>;

class ModulesTest : public ActorTest {};

TEST_F(ModulesTest, ModulesExistOnlyAfterTheFirstEnableAndStayTheSame) {
    auto object = MakeInactive("Actor");
    auto actor = object->AddComponent<ActorRoot>();
    // Before the first enable, asking for a module is an error and does not create one early.
    EXPECT_THROW(actor->GetModule<LockRegistry>(), engine::InvalidOperationError);
    object->SetActive(true);
    auto locks = actor->GetModule<LockRegistry>();
    EXPECT_EQ(actor->GetModule<LockRegistry>(), locks);
    EXPECT_EQ(actor->GetModule(engine::Type::Of<LockRegistry>()), locks);

    // The bus is stored first; its own attach asks for no bus, every later one gets it.
    ASSERT_GE(actor->Modules.Count(), 2);
    EXPECT_EQ(actor->Modules.begin()->Key, std::type_index(typeid(ActorEventBus)));
    EXPECT_EQ(actor->GetModule<ActorEventBus>()->Events, nullptr);
    EXPECT_EQ(locks->Events, actor->GetModule<ActorEventBus>());
    EXPECT_EQ(actor->Events, locks->Events);
}

TEST_F(ModulesTest, HooksRunInOrderWhenMadeAfterOrBeforeTheStart) {
    auto actor = MakeActor();
    CallLog::Clear();
    // The actor is already running, so creation and start both happen inside this one call.
    auto late = actor->GetModule<ProbeModule>();
    EXPECT_EQ(CallLog::Take(), (Calls{"Probe.Attach", "Probe.OnCreated", "Probe.OnStart"}));
    EXPECT_TRUE(late->IsCreated && late->IsStarted);

    // Disabling stops only started modules; enabling starts them again.
    actor->set_enabled(false);
    EXPECT_EQ(CallLog::Take(), (Calls{"Probe.OnStop"}));
    // A second disable finds the module already stopped and must not call OnStop again.
    actor->set_enabled(false);
    EXPECT_EQ(CallLog::Take(), Calls{});
    actor->set_enabled(true);
    EXPECT_EQ(CallLog::Take(), (Calls{"Probe.OnStart"}));
    EXPECT_TRUE(actor->Started());

    // Made while the actor is initialised but not started: OnStart comes from StartModules.
    auto object = MakeInactive("Second");
    auto second = object->AddComponent<ActorRoot>();
    // Initialises the actor while its object stays inactive, which separates creation from the
    // start.
    second->SetupComponents(true);
    CallLog::Clear();
    // Called for its side effect: the request creates the module, but OnStart has to wait.
    second->GetModule<ProbeModule>();
    EXPECT_EQ(CallLog::Take(), (Calls{"Probe.Attach", "Probe.OnCreated"}));
    second->StartModules();
    EXPECT_EQ(CallLog::Take(), (Calls{"Probe.OnStart"}));
}

TEST_F(ModulesTest, FrameHooksRunOncePerFrameStepAndAfterUpdateOnlyWhileEnabled) {
    // With a frame as long as a fixed step, one Step runs OnFixedUpdate once, so the exact call
    // lists hold.
    runtime().time().frameTime = runtime().time().fixedDeltaTime;
    auto actor = MakeActor();
    auto probe = actor->GetModule<UpdatingProbe>();
    probe->set_UpdateEnabled(true);                 // twice subscribes once
    probe->set_FixedUpdateEnabled(true);
    probe->set_LateUpdateEnabled(true);
    CallLog::Clear();
    Step();
    EXPECT_EQ(CallLog::Take(), (Calls{"Probe.OnFixedUpdate", "Probe.OnUpdate", "Probe.OnLateUpdate"}));

    probe->set_UpdateEnabled(false);
    Step();
    EXPECT_EQ(CallLog::Take(), (Calls{"Probe.OnFixedUpdate", "Probe.OnLateUpdate"}));

    actor->set_enabled(false);
    // Drops whatever disabling itself logged, leaving the two frames that follow.
    CallLog::Clear();
    Step(2);
    EXPECT_EQ(CallLog::Take(), Calls{});
}

TEST_F(ModulesTest, InjectionFillsModuleFieldsAndAModuleAskingForItselfThrows) {
    auto actor = MakeActor();
    auto needy = actor->GetModule<NeedyModule>();
    // The injected field holds the same instance that GetModule returns, not a second one.
    EXPECT_EQ(needy->Probe, actor->GetModule<ProbeModule>());
    EXPECT_THROW(actor->GetModule<SelfAskingModule>(), engine::InvalidOperationError);
    // The failed module leaves no entry behind, so later requests cannot find a half-built one.
    EXPECT_FALSE(actor->Modules.ContainsKey(typeid(SelfAskingModule)));
}

} // namespace
} // namespace skarvel::testing
