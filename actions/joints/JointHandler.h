#pragma once
// The joint words: the general word connects the actor to its target under a key
// (adding a fixed joint when the key has none), the disconnect word destroys the
// key's joint, and the check word is a gate that passes while the joint exists.

#include <memory>
#include <string>

#include "actors/commands/CommandHandler.h"

namespace skarvel {

class JointConnectionModule;

class JointHandler : public CommandHandler {
public:
    JointHandler(const engine::Ref<ActorRoot>& actor, const engine::Ref<ActorPart>& part);

    /// Injected.
    std::shared_ptr<JointConnectionModule> Joints;

    /// "<word>:<key>"; any other shape gives none. The general word takes a game object as its explicit target
    /// only when it is the command's one argument.
    std::shared_ptr<Request> CreateRequest(const std::string& text, const std::shared_ptr<IActorComponent>& source,
                                           CommandArguments args) override;
    bool CanExecute(const std::shared_ptr<Request>& request) override;
    void Execute(const std::shared_ptr<Request>& request) override;
};

} // namespace skarvel
