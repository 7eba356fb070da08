/*
 * Pins down how handles behave once the object behind them is destroyed: the handle tests false
 * and engine members throw, while plain C++ fields stay readable as long as something still holds
 * the memory. Probe and Peer record what they can see from inside OnDisable and OnDestroy, and the
 * tests read those records after DestroyImmediate, or after Step has run the frame that carries
 * out a deferred Destroy. The last tests check that identity, both as a dictionary key and through
 * an interface handle, outlasts destruction.
 */
#include <gtest/gtest.h>

#include "engine/collections/Dictionary.h"
#include "tests/support/EngineTest.h"

namespace engine::testing {
namespace {

class Probe : public MonoBehaviour {
public:
    int health = 42;
    bool liveInOnDisable = false;
    bool liveInOnDestroy = false;
    std::string nameInOnDestroy;
    // A fresh handle to itself, converted to bool, shows whether the object still counts as live
    // while it is being torn down.
    void OnDisable() override { liveInOnDisable = static_cast<bool>(Ref<Probe>(this)); }
    void OnDestroy() override {
        liveInOnDestroy = static_cast<bool>(Ref<Probe>(this));
        // The name is read through the engine, so this would throw if the object were marked
        // destroyed before OnDestroy ran.
        nameInOnDestroy = gameObject()->name();
    }

    // The routine stores just the pointer, so the vector must outlive it.
    Routine ReadHealth(std::vector<int>* seen) {
        for (int i = 0; i < 3; ++i) {
            seen->push_back(health);  // a plain field: readable after destruction
            co_yield nullptr;
        }
    }
};

struct IDamageable {
    virtual ~IDamageable() = default;
    virtual int Damage() const = 0;
};
class Crate : public MonoBehaviour, public IDamageable {
public:
    int Damage() const override { return 3; }
};

// Two peers that unregister from each other when destroyed.
class Peer : public MonoBehaviour {
public:
    std::string label;
    Ref<Peer> other;
    void Forget(const Peer& peer) { CallLog::Record(label + " forgets " + peer.label); }
    void OnDestroy() override {
        // The peer destroyed second calls into one that is already destroyed. That works because
        // Forget reads nothing but label, a plain field.
        other->Forget(*this);
        try {
            (void)other->gameObject();
        } catch (const MissingReferenceError&) {
            CallLog::Record(label + " sees " + other->label + " destroyed");
        }
    }
};

class EngineNullTest : public EngineTest {};

TEST_F(EngineNullTest, DestroyIsNullAfterTheUpdateLoopDestroyImmediateAtOnce) {
    auto deferred = Make("deferred");
    auto immediate = Make("immediate");
    Object::Destroy(deferred);
    EXPECT_TRUE(deferred);
    Object::DestroyImmediate(immediate);
    EXPECT_FALSE(immediate);
    EXPECT_TRUE(immediate == nullptr);
    Step();
    EXPECT_FALSE(deferred);
}

TEST_F(EngineNullTest, DestroyWithADelayWaitsThatMuchGameTime) {
    auto object = Make("later");
    Object::Destroy(object, 0.5f);
    // 0.45 s is short of the 0.5 s delay; the next 0.1 s brings the total to 0.55 s and passes it.
    StepSeconds(0.45);
    EXPECT_TRUE(object);
    StepSeconds(0.1);
    EXPECT_FALSE(object);
}

TEST_F(EngineNullTest, EngineMembersOfADestroyedObjectThrowMissingReference) {
    auto object = Make("gone");
    auto probe = object->AddComponent<Probe>();
    auto transform = object->transform();
    auto* raw = probe.Get();
    // Holds the memory until the test ends; the reads through raw after the destruction depend on
    // it.
    auto keep = probe.Lock();
    Object::DestroyImmediate(object);
    EXPECT_THROW((void)object->name(), MissingReferenceError);
    EXPECT_THROW(transform->set_position(Vector3::one()), MissingReferenceError);
    EXPECT_THROW((void)raw->gameObject(), MissingReferenceError);
    EXPECT_EQ(raw->health, 42);
    EXPECT_TRUE(raw->liveInOnDisable);
    EXPECT_TRUE(raw->liveInOnDestroy);
    EXPECT_EQ(raw->nameInOnDestroy, "gone");
}

TEST_F(EngineNullTest, ARoutineOfBStartedOnAOutlivesBAndStillReadsItsFields) {
    auto a = Make("A")->AddComponent<Probe>();
    auto b = Make("B")->AddComponent<Probe>();
    b->health = 7;
    std::vector<int> seen;
    // The routine's code and fields belong to b, but a runs it, so destroying b does not stop it.
    a->StartCoroutine(b->ReadHealth(&seen));
    Object::DestroyImmediate(b->gameObject());
    EXPECT_FALSE(b);
    Step(3);
    EXPECT_EQ(seen, (std::vector<int>{7, 7, 7}));
    EXPECT_EQ(b.Get(), nullptr) << "the memory goes with the routine";
}

TEST_F(EngineNullTest, ObjectsDestroyedTogetherReachEachOthersPlainMembersUntilTheFrameEnds) {
    auto a = Make("A")->AddComponent<Peer>();
    auto b = Make("B")->AddComponent<Peer>();
    a->label = "A";
    b->label = "B";
    a->other = b;
    b->other = a;
    Object::Destroy(a->gameObject());
    Object::Destroy(b->gameObject());
    CallLog::Clear();
    Step();
    // A goes first: B forgets it and B's gameObject still answers, so nothing more is logged. When
    // B goes, A is already destroyed, and the caught exception adds the third entry.
    EXPECT_EQ(CallLog::Take(), (std::vector<std::string>{"B forgets A", "A forgets B", "B sees A destroyed"}));
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(a.Get(), nullptr) << "the memory goes when the frame ends";
    EXPECT_EQ(b.Get(), nullptr);
}

TEST_F(EngineNullTest, DestroyedKeysAreStillFoundAndRemoved) {
    auto object = Make("key");
    Dictionary<Ref<GameObject>, int> table;
    table.Add(object, 1);
    Object::DestroyImmediate(object);
    // Finding the key again means that a handle's hash and equality do not change when its object
    // dies.
    EXPECT_TRUE(table.ContainsKey(object));
    EXPECT_TRUE(table.Remove(object));
    EXPECT_EQ(table.Count(), 0);
}

TEST_F(EngineNullTest, InterfaceHandlesAndIdentity) {
    auto object = Make("crate");
    auto crate = object->AddComponent<Crate>();
    Ref<IDamageable> damageable = object->GetComponent<IDamageable>();
    ASSERT_TRUE(damageable);
    EXPECT_EQ(damageable->Damage(), 3);
    EXPECT_TRUE(damageable == crate);
    EXPECT_TRUE(ReferenceEquals(Ref<Component>(crate), damageable));
    EXPECT_NE(object->GetInstanceID(), crate->GetInstanceID());
    EXPECT_EQ(object->ToString(), "crate (GameObject)");
    EXPECT_EQ(crate->ToString(), "crate (Crate)");
    EXPECT_EQ(crate->GetHashCode(), crate->GetInstanceID());
    Object::Destroy(crate);
    Step();
    EXPECT_FALSE(damageable);
    // Identity ignores liveness: both handles now test false, yet they still refer to the same
    // component.
    EXPECT_TRUE(ReferenceEquals(Ref<Component>(crate), damageable));
    EXPECT_TRUE(object->GetComponent<IDamageable>().IsEmpty());
}

} // namespace
} // namespace engine::testing
