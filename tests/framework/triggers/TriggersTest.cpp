/*
 * Four tests drive triggers and the dispatcher: one-shot firing, filtering by scene name, ordered
 * delivery of keys, and the single dispatcher fed by the event bus. Triggers made by the fixture
 * record their activity changes and listeners record the keys they receive, and the tests compare
 * those records with the expected sequences. Where a check follows a call with no Step between
 * them, it also proves that the effect is immediate.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "framework/events/GameEvents.h"
#include "framework/triggers/NamedTrigger.h"
#include "framework/triggers/TriggerDispatcher.h"
#include "tests/support/EngineTest.h"

namespace skarvel {
namespace {

using engine::Ref;
using engine::SceneManager;
using Strings = std::vector<std::string>;

class KeyListener : public ITriggerListener {
public:
    bool ready = true;
    Strings keys;
    bool IsReady() const override { return ready; }
    void OnTrigger(const std::string& key) override { keys.push_back(key); }
    bool HasAction() const override { return false; }
    void RunAction() override {}
    void ResetAll() override { keys.clear(); }
};

// Records every call rather than the last state, so a test can detect a repeated or missing
// transition as well as a wrong one.
class ActivityRecorder : public NamedTrigger {
public:
    std::vector<bool> changes;
    void OnActiveChanged(bool active) override { changes.push_back(active); }
};

class TriggersTest : public engine::testing::EngineTest {
protected:
    Ref<TriggerDispatcher> NewDispatcher() { return Make("Dispatcher")->AddComponent<TriggerDispatcher>(); }
    Ref<ActivityRecorder> Trigger(const std::string& key, const std::string& filter = "") {
        auto object = Make("Trigger");
        // The component is added while the object is inactive, so Key and SceneFilter are both set
        // before SetActive(true) activates it.
        object->SetActive(false);
        auto trigger = object->AddComponent<ActivityRecorder>();
        trigger->Key = key;
        trigger->SceneFilter = filter;
        object->SetActive(true);
        return trigger;
    }
    static void EnterScene(const std::string& name) {
        // A fatal assertion needs a void function, and on failure it returns from this helper
        // only; the calling test carries on.
        ASSERT_TRUE(SceneManager::SetActiveScene(SceneManager::CreateScene(name)));
    }
};

TEST_F(TriggersTest, ATriggerFiresOnceEvenWhenItsFirstFireFailed) {
    auto trigger = Trigger("FirstBlood");
    trigger->Fire();
    EXPECT_TRUE(trigger->HasFired());
    EXPECT_EQ(Errors().size(), 1u) << "no dispatcher";

    auto dispatcher = NewDispatcher();
    auto listener = std::make_shared<KeyListener>();
    dispatcher->AddListener(listener);
    // The failed first Fire already set HasFired, so this one delivers nothing although a listener
    // is present. Only clearing the flag lets the third Fire through.
    trigger->Fire();
    EXPECT_TRUE(listener->keys.empty());
    trigger->set_HasFired(false);
    trigger->Fire();
    EXPECT_EQ(listener->keys, Strings{"FirstBlood"});
}

TEST_F(TriggersTest, ASceneFilterMatchesPartOfTheActiveScenesName) {
    EnterScene("Cave");
    auto trigger = Trigger("Explorer", "forest");
    EXPECT_FALSE(trigger->IsActive());
    // "forest" is found in "DarkForest_02", so the match ignores case as well as position.
    EnterScene("DarkForest_02");
    EXPECT_TRUE(trigger->IsActive());
    EXPECT_TRUE(Trigger("Anywhere")->IsActive());

    trigger->set_enabled(false);
    trigger->set_enabled(true);
    // The entries come from entering the matching scene, disabling and enabling again. The
    // inactive start in "Cave" adds none.
    EXPECT_EQ(trigger->changes, (std::vector<bool>{true, false, true}));
    auto inactive = Trigger("Nowhere", "swamp");
    inactive->set_enabled(false);
    EXPECT_TRUE(inactive->changes.empty());
}

TEST_F(TriggersTest, KeysWaitForAReadyListenerAndArriveInOrder) {
    auto dispatcher = NewDispatcher();
    // No listener exists yet, so the dispatcher has to keep this key across the Step.
    dispatcher->Dispatch("Early");
    Step();
    auto listener = std::make_shared<KeyListener>();
    listener->ready = false;
    EXPECT_TRUE(dispatcher->AddListener(listener));
    EXPECT_FALSE(dispatcher->AddListener(listener));
    dispatcher->Dispatch("Second");
    Step();
    EXPECT_TRUE(listener->keys.empty());
    EXPECT_EQ(dispatcher->AreListenersReady(), 0);
    listener->ready = true;
    // One Step hands over both waiting keys, in the order they were dispatched.
    Step();
    EXPECT_EQ(listener->keys, (Strings{"Early", "Second"}));
    dispatcher->Dispatch("Third");
    EXPECT_EQ(listener->keys.back(), "Third") << "a ready listener takes keys at once";
}

TEST_F(TriggersTest, TheFirstDispatcherStaysAndTakesKeysFromTheBus) {
    auto first = NewDispatcher();
    auto listener = std::make_shared<KeyListener>();
    first->AddListener(listener);
    auto second = NewDispatcher();
    Step();
    // The later dispatcher is gone after the Step, so its reference tests false.
    EXPECT_FALSE(second);
    EXPECT_EQ(TriggerDispatcher::Instance(), first);

    GameEvents::Bus().Publish(GameEvents::EventNames().Get(300), engine::Box(),
                              std::make_shared<TriggerEventArgs>("LevelOneDone"));
    EXPECT_EQ(listener->keys, Strings{"LevelOneDone"});
}

} // namespace
} // namespace skarvel
