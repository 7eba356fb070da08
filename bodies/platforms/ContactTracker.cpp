/*
 * Sorts the platforms near the actor by the side its feet are on, then switches collisions to
 * match. FixedUpdate runs Scan once the actor has moved far enough or a drop has asked for it. The
 * event handlers work between scans: they refuse contacts using the sets of the last scan, and set
 * the drop platform or target tracker that the next scan reads. The target's own passing set also
 * affects which platforms are ignored.
 */
#include "bodies/platforms/ContactTracker.h"

#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "actors/root/ActorRoot.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Registration.h"
#include "engine/time/Time.h"

namespace skarvel {

using engine::Ref;

// The same four handlers are passed with the flag, so switching off covers exactly what switching
// on subscribed.
void ContactTracker::SetListening(bool on) {
    ActorBehaviour::SetListening(on);
    const Ref<ContactTracker> self(this);
    using Surface = engine::EventHandler<SurfaceContactArgs>;
    Events->Listen<SurfaceContactArgs>(ActorEvents::Name(ActorEvents::kSurfaceContact),
                                       Surface::Bind<&ContactTracker::OnSurfaceContact>(self), on);
    Events->Listen<SurfaceContactArgs>(ActorEvents::Name(ActorEvents::kGroundContactBegan),
                                       Surface::Bind<&ContactTracker::OnGrounded>(self), on);
    Events->Listen<engine::EventArgs>(ActorEvents::Name(ActorEvents::kDropRequest),
                                      engine::EventHandler<engine::EventArgs>::Bind<&ContactTracker::OnDropRequest>(self),
                                      on);
    Events->Listen<TargetChangedArgs>(
        ActorEvents::Name(ActorEvents::kTargetChanged),
        engine::EventHandler<TargetChangedArgs>::Bind<&ContactTracker::OnTargetChanged>(self), on);
}

void ContactTracker::FixedUpdate() {
    if (!IsStarted()) return;
    // Cached: a resting actor's step is only this distance test.
    const engine::Transform* actorTransform = actorTransform_.Get();
    if (!actorTransform) {
        actorTransform_ = Actor()->transform();
        actorTransform = actorTransform_.Get();
    }
    const engine::Vector3 position = actorTransform->position();
    // MoveThreshold is a squared distance: 0.01 means 0.1 units. The comparison is with the last
    // scan, not the last step, so slow movement adds up: at 0.06 a step the first gives 0.0036 and
    // waits, the second gives 0.0144 and scans.
    if (!rescan_ && (position - lastScanPosition_).sqrMagnitude() < MoveThreshold) return;
    Scan();
    lastScanPosition_ = position;
    rescan_ = false;
}

void ContactTracker::Scan() {
    const auto actor = Actor();
    const auto collider = actor->GetComponent<engine::Collider>();
    // Without a collider nothing is sorted, and the sets and held collisions of the previous scan
    // stay as they are.
    if (!collider) return;
    if (!group_) group_ = actor->GetCachedComponent();
    const auto bounds = collider->bounds();
    const float bottom = bounds.min().y;
    const engine::Vector3 position = actor->transform()->position();
    nearby_ = PassThroughPlatform::Query(bounds.min().x - ScanPadding, bounds.max().x + ScanPadding);

    // The last result must survive this scan, because the side test below depends on whether a
    // platform was already being passed.
    std::swap(passing_, passingBefore_);
    passing_.clear();
    solid_.clear();
    targetPassing_.clear();
    bothPassing_.clear();
    const auto body = actor->GetComponent<engine::Rigidbody>();
    const bool rising = body && body->velocity().y > 0.0f;
    for (const auto& platform : nearby_) {
        if (!platform) continue;
        const bool wasPassing = passingBefore_.contains(platform);
        // The margin applies only to platforms not yet being passed. With a flat top at 2.0 and
        // feet at 1.6, such a platform is tested at 2.1 and counts as solid; one already being
        // passed is tested at 1.6 and keeps passing until the feet themselves are no longer below
        // it.
        const int32_t side = platform->GetSide(position.x, wasPassing ? bottom : bottom + ApproachMargin, position.z);
        if (side == -1 || (wasPassing && rising))
            passing_.insert(platform);
        else
            solid_.insert(platform);
    }
    if (targetTracker_) {
        for (const auto& platform : targetTracker_->passing_) {
            if (solid_.contains(platform)) targetPassing_.insert(platform);
            if (passing_.contains(platform)) bothPassing_.insert(platform);
        }
    }

    // Ignore takes each platform it handles out of ignoredBefore_, so what is left there after the
    // two loops is no longer ignored and gets its collisions back.
    std::swap(ignored_, ignoredBefore_);
    ignored_.clear();
    for (const auto& platform : passing_)
        if (!targetPassing_.contains(platform) && !bothPassing_.contains(platform) && platform != dropPlatform_)
            Ignore(platform);
    for (const auto& platform : targetPassing_)
        if (platform != dropPlatform_) Ignore(platform);
    if (group_)
        for (const auto& platform : ignoredBefore_)
            if (platform) platform->IgnoreWith(*group_, false);
    ignoredBefore_.clear();
    // Comes after the release loop, which may just have released this platform, so it ends up
    // held. It is held even if the query did not return it.
    if (dropPlatform_) Ignore(dropPlatform_);
}

void ContactTracker::Ignore(const Ref<PassThroughPlatform>& platform) {
    if (group_) platform->IgnoreWith(*group_, true);
    ignored_.insert(platform);
    ignoredBefore_.erase(platform);
}

void ContactTracker::OnSurfaceContact(const engine::Box&, const std::shared_ptr<SurfaceContactArgs>& args) {
    if (!args) return;
    const auto platform = PassThroughPlatform::Find(args->Body());
    // A request at time 5 with a window of 1 covers contacts up to time 6. Without a request the
    // time is minus infinity and the test fails.
    if (platform && platform->AllowDropThrough && engine::Time::time() <= dropRequestTime_ + DropWindow) {
        dropPlatform_ = platform;
        // Uses up the request, so one request drops the actor through one platform. The forced
        // rescan then holds the collision off even if the actor has not moved.
        dropRequestTime_ = -std::numeric_limits<float>::infinity();
        rescan_ = true;
        args->Refuse();
        return;
    }
    // The null test keeps a body that has no platform from matching an unset drop platform.
    if (platform && platform == dropPlatform_) {
        args->Refuse();
        return;
    }
    const auto& collider = args->Collider();
    for (const PlatformSet* set : {&passing_, &targetPassing_})
        for (const auto& candidate : *set)
            if (candidate && candidate->Contains(collider)) {
                args->Refuse();
                return;
            }
}

// Ends the drop. The collisions stay held off until the next scan, which releases them unless its
// sorting ignores the platform again.
void ContactTracker::OnGrounded(const engine::Box&, const std::shared_ptr<SurfaceContactArgs>&) { dropPlatform_ = {}; }

void ContactTracker::OnDropRequest(const engine::Box&, const std::shared_ptr<engine::EventArgs>&) {
    dropRequestTime_ = engine::Time::time();
}

void ContactTracker::OnTargetChanged(const engine::Box&, const std::shared_ptr<TargetChangedArgs>& args) {
    const auto target = args ? args->Current() : Ref<engine::GameObject>();
    // With no target, or one without a tracker, this is empty and Scan skips the target step.
    targetTracker_ = target ? target->GetComponentInChildren<ContactTracker>() : Ref<ContactTracker>();
}

} // namespace skarvel

// Only the tuning values are registered; the sets and the drop state are left out.
ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<ContactTracker>("skarvel.ContactTracker")
        .Base<ActorBehaviour>()
        .Field("ScanPadding", &ContactTracker::ScanPadding)
        .Field("ApproachMargin", &ContactTracker::ApproachMargin)
        .Field("DropWindow", &ContactTracker::DropWindow)
        .Field("MoveThreshold", &ContactTracker::MoveThreshold);
}
