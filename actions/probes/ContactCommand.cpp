/*
 * Listens for the actor's probe events and runs a command on the actor for those that carry the
 * right tag. A hit passes the layer filter and then the tag filter in OnProbeHit; if either
 * refuses it, the same args go on to OnProbeMiss. Both paths name this component as the command's
 * source.
 */
#include "actions/probes/ContactCommand.h"

#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "actors/modules/InjectAttribute.h"
#include "actors/requests/Request.h"
#include "actors/root/ActorRoot.h"
#include "actors/sensing/LayerFilter.h"
#include "core/physics/PhysicsUtil.h"
#include "engine/reflection/Registration.h"
#include "framework/tags/ObjectTags.h"

namespace skarvel {

using engine::Ref;

void ContactCommand::SetListening(bool on) {
    ActorBehaviour::SetListening(on);
    const Ref<ContactCommand> self(this);
    Events->Listen<RaycastHitEventArgs>(ActorEvents::Name(ActorEvents::kProbeHit),
                                        engine::EventHandler<RaycastHitEventArgs>::Bind<&ContactCommand::OnProbeHit>(self),
                                        on);
    Events->Listen<RayEventArgs>(ActorEvents::Name(ActorEvents::kProbeMissed),
                                 engine::EventHandler<RayEventArgs>::Bind<&ContactCommand::OnProbeMiss>(self), on);
}

void ContactCommand::OnProbeHit(const engine::Box& sender, const std::shared_ptr<RaycastHitEventArgs>& args) {
    // An empty HitCommand returns before the filters, so a hit they would refuse does not lead to
    // MissCommand either.
    if (!isActiveAndEnabled() || !args || args->Tag != ProbeTag || HitCommand.empty()) return;
    const engine::RaycastHit& hit = args->Hit();
    const auto body = PhysicsUtil::GetBodyObject(hit.collider());
    // The layer number picks one bit of the mask: layer 8 tests 1 << 8 = 256. LayerFilter is
    // touched only when UseLayerMask is on, so it may stay null otherwise.
    const bool layerRefused =
        UseLayerMask && (LayerFilter->GetCollisionMask() & (1 << body->layer())) == 0;
    if (layerRefused || (!Tags.empty() && !ObjectTags::HasAnyTag(body, Tags))) {
        // The args keep their tag, so the checks in OnProbeMiss let them through as long as
        // MissCommand is set.
        OnProbeMiss(sender, args);
        return;
    }
    std::vector<engine::Box> arguments;
    // With a hit point of (5, 1, 0) and the actor at (3, 1, 0), mode 1 passes (2, 0, 0), a vector
    // from the actor to the hit.
    if (ArgumentMode == 2)
        arguments.emplace_back(hit.normal());
    else if (ArgumentMode == 1)
        arguments.emplace_back(hit.point() - Actor()->transform()->position());
    Actor()->RunCommandFrom(HitCommand, SharedHandle(Ref<ContactCommand>(this)), std::move(arguments));
}

void ContactCommand::OnProbeMiss(const engine::Box&, const std::shared_ptr<RayEventArgs>& args) {
    if (!isActiveAndEnabled() || !args || args->Tag != ProbeTag || MissCommand.empty()) return;
    Actor()->RunCommandFrom(MissCommand, SharedHandle(Ref<ContactCommand>(this)), std::vector<engine::Box>{});
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<ContactCommand>("skarvel.ContactCommand")
        .Base<ActorBehaviour>()
        .Field("ProbeTag", &ContactCommand::ProbeTag)
        .Field("HitCommand", &ContactCommand::HitCommand)
        .Field("MissCommand", &ContactCommand::MissCommand)
        .Field("ArgumentMode", &ContactCommand::ArgumentMode)
        .Field("UseLayerMask", &ContactCommand::UseLayerMask)
        .Field("Tags", &ContactCommand::Tags)
        .Field("LayerFilter", &ContactCommand::LayerFilter, {.attributes = InjectAttribute::Mark()});
}
