/*
 * Searches for the nearest tagged object during the check and hands it on as the result when
 * executed. The find travels on the request, so Execute relies on a passed check of that same
 * request.
 */
#include "actions/melee/FindTargetAction.h"

#include "actions/targets/TargetRequest.h"
#include "actors/modules/InjectAttribute.h"
#include "actors/sensing/ProximitySensor.h"
#include "engine/reflection/Registration.h"
#include "engine/reflection/TypeInfo.h"

namespace skarvel {

FindTargetAction::FindTargetAction() { RequestType = &engine::TypeInfo::Of<TargetRequest>(); }

bool FindTargetAction::CanExecute(const std::shared_ptr<Request>& request) {
    auto& target = static_cast<TargetRequest&>(*request);
    // Without a sensor an empty target is set, which also replaces one left by an earlier check.
    target.set_ExplicitTarget(Sensor ? Sensor->FindNearestWithTags(Tags, Radius) : engine::Ref<engine::GameObject>());
    return target.HasTargetObject();
}

void FindTargetAction::Execute(const std::shared_ptr<Request>& request) {
    Begin(request);
    // Filled before Complete, so the result is in place when the request ends.
    request->ResultArgs = std::vector<engine::Box>{engine::Box(static_cast<const TargetRequest&>(*request).GetTarget())};
    Complete(request);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    const engine::FieldOptions inject{.attributes = InjectAttribute::Mark()};
    engine::Registration::Class<FindTargetAction>("skarvel.FindTargetAction")
        .Base<ActorAction>()
        .Field("Radius", &FindTargetAction::Radius)
        .Field("Tags", &FindTargetAction::Tags)
        .Field("Sensor", &FindTargetAction::Sensor, inject);
}
