/*
 * Lets a command continue only if the first object in its arguments has the right surface. The
 * text is split into the command word and a surface name, which may end in a mark for at least or
 * at most. Passing hands the request on to the base handler; each failure returns null.
 */
#include "bodies/ground/SurfaceCheckHandler.h"

#include "actions/CommandWords.h"
#include "actions/handlers/CommandHandlerProvider.h"
#include "engine/collections/OrdinalIgnoreCase.h"
#include "engine/reflection/Registration.h"
#include "engine/scene/GameObject.h"
#include "framework/physics/SurfaceTypes.h"

namespace skarvel {

SurfaceCheckHandler::SurfaceCheckHandler(const engine::Ref<ActorRoot>& actor, const engine::Ref<ActorPart>& part)
    : GateHandler(actor, part) {
    set_Name(CommandWords::Surface);
}

// Compares every known name in turn, because case is ignored.
std::optional<int32_t> SurfaceCheckHandler::ParseSurface(const std::string& name) {
    const engine::OrdinalIgnoreCaseEqual same;
    for (const auto& [known, id] : SurfaceTypes::IdByName())
        if (same(known, name)) return id;
    return std::nullopt;
}

std::shared_ptr<Request> SurfaceCheckHandler::CreateRequest(const std::string& text,
                                                            const std::shared_ptr<IActorComponent>& source,
                                                            CommandArguments args) {
    const auto object = FirstObject(args);
    if (!object) return nullptr;
    const auto parts = CommandHandlerProvider::SplitArguments(text);
    if (parts.size() != 2) return nullptr;
    std::string name = parts[1];
    char mark = 0;
    // The mark is cut off before the lookup, since it is not part of the surface name.
    if (!name.empty() && (name.back() == CommandWords::SurfaceAtLeastMark || name.back() == CommandWords::SurfaceAtMostMark)) {
        mark = name.back();
        name.pop_back();
    }
    const auto wanted = ParseSurface(name);
    if (!wanted) return nullptr;
    const int32_t id = SurfaceTypes::GetSurfaceId(object);
    // Surfaces are ordered by their ids. If the wanted id is 3 and the object's is 5, at least
    // passes, while at most and the unmarked form fail.
    const bool passes = mark == CommandWords::SurfaceAtLeastMark  ? id >= *wanted
                        : mark == CommandWords::SurfaceAtMostMark ? id <= *wanted
                                                               : id == *wanted;
    // The arguments are moved only here, after FirstObject has read them.
    return passes ? CommandHandler::CreateRequest(text, source, std::move(args)) : nullptr;
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<SurfaceCheckHandler>("skarvel.SurfaceCheckHandler")
        .Base<GateHandler>()
        .Constructor<engine::Ref<ActorRoot>, engine::Ref<ActorPart>>();
}
