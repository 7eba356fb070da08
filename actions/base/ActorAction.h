#pragma once
// The base of every action: an actor component that answers one command word itself. It
// registers under that word with its part or its actor while it is active, makes its
// requests from the command's arguments, fires its start and end commands, and offers
// its subclasses routines that end when the action is disabled.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/commands/ICommandHandler.h"
#include "actors/components/ActorComponent.h"
#include "engine/routine/Coroutine.h"
#include "engine/routine/Routine.h"

namespace engine {
class TypeInfo;
}

namespace skarvel {

class ActorAction : public ActorComponent, public ICommandHandler {
public:
    /// The command word of a text: the text before the first ':', or all of it.
    static std::string GetCommandWord(const std::string& text);
    /// The text after the first ':'; none when there is no ':'.
    static std::optional<std::string> GetCommandArgument(const std::string& text);

    /// The channels a request of this action occupies (CommandChannel values).
    std::vector<int32_t> ChannelList;
    /// Which sound the action plays: empty for the one under its name, or a sound's name.
    std::string SoundName;
    /// Run as a sub-command of the request when it starts.
    std::string StartCommand;
    /// Run, prefixed, as a sub-command of the request when it completes.
    std::string EndCommand;
    /// The kind CreateRequest makes; null for a plain request made without a constructor search.
    const engine::TypeInfo* RequestType;

    std::string Name() const override { return name_; }
    void set_Name(std::string value) { name_ = std::move(value); }
    /// The OR of ChannelList, recomputed on every call while the list has entries.
    int32_t Channels() const override;
    int32_t ChannelMask() const { return channelMask_; }
    int32_t Priority() const override { return priority_; }
    void set_Priority(int32_t value) { priority_ = value; }
    bool RegisteredWithActor() const { return registeredWithActor_; }
    bool RegisteredWithPart() const { return registeredWithPart_; }

    std::shared_ptr<Request> CreateRequest(const std::string& text, const std::shared_ptr<IActorComponent>& source,
                                           CommandArguments args) override;
    bool CanExecute(const std::shared_ptr<Request>& request) override;
    void Interrupt(const std::shared_ptr<Request>& request) override;
    /// Succeeds a running or interrupted request and runs the end command; its request, or null.
    virtual std::shared_ptr<Request> Complete(const std::shared_ptr<Request>& request);
    /// Finishes the request; overrides call this first, then stop what they started.
    virtual void End(const std::shared_ptr<Request>& request, bool succeeded);

    /// Every Execute calls this first: starts the request and runs the start command.
    void Begin(const std::shared_ptr<Request>& request);
    /// Fails a running or interrupted request; the end command does not run.
    void Cancel(const std::shared_ptr<Request>& request);

    void Activate() override;
    void Deactivate() override;
    void OnDisable() override;
    std::string ToString() const override;

protected:
    ActorAction();

    /// Starts a routine on the action that ends when the action is disabled; null when the
    /// object is inactive.
    std::shared_ptr<engine::Coroutine> StartActionRoutine(engine::Routine routine);
    /// Ends every routine started through StartActionRoutine.
    void StopActionRoutines();

    /// This action as the handler the tables and requests hold.
    std::shared_ptr<ICommandHandler> Handle();

private:
    /// Runs a start or end command on the actor; InvalidOperationError when there is none.
    std::shared_ptr<Request> RunSubCommand(const std::string& text, const std::shared_ptr<Request>& parent,
                                           CommandArguments args);

    std::string name_;
    mutable int32_t channelMask_ = 0;
    int32_t priority_ = 0;
    bool registeredWithActor_ = false;
    bool registeredWithPart_ = false;
    std::vector<std::shared_ptr<engine::Coroutine>> routines_;
};

} // namespace skarvel
