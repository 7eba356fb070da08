/*
 * Turns a text command and its target object into a typed request, then makes the actor and the
 * target ignore each other's collisions. CreateRequest checks the input and refuses a malformed
 * command with null, so Execute can rely on a target and a duration being in the request.
 */
#include "world/glue/IgnoreCollisionCommand.h"

#include "actions/CommandWords.h"
#include "actions/handlers/CommandHandlerProvider.h"
#include "actions/handlers/RequestKind.h"
#include "core/physics/CollisionIgnore.h"
#include "engine/reflection/Registration.h"
#include "engine/scene/GameObject.h"

namespace skarvel {

IgnoreCollisionCommand::IgnoreCollisionCommand(const engine::Ref<ActorRoot>& actor, const engine::Ref<ActorPart>& part)
    : CommandHandler(actor, part) {
    set_Name(CommandWords::IgnoreCollision);
    // The type that CreateRequest builds and Execute requires.
    RequestType = &engine::TypeInfo::Of<IgnoreCollisionRequest>();
}

std::shared_ptr<Request> IgnoreCollisionCommand::CreateRequest(const std::string& text,
                                                               const std::shared_ptr<IActorComponent>& source,
                                                               CommandArguments args) {
    // The order matters: the list must exist and hold an entry before its first box is looked at.
    if (!args || args->empty() || (*args)[0].IsNull() || !(*args)[0].Is<engine::GameObject>()) return nullptr;
    const auto parts = CommandHandlerProvider::SplitArguments(text);
    // Stays infinite when the text has no second part; "nocollide:2.5" replaces it with 2.5.
    float duration = std::numeric_limits<float>::infinity();
    if (parts.size() > 2) return nullptr;
    // Read the same on every machine, whatever its number format.
    if (parts.size() == 2 && !CommandHandlerProvider::TryParseNumber(parts[1], duration)) return nullptr;
    // Copied out while args is still intact, since the list is moved into the request below.
    // Target and duration match the request's registered two-argument constructor.
    const engine::Box target = (*args)[0];
    auto request = Request::Create(shared_from_this(), text, RequestType, Part(), source,
                                   std::vector<engine::Box>{target, engine::Box(duration)});
    if (request) request->set_Args(std::move(args));
    return request;
}

void IgnoreCollisionCommand::Execute(const std::shared_ptr<Request>& request) {
    const auto& ignore = RequireKind<IgnoreCollisionRequest>(*this, request);
    Begin(request);
    // The duration is handed over here and not waited for: the request completes at once, while
    // the ignoring lasts on its own.
    CollisionIgnore::IgnoreObjectsFor(Actor()->gameObject(), ignore.GetTarget(), ignore.Duration);
    Complete(request);
}

} // namespace skarvel

// The request's constructors are registered along with its type, including the target and float
// pair whose values CreateRequest boxes.
ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<IgnoreCollisionCommand>("skarvel.IgnoreCollisionCommand")
        .Base<CommandHandler>()
        .Constructor<engine::Ref<ActorRoot>, engine::Ref<ActorPart>>();
    engine::Registration::Class<IgnoreCollisionRequest>("skarvel.IgnoreCollisionRequest")
        .Base<TargetRequest>()
        .Field("Duration", &IgnoreCollisionRequest::Duration)
        .Constructor<>()
        .Constructor<engine::Ref<engine::GameObject>>()
        .Constructor<engine::Ref<engine::GameObject>, float>();
}
