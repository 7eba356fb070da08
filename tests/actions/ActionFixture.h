#pragma once
// The action tests' fixture: an actor built in code and small concrete actions that
// record what reaches them.

#include <memory>
#include <string>
#include <vector>

#include "actions/base/ActorAction.h"
#include "actions/base/ActorActionGroup.h"
#include "actions/base/InterruptibleAction.h"
#include "actors/components/ActorPart.h"
#include "actors/root/ActorRoot.h"
#include "actors/runner/CommandRunner.h"
#include "audio/sounds/SoundSettings.h"
#include "tests/support/CallLog.h"
#include "tests/support/EngineTest.h"

namespace skarvel::testing {

using engine::testing::CallLog;

/// Starts its request and leaves it running; records "<name>.End(<succeeded>)".
class ProbeAction : public ActorAction {
public:
    ProbeAction() { set_Name("probe"); }
    void Execute(const std::shared_ptr<Request>& request) override { Begin(request); }
    void End(const std::shared_ptr<Request>& request, bool succeeded) override;
    /// A routine that records "<name>.Tick" every frame, stopped with the action.
    void StartTicking();
    using ActorAction::Handle;
};

/// Starts its request and leaves it running; remembers the requests it was given.
class NoteAction : public ActorAction {
public:
    NoteAction() { set_Name("note"); }
    void Execute(const std::shared_ptr<Request>& request) override {
        Begin(request);
        Heard.push_back(request);
    }
    std::vector<std::shared_ptr<Request>> Heard;
};

class ProbeInterruptible : public InterruptibleAction {
public:
    ProbeInterruptible() { set_Name("hold"); }
    void Execute(const std::shared_ptr<Request>& request) override { Begin(request); }
};

class ProbeGroup : public ActorActionGroup {
public:
    ProbeGroup() { set_Name("relay"); }
    void Execute(const std::shared_ptr<Request>& request) override { Begin(request); }
};

class ActionTest : public engine::testing::EngineTest {
protected:
    /// One physics step a frame, so each Step runs the actor's set-up and one arbitration.
    void SetUp() override;
    /// An actor on a new active object.
    engine::Ref<ActorRoot> MakeActor(const std::string& name = "Actor");
    /// An action of type T on a new object under parent.
    template <class T>
    engine::Ref<T> AddAction(const engine::Ref<engine::GameObject>& parent, const std::string& name) {
        return Make(name, parent)->AddComponent<T>();
    }
    /// An action of type T under word on a new object under parent, named before it registers.
    template <class T>
    engine::Ref<T> AddNamedAction(const engine::Ref<engine::GameObject>& parent, const std::string& word) {
        auto object = Make(word, parent);
        object->SetActive(false);
        auto action = object->AddComponent<T>();
        action->set_Name(word);
        object->SetActive(true);
        return action;
    }
    /// A request of the action, running.
    static std::shared_ptr<Request> Started(ActorAction& action, const std::string& text, CommandArguments args = {});
};

/// A one-second sound registered under name with the actor's sound player.
std::shared_ptr<SoundSettings> AddSound(ActorRoot& actor, const std::string& name, bool continuous = false);
/// Voices of the sound the actor's player started and that have not ended.
size_t VoicesOf(ActorRoot& actor, const std::shared_ptr<SoundSettings>& settings);

} // namespace skarvel::testing
