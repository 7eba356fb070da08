/*
 * Serves the connect, disconnect and check words with one handler. The word becomes a mode when
 * the request is created, and from then on only the mode decides what happens. The joints
 * themselves are left to the injected module, and execution begins and completes the request
 * within one call.
 */
#include "actions/joints/JointHandler.h"

#include "actions/CommandWords.h"
#include "actions/handlers/CommandHandlerProvider.h"
#include "actions/handlers/RequestKind.h"
#include "actions/joints/JointConnectionModule.h"
#include "actions/joints/JointRequest.h"
#include "actors/modules/InjectAttribute.h"
#include "engine/collections/OrdinalIgnoreCase.h"
#include "engine/physics/FixedJoint.h"
#include "engine/reflection/Registration.h"

namespace skarvel {
namespace {

// A word that matches neither comparison counts as connect, so this does not tell whether the word
// is a joint word at all.
int32_t ModeOf(const std::string& word) {
    const engine::OrdinalIgnoreCaseEqual same;
    if (same(word, CommandWords::JointDisconnect)) return JointRequest::kDisconnect;
    if (same(word, CommandWords::JointCheck)) return JointRequest::kCheck;
    return JointRequest::kConnect;
}

} // namespace

JointHandler::JointHandler(const engine::Ref<ActorRoot>& actor, const engine::Ref<ActorPart>& part)
    : CommandHandler(actor, part) {
    set_Name(CommandWords::Joint);
    // Joints is still empty here, as it is injected after construction.
    RequestType = &engine::TypeInfo::Of<JointRequest>();
}

std::shared_ptr<Request> JointHandler::CreateRequest(const std::string& text, const std::shared_ptr<IActorComponent>& source,
                                                     CommandArguments args) {
    const auto parts = CommandHandlerProvider::SplitArguments(text);
    // An empty key, as in "word:", still has two parts and is accepted; a key containing a colon
    // is not.
    if (parts.size() != 2) return nullptr;
    const std::string& key = parts[1];
    const int32_t mode = ModeOf(parts[0]);
    std::vector<engine::Box> made{engine::Box(key), engine::Box(mode)};
    if (mode == JointRequest::kConnect && args && args->size() == 1) {
        // The target goes in front, giving three values for the (target, key, mode) constructor;
        // without it the two values fit (key, mode). The order must follow the constructors
        // registered below.
        if (const engine::Box& only = (*args)[0]; !only.IsNull() && only.Is<engine::GameObject>())
            made.insert(made.begin(), only);
    }
    auto request = Request::Create(shared_from_this(), text, RequestType, Part(), source, std::move(made));
    // The arguments are moved only now, after the target was read from them, and the request
    // receives the whole list even if no target was taken.
    if (request) request->set_Args(std::move(args));
    return request;
}

bool JointHandler::CanExecute(const std::shared_ptr<Request>& request) {
    const auto& joint = RequireKind<JointRequest>(*this, request);
    // Only the check mode can be refused. HasJoint drops a destroyed joint first, so the gate does
    // not pass on a stale entry.
    return joint.Mode != JointRequest::kCheck || Joints->HasJoint(joint.Key);
}

void JointHandler::Execute(const std::shared_ptr<Request>& request) {
    const auto& joint = RequireKind<JointRequest>(*this, request);
    Begin(request);
    // The check mode matches neither branch: its work was done in CanExecute, and the request
    // simply completes.
    if (joint.Mode == JointRequest::kDisconnect) {
        Joints->Disconnect(joint.Key);
    } else if (joint.Mode == JointRequest::kConnect) {
        const auto target = joint.GetTarget();
        // Connect reports an error for an unknown key and AddJoint for one in use, so asking first
        // keeps each to the case it accepts.
        if (Joints->HasJoint(joint.Key)) Joints->Connect(joint.Key, target);
        else Joints->AddJoint<engine::FixedJoint>(joint.Key, target);
    }
    Complete(request);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<JointHandler>("skarvel.JointHandler")
        .Base<CommandHandler>()
        .Field("Joints", &JointHandler::Joints, {.attributes = InjectAttribute::Mark()})
        .Constructor<engine::Ref<ActorRoot>, engine::Ref<ActorPart>>();
    engine::Registration::Class<JointRequest>("skarvel.JointRequest")
        .Base<HandlerTargetRequest>()
        .Field("Key", &JointRequest::Key)
        .Field("Mode", &JointRequest::Mode)
        .Constructor<>()
        .Constructor<std::string, int32_t>()
        .Constructor<engine::Ref<engine::GameObject>, std::string, int32_t>();
}
