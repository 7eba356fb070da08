/*
 * Fixes the order in which the engine calls scripts by comparing the log that RecordingScript
 * subclasses write with an exact list. An enabled script gets Awake and OnEnable once its object
 * is active, Start once before its first updates, then FixedUpdate, Update and LateUpdate frame by
 * frame, and OnDisable and OnDestroy at its end. The log is shared, so tests empty it with Take or
 * Clear before the part they measure and then drive frames with Step. The closing tests look at
 * the set of callbacks recorded per class, which decides the frame lists a script joins.
 */
#include <gtest/gtest.h>

#include "engine/console/Console.h"
#include "tests/support/EngineTest.h"
#include "tests/support/RecordingScript.h"

namespace engine::testing {
namespace {

using Calls = std::vector<std::string>;

class SelfDestroying : public RecordingScript {
public:
    void Update() override {
        RecordingScript::Update();
        // The request is deferred, so the script still gets LateUpdate in this frame.
        Destroy(gameObject());
    }
};

class Spawner : public RecordingScript {
public:
    // Limits the spawner to one child; without it, each further Update would add another.
    bool spawned = false;
    void Update() override {
        RecordingScript::Update();
        if (spawned) return;
        spawned = true;
        auto child = GameObject::Create("Spawned");
        child->AddComponent<RecordingScript>();
    }
};

class Throwing : public RecordingScript {
public:
    void Update() override {
        RecordingScript::Update();
        // Thrown after the base call, so that the log still shows Update being reached.
        throw InvalidOperationError("boom");
    }
};

class LifecycleTest : public EngineTest {};

TEST_F(LifecycleTest, CreatedActiveAwakensAtOnceAndStartsBeforeItsFirstUpdate) {
    auto a = Make("A");
    a->AddComponent<RecordingScript>();
    EXPECT_EQ(CallLog::Take(), (Calls{"A.Awake", "A.OnEnable"}));
    Step();  // 1/60 s: no fixed step is due yet
    EXPECT_EQ(CallLog::Take(), (Calls{"A.Start", "A.Update", "A.LateUpdate"}));
    Step();
    // After two frames 2/60 s have passed and one fixed step is due; it runs ahead of Update.
    EXPECT_EQ(CallLog::Take(), (Calls{"A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, CreatedInactiveWaitsForActivation) {
    auto a = Make("A");
    // Has to come before AddComponent, which would otherwise call Awake at once.
    a->SetActive(false);
    a->AddComponent<RecordingScript>();
    Step(2);
    EXPECT_EQ(CallLog::Take(), Calls{});
    a->SetActive(true);
    EXPECT_EQ(CallLog::Take(), (Calls{"A.Awake", "A.OnEnable"}));
    Step();
    // The two idle frames moved the clock on, so a fixed step is due in this one, and Start comes
    // before even that.
    EXPECT_EQ(CallLog::Take(), (Calls{"A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledScriptMissesUpdatesAndStartsOnlyOnce) {
    auto a = Make("A");
    auto script = a->AddComponent<RecordingScript>();
    Step();
    CallLog::Clear();
    script->set_enabled(false);
    Step();
    script->set_enabled(true);
    Step();
    // The frame spent disabled adds nothing between OnDisable and OnEnable, and Start is not
    // repeated.
    EXPECT_EQ(CallLog::Take(), (Calls{"A.OnDisable", "A.OnEnable", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyedDuringUpdateLivesToTheEndOfTheUpdateLoop) {
    auto a = Make("A");
    a->AddComponent<SelfDestroying>();
    CallLog::Clear();
    Step();
    EXPECT_EQ(CallLog::Take(), (Calls{"A.Start", "A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"}));
    EXPECT_TRUE(a == nullptr);
    Step();
    EXPECT_EQ(CallLog::Take(), Calls{});
}

TEST_F(LifecycleTest, InstantiatedDuringUpdateStartsBeforeLateUpdateOfTheSameFrame) {
    Make("S")->AddComponent<Spawner>();
    Step();
    // The child is made inside S.Update, so Awake and OnEnable run within that call. Start follows
    // in the same frame, but the child's first Update waits for the next one.
    EXPECT_EQ(CallLog::Take(), (Calls{"S.Awake", "S.OnEnable", "S.Start", "S.Update", "Spawned.Awake",
                                      "Spawned.OnEnable", "Spawned.Start", "S.LateUpdate", "Spawned.LateUpdate"}));
    Step();
    EXPECT_EQ(CallLog::Take(),
              (Calls{"S.FixedUpdate", "Spawned.FixedUpdate", "S.Update", "Spawned.Update", "S.LateUpdate",
                     "Spawned.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesItsActiveChildrenTopDown) {
    auto parent = Make("P");
    parent->AddComponent<RecordingScript>();
    auto child = Make("C", parent);
    child->AddComponent<RecordingScript>();
    auto hidden = Make("H", parent);
    hidden->SetActive(false);
    hidden->AddComponent<RecordingScript>();
    CallLog::Clear();

    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // Deactivating the parent leaves the child's own flag set, which is what lets it come back
    // when the parent does.
    EXPECT_TRUE(child->activeSelf());
    parent->SetActive(true);
    // H is missing because its own flag is off, so the parent's changes never make it active.
    EXPECT_EQ(CallLog::Take(), (Calls{"P.OnDisable", "C.OnDisable", "P.OnEnable", "C.OnEnable"}));
    EXPECT_FALSE(hidden->activeInHierarchy());
}

// Counts, when enabled, the recording scripts its hierarchy holds (as a group gathers its members).
class ChildCounter : public RecordingScript {
public:
    std::vector<size_t> seen;
    void OnEnable() override {
        RecordingScript::OnEnable();
        // The query skips inactive objects, so the count reveals how much of the tree was already
        // active when this callback ran.
        seen.push_back(GetComponentsInChildren<RecordingScript>().size());
    }
};

TEST_F(LifecycleTest, AnActivatedTreeIsActiveThroughoutBeforeItsFirstCallback) {
    auto parent = Make("P");
    parent->SetActive(false);
    auto counter = parent->AddComponent<ChildCounter>();
    Make("C", parent)->AddComponent<RecordingScript>();
    // M carries no script: it is there to put the grandchild one level deeper, and it adds nothing
    // to the log.
    auto grandchild = Make("G", Make("M", parent));
    grandchild->AddComponent<RecordingScript>();
    auto hidden = Make("H", parent);
    hidden->SetActive(false);
    hidden->AddComponent<RecordingScript>();
    CallLog::Clear();

    parent->SetActive(true);  // first activation: Awake and OnEnable
    // Each object gets Awake and OnEnable as a pair before the next object's turn.
    EXPECT_EQ(CallLog::Take(), (Calls{"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable", "G.Awake", "G.OnEnable"}));
    parent->SetActive(false);
    parent->SetActive(true);  // again: OnEnable only
    // The counter, the child and the grandchild; never the inactive one.
    EXPECT_EQ(counter->seen, (std::vector<size_t>{3, 3}));
    EXPECT_FALSE(hidden->activeInHierarchy());

    auto copy = Object::Instantiate(parent);
    // ChildCounter does not copy seen, so the clone's list starts empty and holds just its own
    // single activation.
    EXPECT_EQ(copy->GetComponent<ChildCounter>()->seen, std::vector<size_t>{3});
}

// Deactivates its first child when enabled.
class Hider : public RecordingScript {
public:
    void OnEnable() override {
        RecordingScript::OnEnable();
        // Needs at least one child. The parent's OnEnable runs before the child's callbacks, so
        // this takes effect in time to stop them.
        transform()->GetChild(0)->gameObject()->SetActive(false);
    }
};

TEST_F(LifecycleTest, AnEnableThatDeactivatesAChildKeepsItAsleep) {
    auto parent = Make("P");
    parent->SetActive(false);
    parent->AddComponent<Hider>();
    auto child = Make("C", parent);
    child->AddComponent<RecordingScript>();
    CallLog::Clear();
    parent->SetActive(true);
    // C was due to wake with its parent but is switched off before its turn. Its Awake is not
    // lost: it comes with the later activation.
    EXPECT_EQ(CallLog::Take(), (Calls{"P.Awake", "P.OnEnable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    child->SetActive(true);
    EXPECT_EQ(CallLog::Take(), (Calls{"C.Awake", "C.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyingATreeDisablesAllThenDestroysAllTopDown) {
    auto parent = Make("P");
    parent->AddComponent<RecordingScript>();
    auto child = Make("C", parent);
    child->AddComponent<RecordingScript>();
    auto never = Make("N", parent);
    never->SetActive(false);
    never->AddComponent<RecordingScript>();  // never awake: gets no OnDestroy
    CallLog::Clear();
    Object::DestroyImmediate(parent);
    // Two passes over the tree: OnDisable everywhere first, then OnDestroy, so no script is
    // destroyed while another still awaits OnDisable.
    EXPECT_EQ(CallLog::Take(), (Calls{"P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"}));
    EXPECT_FALSE(child);
    EXPECT_EQ(runtime().ActiveScene().roots.size(), 0u);
}

TEST_F(LifecycleTest, ExceptionInACallbackIsLoggedAndEndsOnlyThatCall) {
    Make("T")->AddComponent<Throwing>();
    Make("A")->AddComponent<RecordingScript>();
    CallLog::Clear();
    Step();
    // A.Update shows that the exception does not cut the frame short, and T.LateUpdate that the
    // throwing script stays enabled.
    EXPECT_EQ(CallLog::Take(), (Calls{"T.Start", "A.Start", "T.Update", "A.Update", "T.LateUpdate", "A.LateUpdate"}));
    auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].type, LogType::Exception);
    // The logged text uses a System-style exception name, not the name of the C++ class.
    EXPECT_EQ(errors[0].message, "System.InvalidOperationException: boom");
}

TEST_F(LifecycleTest, QuitTellsActiveScriptsThenDestroysEverything) {
    auto a = Make("A");
    a->AddComponent<RecordingScript>();
    auto b = Make("B");
    b->AddComponent<RecordingScript>();
    // B has been awake, so it is owed OnDestroy. Being inactive, it misses OnApplicationQuit, and
    // it had its OnDisable here already, before the log is cleared.
    b->SetActive(false);
    Step();
    CallLog::Clear();
    runtime().Quit();
    EXPECT_EQ(CallLog::Take(), (Calls{"A.OnApplicationQuit", "A.OnDisable", "A.OnDestroy", "B.OnDestroy"}));
    EXPECT_FALSE(a);
    Step();
    EXPECT_EQ(CallLog::Take(), Calls{});
}

// A class that runs a Start of its own: the engine must never call it, nor on subclasses.
class SelfStarted : public MonoBehaviour {
public:
    // Keeps Start out of the recorded callback set even though the class overrides it; subclasses
    // inherit this.
    ENGINE_NEVER_CALLS(ScriptCallback::Start);
    int starts = 0;
    void Start() override { ++starts; }
};
class SelfStartedChild : public SelfStarted {};

TEST_F(LifecycleTest, CallbacksAClassDisownsAreNeverCalled) {
    auto own = Make("A")->AddComponent<SelfStarted>();
    auto child = Make("B")->AddComponent<SelfStartedChild>();
    Step(2);
    EXPECT_EQ(own->starts, 0);
    EXPECT_EQ(child->starts, 0);
    EXPECT_FALSE(child->info().Has(ScriptCallback::Start));
}

TEST_F(LifecycleTest, OnlyOverriddenCallbacksAreRecorded) {
    class Plain : public MonoBehaviour {};
    class Updating : public MonoBehaviour {
    public:
        void Update() override {}
    };
    EXPECT_EQ(ComponentInfo::Of<Plain>().callbacks, ScriptCallback::None);
    EXPECT_EQ(ComponentInfo::Of<Updating>().callbacks, ScriptCallback::Update);
    Make("A")->AddComponent<Plain>();
    Make("B")->AddComponent<Updating>();
    Step();
    // Just Updating is listed: a class that overrides no callback takes no place in the frame
    // lists.
    EXPECT_EQ(runtime().List(FrameList::Update).Count(), 1u);
    EXPECT_EQ(runtime().List(FrameList::LateUpdate).Count(), 0u);
}

TEST_F(LifecycleTest, TheCallbackSetKeepsBitsPastTheFirstThirtyTwo) {
    // Room for the callbacks that animation, audio, particles and rendering add.
    const auto high = static_cast<ScriptCallback>(uint64_t{1} << 40);
    // Bit 40 does not fit in 32 bits, so an operator that narrowed its operands would drop it
    // here.
    const ScriptCallback set = ScriptCallback::Awake | high;
    EXPECT_TRUE(HasFlag(set, high));
    // The complement has to be 64 bits wide too; a 32-bit one, widened with zeros, would clear bit
    // 40 along with Awake.
    EXPECT_EQ(set & ~ScriptCallback::Awake, high);
    EXPECT_EQ(ComponentInfo{.callbacks = set}.Has(high), true);
}

} // namespace
} // namespace engine::testing
