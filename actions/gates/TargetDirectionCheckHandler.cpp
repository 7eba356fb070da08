/*
 * Tests whether a target lies in front of, behind, above or below the actor. Unlike the gates
 * built on GateHandler, CreateRequest only parses the direction and packs it with the target, and
 * the test itself waits for CanExecute. The answer therefore reflects the target vector and the
 * actor's facing at the time of that call. Execute has nothing left to do but finish the request.
 */
#include "actions/gates/TargetDirectionCheckHandler.h"

#include "actions/CommandWords.h"
#include "actions/gates/TargetDirectionRequest.h"
#include "actions/handlers/CommandHandlerProvider.h"
#include "actions/handlers/RequestKind.h"
#include "actors/modules/InjectAttribute.h"
#include "engine/reflection/Registration.h"
#include "engine/reflection/TypeInfo.h"
#include "framework/tags/ObjectTags.h"
#include "framework/tags/Tags.h"

namespace skarvel {

TargetDirectionCheckHandler::TargetDirectionCheckHandler(const engine::Ref<ActorRoot>& actor,
                                                         const engine::Ref<ActorPart>& part)
    : CommandHandler(actor, part) {
    set_Name(CommandWords::TargetSide);
    RequestType = &engine::TypeInfo::Of<TargetDirectionRequest>();
}

// Matches the name against the enum names registered at the end of the file. An unknown name gives
// nullopt, and CreateRequest then makes no request.
std::optional<TargetDirection> TargetDirectionCheckHandler::ParseDirection(const std::string& name) {
    const engine::TypeInfo& type = engine::TypeInfo::Of<TargetDirection>();
    const auto names = type.EnumNames();
    const auto values = type.EnumValues();
    const engine::OrdinalIgnoreCaseEqual same;
    for (size_t i = 0; i < names.size(); ++i)
        if (same(names[i], name)) return values[i].As<TargetDirection>();
    return std::nullopt;
}

std::shared_ptr<Request> TargetDirectionCheckHandler::CreateRequest(const std::string& text,
                                                                    const std::shared_ptr<IActorComponent>& source,
                                                                    CommandArguments args) {
    const auto parts = CommandHandlerProvider::SplitArguments(text);
    if (parts.size() != 2) return nullptr;
    const auto direction = ParseDirection(parts[1]);
    if (!direction) return nullptr;
    // The constructor is chosen by the target argument in front of the direction.
    std::vector<engine::Box> withDirection = args ? std::move(*args) : std::vector<engine::Box>();
    // The direction has to come last, since both request constructors take the target first.
    withDirection.emplace_back(*direction);
    return CommandHandler::CreateRequest(text, source, std::move(withDirection));
}

bool TargetDirectionCheckHandler::CanExecute(const std::shared_ptr<Request>& request) {
    const auto& checked = RequireKind<TargetDirectionRequest>(*this, request);
    if (!checked.HasTarget()) return false;
    const engine::Vector3 v = checked.GetTargetVector();
    // The limit shifts the border between above and below. For a creature, a target at y = -1 is
    // above, because -1 > -1.3; for other actors the border is 0, so the same target is below. A
    // target exactly at the limit is neither.
    const float limit = ObjectTags::HasTag(Actor()->gameObject(), Tags::Creature) ? HeightLimit : 0.0f;
    switch (checked.Direction) {
    case TargetDirection::Below:
        return v.y < limit;
    case TargetDirection::Above:
        return v.y > limit;
    case TargetDirection::Front:
    case TargetDirection::Behind: {
        // A target straight above or below, with x = 0, counts as lying on the positive side.
        const float side = v.x >= 0.0f ? 1.0f : -1.0f;
        const float facing = ActorOrientation::Directions()[Orientation->Facing()].x;
        // The target is in front when its side equals the facing. With side 1 and facing 1 the
        // left part is true, so Front passes and Behind fails; with facing -1 it is the other way
        // round. The comparison is exact, so a facing direction whose x is neither 1 nor -1 counts
        // as behind.
        return (facing == side) == (checked.Direction == TargetDirection::Front);
    }
    }
    return false;
}

void TargetDirectionCheckHandler::Execute(const std::shared_ptr<Request>& request) {
    Begin(request);
    Complete(request);
}

} // namespace skarvel

// The names given to the enum values are the words that commands may use, so changing one changes
// the accepted command text.
ENGINE_REGISTRATION {
    using namespace skarvel;
    namespace W = CommandWords;
    engine::Registration::Enum<TargetDirection>("skarvel.TargetDirection", {{TargetDirection::Front, W::DirectionFront},
                                                                            {TargetDirection::Above, W::DirectionAbove},
                                                                            {TargetDirection::Behind, W::DirectionBehind},
                                                                            {TargetDirection::Below, W::DirectionBelow}});
    engine::Registration::Class<TargetDirectionRequest>("skarvel.TargetDirectionRequest")
        .Base<TargetRequest>()
        .Field("Direction", &TargetDirectionRequest::Direction)
        .Constructor<engine::Ref<engine::GameObject>, TargetDirection>()
        .Constructor<engine::Vector3, TargetDirection>();
    engine::Registration::Class<TargetDirectionCheckHandler>("skarvel.TargetDirectionCheckHandler")
        .Base<CommandHandler>()
        .Field("Orientation", &TargetDirectionCheckHandler::Orientation, {.attributes = InjectAttribute::Mark()})
        .Constructor<engine::Ref<ActorRoot>, engine::Ref<ActorPart>>();
}
