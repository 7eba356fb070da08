/*
 * Resolves what a request acts on from the explicit object or vector and, through the handler's
 * actor, from the awareness module. The mode bits decide which sources count, and the explicit
 * ones come first. Nothing is cached, so two calls can give different answers when the perceived
 * target changes in between.
 */
#include "actions/targets/TargetRequest.h"

#include <cmath>

#include "actors/awareness/TargetAwareness.h"
#include "actors/commands/ICommandHandler.h"
#include "actors/root/ActorRoot.h"
#include "engine/lang/Exceptions.h"
#include "engine/reflection/Registration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace skarvel {

using engine::Ref;

namespace {
// Runs in the constructor's initializer list, so a missing component throws before the request
// exists.
Ref<engine::GameObject> ObjectOf(const Ref<engine::Component>& component) {
    if (!component) throw engine::ArgumentNullError("component");
    return component->gameObject();
}
} // namespace

TargetRequest::TargetRequest(const Ref<engine::Component>& component) : explicitTarget_(ObjectOf(component)) {}

Ref<engine::GameObject> TargetRequest::GetTarget() const {
    using M = skarvel::TargetMode;
    if (mode_ == 0) return {};
    const bool explicitAllowed = HasMode(mode_, M::Explicit);
    // A missing or destroyed explicit object falls through to the perceived targets if the mode
    // has their bits: mode 6 (Explicit and Current) then gives the awareness target.
    if (explicitAllowed && explicitTarget_) return explicitTarget_;
    // Returns before RequireActor, so a request limited to explicit targets can be asked without a
    // handler.
    if (mode_ == static_cast<int32_t>(M::Explicit)) return {};
    const auto awareness = RequireActor().GetModule<TargetAwareness>();
    if (HasMode(mode_, M::Current) && awareness->Target()) return awareness->Target();
    if (HasMode(mode_, M::Secondary) && awareness->SecondaryTarget()) return awareness->SecondaryTarget();
    return {};
}

// NaN in x alone marks the vector as unset, so an explicit zero vector still counts as a target.
bool TargetRequest::HasTarget() const { return HasTargetObject() || !std::isnan(ExplicitVector.x); }

// The explicit vector wins over an object given with it and is returned as it is. Otherwise the
// result is a difference of positions: an actor at (2, 0, 0) and a target at (5, 1, 0) give (3, 1,
// 0).
engine::Vector3 TargetRequest::GetTargetVector() const {
    if (HasMode(mode_, skarvel::TargetMode::Explicit) && !std::isnan(ExplicitVector.x)) return ExplicitVector;
    const Ref<engine::GameObject> target = GetTarget();
    if (!target) return engine::Vector3::zero();
    return target->transform()->position() - RequireActor().transform()->position();
}

// Throws instead of returning null, so the callers can use the result without a check.
ActorRoot& TargetRequest::RequireActor() const {
    const auto handler = Handler();
    if (!handler) throw engine::InvalidOperationError("A target request without a handler has no actor.");
    const Ref<ActorRoot> actor = handler->Actor();
    if (!actor) throw engine::InvalidOperationError("The handler of a target request has no actor.");
    return *actor;
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::TargetRequest;
    using engine::Ref;
    using engine::Vector3;
    engine::Registration::Class<TargetRequest>("skarvel.TargetRequest")
        .Base<skarvel::Request>()
        .Field("ExplicitVector", &TargetRequest::ExplicitVector)
        .Property("TargetMode", &TargetRequest::TargetMode, &TargetRequest::set_TargetMode)
        .Property("ExplicitTarget", &TargetRequest::ExplicitTarget, &TargetRequest::set_ExplicitTarget)
        .Constructor<>()
        .Constructor<Vector3>()
        .Constructor<Ref<engine::GameObject>>()
        .Constructor<Ref<engine::GameObject>, Vector3>()
        .Constructor<Ref<engine::Component>>();
    engine::Registration::Enum<skarvel::TargetMode>("skarvel.TargetMode", {{skarvel::TargetMode::None, "None"},
                                                                           {skarvel::TargetMode::Explicit, "Explicit"},
                                                                           {skarvel::TargetMode::Current, "Current"},
                                                                           {skarvel::TargetMode::Secondary, "Secondary"}});
}
