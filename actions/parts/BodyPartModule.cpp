/*
 * Turns a numeric part id into a transform in stages: the actor itself, then this module's cache,
 * then the name table that all modules share, and last a child search by name. The search result
 * is stored even when null, so a child that turns up after a failed lookup is not noticed.
 */
#include "actions/parts/BodyPartModule.h"

#include "actions/ActionTexts.h"
#include "actors/root/ActorRoot.h"
#include "core/log/Log.h"
#include "core/objects/GameObjectUtil.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

const engine::Dictionary<BodyPart, std::string>& BodyPartModule::PartNames() {
    static const engine::Dictionary<BodyPart, std::string> names = [] {
        engine::Dictionary<BodyPart, std::string> table;
        table.Add(BodyPart::Arms, ActionTexts::PartArms);
        table.Add(BodyPart::FootRight, ActionTexts::PartFootRight);
        table.Add(BodyPart::Torso, ActionTexts::PartTorso);
        table.Add(BodyPart::HandLeft, ActionTexts::PartHandLeft);
        table.Add(BodyPart::FootLeft, ActionTexts::PartFootLeft);
        table.Add(BodyPart::Pelvis, ActionTexts::PartPelvis);
        table.Add(BodyPart::Head, ActionTexts::PartHead);
        table.Add(BodyPart::HandRight, ActionTexts::PartHandRight);
        table.Add(BodyPart::Tail, ActionTexts::PartTail);
        table.Add(BodyPart::Mouth, ActionTexts::PartMouth);
        table.Add(BodyPart::Carry, ActionTexts::PartCarry);
        return table;
    }();
    return names;
}

engine::Ref<engine::Transform> BodyPartModule::GetPart(int32_t id, bool logMissing) {
    // Without an actor nothing is cached or logged, so a later call can still succeed.
    if (!Actor) return {};
    const auto part = static_cast<BodyPart>(id);
    if (part == BodyPart::Actor) return Actor->transform();
    engine::Ref<engine::Transform> cached;
    // The success flag, not the transform, decides here: a cached null returns at once instead of
    // repeating the search.
    if (Cache.TryGetValue(part, cached)) return cached;
    std::string name;
    if (!PartNames().TryGetValue(part, name)) {
        // Not cached: a wrong id is the caller's fault, not a property of this actor.
        LOG_ERROR(engine::Box(shared_from_this()), ActionTexts::PartIdUnknown, id);
        return {};
    }
    auto found = GameObjectUtil::FindChild(Actor->transform(), name, false);
    // Stored before the logging test, so only the first lookup can warn. After GetPart(8, false)
    // finds no tail, GetPart(8) returns the cached null silently.
    Cache.Add(part, found);
    if (!found && logMissing)
        LOG_WARN(engine::Box(shared_from_this()), ActionTexts::PartMissing, name, id, Actor->gameObject()->name());
    return found;
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<BodyPartModule>("skarvel.BodyPartModule")
        .Base<ActorModule>()
        .Method("GetPart", static_cast<engine::Ref<engine::Transform> (BodyPartModule::*)(int32_t, bool)>(
                               &BodyPartModule::GetPart))
        .Constructor<>();
}
