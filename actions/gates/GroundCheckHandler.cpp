/*
 * Gates a command sequence on whether the actor stands on the ground, and optionally on the tags
 * of what it stands on. CreateRequest reads the injected ground contact at the moment the request
 * is made.
 */
#include "actions/gates/GroundCheckHandler.h"

#include "actions/CommandWords.h"
#include "actions/handlers/CommandHandlerProvider.h"
#include "actors/modules/InjectAttribute.h"
#include "engine/collections/OrdinalIgnoreCase.h"
#include "engine/reflection/Registration.h"
#include "framework/tags/ObjectTags.h"

namespace skarvel {

GroundCheckHandler::GroundCheckHandler(const engine::Ref<ActorRoot>& actor, const engine::Ref<ActorPart>& part)
    : GateHandler(actor, part) {
    set_Name(CommandWords::Grounded);
}

std::shared_ptr<Request> GroundCheckHandler::CreateRequest(const std::string& text,
                                                           const std::shared_ptr<IActorComponent>& source,
                                                           CommandArguments args) {
    const auto parts = CommandHandlerProvider::SplitArguments(text);
    if (parts.size() > 2) return nullptr;
    // A missing ground contact is an error and not a failed gate, so it throws for either word.
    if (!Ground) throw engine::InvalidOperationError("The ground check of " + Actor()->name() + " has no ground contact.");
    // Any first word other than the grounded one, letter case ignored, asks for the actor to be
    // off the ground.
    const bool wanted = engine::OrdinalIgnoreCaseEqual{}(parts[0], CommandWords::Grounded);
    if (Ground->IsGrounded() != wanted) return nullptr;
    // No ground object means no tag can match, so the gate fails before HasTag is asked.
    if (parts.size() == 2 && (!Ground->GroundObject || !ObjectTags::HasTag(Ground->GroundObject, parts[1])))
        return nullptr;
    return CommandHandler::CreateRequest(text, source, std::move(args));
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<GroundCheckHandler>("skarvel.GroundCheckHandler")
        .Base<GateHandler>()
        .Field("Ground", &GroundCheckHandler::Ground, {.attributes = InjectAttribute::Mark()})
        .Constructor<engine::Ref<ActorRoot>, engine::Ref<ActorPart>>();
}
