/*
 * Casts a single ray each time the interval has passed and raises exactly one event per cast, a
 * hit or a miss. A nearest hit on a collider that the actor currently ignores is reported as a
 * miss. Each kind of event has its own payload object, refilled from cast to cast unless a
 * listener still holds it.
 */
#include "actions/probes/TimedProbe.h"

#include "actions/probes/NearestHit.h"

#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "actors/modules/InjectAttribute.h"
#include "actors/root/ActorRoot.h"
#include "engine/reflection/Registration.h"
#include "engine/time/Time.h"

namespace skarvel {

using engine::Ref;
using engine::Vector3;

namespace {

/// The payload object again while no listener keeps it, else a new one.
template <class T>
T& Reuse(std::shared_ptr<T>& args) {
    // A count of 1 means only the probe's own member refers to the object. A listener that kept
    // the pointer keeps its data intact, because the next cast fills a new object.
    if (!args || args.use_count() > 1) args = std::make_shared<T>();
    return *args;
}

} // namespace

void TimedProbe::Initialize() {
    ActorEventBehaviour::Initialize();
    HitEvent = Events->GetEvent<RaycastHitEventArgs>(ActorEvents::Name(ActorEvents::kProbeHit));
    MissEvent = Events->GetEvent<RayEventArgs>(ActorEvents::Name(ActorEvents::kProbeMissed));
}

void TimedProbe::FixedUpdate() {
    if (!IsStarted()) return;
    const float now = engine::Time::time();
    // Counted from the last actual cast, so late steps are not caught up: after a cast at 1.0 s
    // with an interval of 0.2, the next comes on the first step at or after 1.2 s.
    if (now < LastProbeTime + Interval) return;
    LastProbeTime = now;
    const Vector3 origin =
        Actor()->transform()->position() + Orientation->ToActorSpace(Vector3(Offset.x, Offset.y, 0.0f));
    // Normalized, so the size of Direction does not stretch the ray; its reach comes from Length
    // alone.
    const Vector3 direction = Orientation->ToFacingSpace(Vector3(Direction.x, Direction.y, 0.0f)).normalized();
    const float length = Length * Orientation->ScaleHorizontalByActor(1.0f).x;
    const engine::Ray ray(origin, direction);
    engine::RaycastHit hit;
    const engine::Box sender(Ref<TimedProbe>(this));
    // The collider is read only once a hit exists. An ignored collider in front hides whatever
    // lies behind it.
    if (NearestHit(ray.origin(), ray.direction(), length, Mask, hit) && !own_.IsIgnoredWith(Actor()->gameObject(), hit.collider())) {
        auto& args = Reuse(hitArgs_);
        args.Tag = ProbeTag;
        args.Ray = ray;
        // This is the length of the cast, not the distance to the obstacle, which listeners read
        // from the hit itself.
        args.Distance = length;
        args.set_Hit(hit);
        HitEvent->Invoke(sender, hitArgs_);
    } else {
        auto& args = Reuse(missArgs_);
        args.Tag = ProbeTag;
        args.Ray = ray;
        args.Distance = length;
        MissEvent->Invoke(sender, missArgs_);
    }
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    const engine::FieldOptions inject{.attributes = InjectAttribute::Mark()};
    engine::Registration::Class<TimedProbe>("skarvel.TimedProbe")
        .Base<ActorEventBehaviour>()
        .Field("ProbeTag", &TimedProbe::ProbeTag)
        .Field("Offset", &TimedProbe::Offset)
        .Field("Direction", &TimedProbe::Direction)
        .Field("Length", &TimedProbe::Length)
        .Field("Mask", &TimedProbe::Mask)
        .Field("LastProbeTime", &TimedProbe::LastProbeTime)
        .Field("Interval", &TimedProbe::Interval)
        .Field("Orientation", &TimedProbe::Orientation, inject);
}
