#pragma once
// States tests: a creature whose parts, states and sounds are built in code before it
// wakes, with every part switch and state sound written to the call log.

#include <memory>
#include <string>
#include <vector>

#include "actors/components/ActorPart.h"
#include "actors/conditions/ActorCondition.h"
#include "actors/root/ActorRoot.h"
#include "actors/states/ActorState.h"
#include "actors/states/ActorStateMachine.h"
#include "actors/states/StateObjectSet.h"
#include "tests/actors/ActorFixture.h"

namespace skarvel::testing {

/// Writes "<object> on <actor's StateName>" and "<object> off" to the call log.
class PartRecorder : public engine::MonoBehaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
};

/// A blocker whose value the test sets; every copy made is kept (weakly) for the test to reach.
class Toggle : public ActorCondition {
public:
    bool On = false;
    static std::vector<std::weak_ptr<Toggle>>& Copies();

    std::shared_ptr<ActorCondition> Clone() const override;
    bool Value() const override { return On; }
    void set_Value(bool value) override;
};

class StateTest : public ActorTest {
protected:
    void SetUp() override;

    /// A part under the creature (or under parent), off, recording its switches.
    engine::Ref<ActorPart> Part(const std::string& name, const engine::Ref<engine::GameObject>& parent = {});
    /// A part at the top of the scene, off: a prefab the states copy.
    engine::Ref<ActorPart> Prefab(const std::string& name);
    /// A state on the creature with one entry per part, keyed by key when given.
    engine::Ref<ActorState> State(const std::string& name, const std::vector<engine::Ref<ActorPart>>& parts,
                                  const std::string& key = {});
    /// A sound of the creature under name, whose plays show as "sound <name>".
    void Sound(const std::string& name);
    /// Adds the actor after the states, so its first activation finds them, and wakes it.
    void Wake(const std::string& stateName);
    /// Logs "actor <old>-><new>" and "game <new> by <sender>" for every change.
    void WatchChanges();
    std::shared_ptr<ActorStateMachine> Machine() const { return actor->StateMachine; }

    engine::Ref<engine::GameObject> creature;
    engine::Ref<ActorRoot> actor;
    std::shared_ptr<int> listener = std::make_shared<int>(0);
};

} // namespace skarvel::testing
