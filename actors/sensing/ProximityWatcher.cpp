/*
 * Keeps a list of followed transforms in step with the sensor's scans and runs commands as it
 * changes. Initialize or a later OnEnable registers the query, and OnDisable withdraws it and
 * drops whatever is still followed. In between, OnHits first drops what no longer qualifies and
 * then admits new hits, while Update works from the same Tracked list. Commands may change that
 * list while they run, so loops that issue them walk a copy or the scan's own hits.
 */
#include "actors/sensing/ProximityWatcher.h"

#include <algorithm>

#include "actors/awareness/TargetAwareness.h"
#include "actors/modules/InjectAttribute.h"
#include "actors/orientation/ActorOrientation.h"
#include "actors/root/ActorRoot.h"
#include "actors/sensing/ProximitySensor.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Registration.h"
#include "engine/time/Time.h"
#include "framework/tags/ObjectTags.h"

namespace skarvel {

using engine::Ref;

// Built anew on each call; RemoveQuery finds the query by comparing callbacks, so both uses must
// bind the same method and object.
ProximityCallback ProximityWatcher::Callback() {
    return ProximityCallback::Bind<&ProximityWatcher::OnHits>(Ref<ProximityWatcher>(this));
}

void ProximityWatcher::Initialize() {
    ActorBehaviour::Initialize();
    Register();
}

void ProximityWatcher::OnEnable() {
    ActorBehaviour::OnEnable();
    // The first enable comes before the actor's set-up has injected the sensor; Initialize registers then.
    if (IsInitialized()) Register();
}

void ProximityWatcher::Register() {
    // The flag keeps Initialize and OnEnable from adding the query twice. Without a sensor it
    // stays false, so a later call can still register.
    if (registered_ || !Sensing) return;
    Sensing->AddQuery(Callback(), ObjectTags::SplitTags(TagList), Radius);
    registered_ = true;
}

void ProximityWatcher::OnDisable() {
    ActorBehaviour::OnDisable();
    if (!IsInitialized() || !Sensing) return;
    // Radius must still be the value used at registration, since the sensor matches on it.
    Sensing->RemoveQuery(Callback(), {}, Radius);
    registered_ = false;
    const auto tracked = Tracked;
    // Emptied before the drops, so handlers that run during them already see nothing tracked.
    Tracked.clear();
    for (const Ref<engine::Transform>& t : tracked)
        if (t) Drop(t);
}

// The handle must be live, as it is dereferenced at once; callers test it first. Awareness forgets
// the object before the command runs.
void ProximityWatcher::Drop(const Ref<engine::Transform>& tracked) {
    const Ref<engine::GameObject> object = tracked->gameObject();
    Awareness->Forget(object, Sensor);
    RunCommand(ForgetCommand, object);
}

void ProximityWatcher::RunCommand(const std::string& command, const Ref<engine::GameObject>& object) {
    if (command.empty() || !Actor()) return;
    Actor()->RunCommandFrom(command, SharedHandle(Ref<ProximityWatcher>(this)),
                            std::vector<engine::Box>{engine::Box(object)});
}

bool ProximityWatcher::IsValidHit(const NearObject& hit) const {
    const engine::Transform& actor = *Actor()->transform();
    if (!Orientation->IsInRange(*RangeShape, *hit.transform, Radius, hit.SqrDistance)) return false;
    if (!ActorOrientation::IsInRange(*hit.transform, *ReverseShape, actor, Radius, hit.SqrDistance)) return false;
    if (!RequireApproach) return true;
    const auto body = hit.transform->GetComponent<engine::Rigidbody>();
    return !body || ActorOrientation::IsCrossing(actor, *body);
}

void ProximityWatcher::OnHits(std::span<const NearObject> hits) {
    // A drop's handlers may run a scan of their own: the outer scan's list stays apart.
    auto tracked = std::move(scanTracked_);
    tracked.assign(Tracked.begin(), Tracked.end());
    for (const Ref<engine::Transform>& t : tracked) {
        // Hits arrive nearest first, so if an object occurs more than once its nearest entry is
        // judged.
        const auto hit = std::find_if(hits.begin(), hits.end(), [&t](const NearObject& near) { return near.transform == t; });
        if (hit != hits.end() && IsValidHit(*hit)) continue;
        // Removed ahead of Drop, so a scan started by its handlers does not drop the same object
        // again.
        std::erase(Tracked, t);
        // A destroyed object is only removed.
        if (t) Drop(t);
    }
    tracked.clear();
    // Hands the buffer back empty but with its capacity. A nested scan in the meantime found
    // scanTracked_ moved from and filled its own.
    scanTracked_ = std::move(tracked);
    for (const NearObject& hit : hits) {
        if (std::find(Tracked.begin(), Tracked.end(), hit.transform) != Tracked.end()) continue;
        // Speed counts only when an object is first tracked.
        if (const auto body = hit.transform->GetComponent<engine::Rigidbody>();
            body && body->velocity().sqrMagnitude() < MinSpeed * MinSpeed)
            continue;
        if (!IsValidHit(hit)) continue;
        // Added before the notice and the command, so a nested scan finds it tracked and does not
        // announce it twice.
        Tracked.push_back(hit.transform);
        const Ref<engine::GameObject> object = hit.transform->gameObject();
        // Awareness is told only if the settings allow one of the two candidate slots; the command
        // runs either way.
        if (Sensor->TargetCandidate || Sensor->SecondaryCandidate) Awareness->Notice(object, Sensor, false);
        RunCommand(NoticeCommand, object);
    }
}

void ProximityWatcher::Update() {
    if (RepeatCommand.empty() || Tracked.empty() || !Actor()) return;
    if (!(engine::Time::time() > LastRepeatTime + RepeatInterval)) return;
    const auto tracked = Tracked;
    for (const Ref<engine::Transform>& t : tracked) {
        // One timer for all: at most one object gets the command per interval.
        if (!(engine::Time::time() > LastRepeatTime + RepeatInterval) || !t) continue;
        // An object that is too near is passed over without using up the timer, so a later one can
        // take the turn. A minimum of 2 skips squared distances below 4.
        if (RepeatMinDistance != 0.0f &&
            (t->position() - Actor()->transform()->position()).sqrMagnitude() < RepeatMinDistance * RepeatMinDistance)
            continue;
        // Set before the command, so code the command triggers already sees the interval as begun.
        LastRepeatTime = engine::Time::time();
        RunCommand(RepeatCommand, t->gameObject());
    }
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::ProximityWatcher;
    const engine::FieldOptions inject{.attributes = skarvel::InjectAttribute::Mark()};
    engine::Registration::Class<ProximityWatcher>("skarvel.ProximityWatcher")
        .Base<skarvel::ActorBehaviour>()
        .Field("TagList", &ProximityWatcher::TagList)
        .Field("Radius", &ProximityWatcher::Radius)
        .Field("RangeShape", &ProximityWatcher::RangeShape)
        .Field("ReverseShape", &ProximityWatcher::ReverseShape)
        .Field("MinSpeed", &ProximityWatcher::MinSpeed)
        .Field("RequireApproach", &ProximityWatcher::RequireApproach)
        .Field("NoticeCommand", &ProximityWatcher::NoticeCommand)
        .Field("RepeatCommand", &ProximityWatcher::RepeatCommand)
        .Field("ForgetCommand", &ProximityWatcher::ForgetCommand)
        .Field("RepeatInterval", &ProximityWatcher::RepeatInterval)
        .Field("RepeatMinDistance", &ProximityWatcher::RepeatMinDistance)
        .Field("Sensor", &ProximityWatcher::Sensor)
        .Field("Tracked", &ProximityWatcher::Tracked)
        .Field("LastRepeatTime", &ProximityWatcher::LastRepeatTime)
        .Field("Sensing", &ProximityWatcher::Sensing, inject)
        .Field("Orientation", &ProximityWatcher::Orientation, inject)
        .Field("Awareness", &ProximityWatcher::Awareness, inject);
}
