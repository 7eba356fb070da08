/*
 * Tracks nearby bodies, predicts where they will be relative to the actor and starts the first
 * reaction with a zone that the prediction meets. Start builds the reaction list and registers the
 * proximity query, whose callback OnNearObjects fills and prunes the tracked bodies. FixedUpdate
 * works on that store: ChooseReaction compares stored velocities with current ones, and
 * ReactionRoutine runs the command and sets the cooldowns. The store belongs to the derived
 * controller and is reached through FindTracked, AddTracked and the like, with keys_ as a scratch
 * list refilled before each walk.
 */
#include "bodies/dodge/DodgeBehaviour.h"

#include <cmath>

#include "actors/orientation/ActorOrientation.h"
#include "actors/root/ActorRoot.h"
#include "actors/sensing/ProximitySensor.h"
#include "bodies/dodge/DodgeTexts.h"
#include "core/geometry/SphereShape.h"
#include "core/log/Log.h"
#include "engine/collections/ArraySort.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routine/WaitForFixedUpdate.h"
#include "engine/time/Time.h"

namespace skarvel {

using engine::Mathf;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;

namespace {

Vector2 Planar(const Vector3& v) { return {v.x, v.y}; }

int CompareLeadTime(const std::shared_ptr<IDodgeReaction>& a, const std::shared_ptr<IDodgeReaction>& b) {
    const float x = a->get_LeadTime();
    const float y = b->get_LeadTime();
    return x < y ? -1 : (x > y ? 1 : 0);
}

} // namespace

// Binds the same method and object on each call, so no copy has to be kept between AddQuery and
// RemoveQuery.
ProximityCallback DodgeBehaviour::Callback() {
    return ProximityCallback::Bind<&DodgeBehaviour::OnNearObjects>(Ref<DodgeBehaviour>(this));
}

void DodgeBehaviour::Initialize() {
    ActorBehaviour::Initialize();
    // The first enable comes before the actor is known.
    OnEnabled();
}

void DodgeBehaviour::OnEnable() {
    ActorBehaviour::OnEnable();
    if (IsInitialized()) OnEnabled();
}

void DodgeBehaviour::OnEnabled() {
    if (Actor()) ownMaxSpeed = SpeedLimitOf(ObjectTags::GetTagSet(Actor()->gameObject()));
    currentDelay = DrawDelay();
}

void DodgeBehaviour::Start() {
    ActorBehaviour::Start();
    if (!Actor() || !Runner || !Sensing) return;
    body_ = Actor()->GetComponent<engine::Rigidbody>();
    // Start can run again after a disable; the flag keeps the reactions from being added twice.
    if (!reactionsBuilt_) BuildReactionList();
    // Without reactions no query is registered, so nothing gets tracked and FixedUpdate returns
    // early.
    if (reactionList.empty() || queryRegistered) return;
    Sensing->AddQuery(Callback(), QueryTags(), SightRange);
    queryRegistered = true;
}

void DodgeBehaviour::BuildReactionList() {
    reactionsBuilt_ = true;
    const Ref<DodgeBehaviour> self(this);
    const std::string actorName = Actor()->gameObject()->name();
    for (const std::string& word : ReactionCommands) {
        const auto handler = Runner->FindHandler(word);
        if (!handler) {
            LOG_WARN(self, DodgeTexts::NoReactionHandler, word, actorName);
            continue;
        }
        if (auto reaction = std::dynamic_pointer_cast<IDodgeReaction>(handler)) reactionList.push_back(std::move(reaction));
        else LOG_ERROR(self, DodgeTexts::NotAReaction, word, actorName);
    }
    // Must come before the sort, so that configured reactions and command handlers end up in one
    // order of lead time, which ChooseReaction relies on.
    AddConfiguredReactions();
    engine::ArraySort(reactionList, CompareLeadTime);
}

void DodgeBehaviour::OnDisable() {
    ActorBehaviour::OnDisable();
    if (queryRegistered && Sensing) Sensing->RemoveQuery(Callback(), {}, SightRange);
    // Cleared with the query, so the next start call registers it again.
    queryRegistered = false;
    // The keys are copied before the store is cleared, as they are still needed to withdraw the
    // awareness reports below.
    CopyTrackedKeys(keys_);
    ClearTracked();
    if (!Awareness) return;
    for (const Ref<engine::Transform>& key : keys_)
        if (key) Awareness->Forget(key->gameObject(), Sensor);
}

// Works as mark and sweep: each hit sets seen on its entry, then entries left unmarked are dropped
// and the marks reset for the next call. A body hit twice in one call finds its own entry the
// second time.
void DodgeBehaviour::OnNearObjects(std::span<const NearObject> hits) {
    for (const NearObject& near : hits) {
        if (!near.transform) continue;
        const auto rigidbody = near.transform->GetComponent<engine::Rigidbody>();
        if (!rigidbody) continue;
        if (TargetData* known = FindTracked(near.transform)) {
            known->seen = true;
            continue;
        }
        TargetData data;
        data.seen = true;
        if (engine::Random::value() < IgnoreChance) {
            data.ignored = true;
            // An ignored body is stored too, so the chance is drawn once per stay in range and not
            // again at each callback. It gets no rigidbody, which keeps it out of ChooseReaction.
            AddTracked(near.transform, data);
            continue;
        }
        data.rigidbody = rigidbody;
        // Starting from the present velocity keeps the first prediction from seeing a jump from
        // zero as acceleration.
        data.velocity = Planar(rigidbody->velocity());
        const Ref<engine::GameObject> object = near.transform->gameObject();
        data.maxSpeed = SpeedLimitOf(near.Tags ? *near.Tags : ObjectTags::GetTagSet(object));
        data.inSight = Orientation->IsInSight(*Sight, *near.transform, SightRange, near.SqrDistance);
        AddTracked(near.transform, data);
        if (data.inSight && Reports()) Awareness->Notice(object, Sensor, false);
    }
    CopyTrackedKeys(keys_);
    // Walks the copied keys because RemoveTracked changes the store during the loop.
    for (const Ref<engine::Transform>& key : keys_) {
        TargetData* data = FindTracked(key);
        if (!data) continue;
        if (data->seen) {
            data->seen = false;
            continue;
        }
        RemoveTracked(key);
        if (key) Awareness->Forget(key->gameObject(), Sensor);
    }
}

void DodgeBehaviour::FixedUpdate() {
    if (!IsStarted() || TrackedCount() == 0 || !Actor()) return;
    const Profile profile = GetProfile();
    // With SightFirst the choice uses this step's sight, and the later call only stores
    // velocities. Otherwise the choice works with the sight left by the step before.
    if (profile.SightFirst) UpdateTracked(true, false);
    if (engine::Time::time() >= lastReactionTime + GlobalCooldown) ChooseReaction(profile);
    // Stored after the choice, so the next prediction compares velocities one step apart.
    UpdateTracked(!profile.SightFirst, true);
    lastOwnVelocity = OwnVelocity();
}

void DodgeBehaviour::UpdateTracked(bool sight, bool storeVelocity) {
    const Vector3 actorPosition = Actor()->transform()->position();
    CopyTrackedKeys(keys_);
    for (const Ref<engine::Transform>& key : keys_) {
        TargetData* data = FindTracked(key);
        if (!key || !data || !data->rigidbody || data->ignored) continue;
        if (sight) {
            const float sqrDistance = (key->position() - actorPosition).sqrMagnitude();
            const bool inSight = Orientation->IsInSight(*Sight, *key, SightRange, sqrDistance);
            // Awareness hears only of changes, so a body that stays in view is not reported again
            // each step.
            if (inSight != data->inSight && Reports()) {
                if (inSight) Awareness->Notice(key->gameObject(), Sensor, false);
                else Awareness->Forget(key->gameObject(), Sensor);
            }
            data->inSight = inSight;
        }
        if (storeVelocity) data->velocity = Planar(data->rigidbody->velocity());
    }
}

Vector2 DodgeBehaviour::OwnVelocity() const { return body_ ? Planar(body_->velocity()) : Vector2::zero(); }

// Tries reactions from the shortest lead time up, and for each one every candidate and zone. The
// first match starts a routine and ends the search, so one call starts at most one reaction.
void DodgeBehaviour::ChooseReaction(const Profile& profile) {
    const float now = engine::Time::time();
    const float step = engine::Time::fixedDeltaTime();
    const Vector2 own = OwnVelocity();
    const engine::Transform& self = *Actor()->transform();
    const Vector2 actorPosition = Planar(self.position());
    const Vector3 actorScale = self.localScale();
    const float blend = Mathf::Clamp01(profile.BodyBlend);
    // What the reactions weigh of each body, read once: nothing moves while they are weighed.
    CopyTrackedKeys(keys_);
    // Candidates point into the tracked store, so they hold only while nothing is added or
    // removed; the list is rebuilt on each call.
    candidates_.clear();
    for (const Ref<engine::Transform>& key : keys_) {
        TargetData* data = key ? FindTracked(key) : nullptr;
        if (!data || !data->rigidbody || !data->inSight) continue;
        const Vector2 v = Planar(data->rigidbody->velocity());
        if (v.sqrMagnitude() < MinSpeed * MinSpeed) continue;
        candidates_.push_back({data, key.Get(), Planar(key->position()) - actorPosition, v});
    }
    for (const std::shared_ptr<IDodgeReaction>& reaction : reactionList) {
        float until = 0.0f;
        if (cooldownUntil.TryGetValue(reaction.get(), until)) {
            // At exactly the end time the reaction is free again: run at 10 with a cooldown of 3,
            // it is skipped until 13.
            if (until > now) continue;
            cooldownUntil.Remove(reaction.get());
        }
        // A lead time of 0.3, a step of 0.02 and a delay of 0.1 look 0.42 ahead.
        const float t = reaction->get_LeadTime() + step + currentDelay;
        const Vector2 ownPredicted = (reaction->get_Channels() & 1) != 0 ? own * profile.OwnScale
                                                                         : Predict(lastOwnVelocity, own, t, ownMaxSpeed);
        // For an own speed of 4 and an OwnScale of 0.5, the prediction is 2 and the mean 3.
        const Vector2 ownMean = own * 0.5f + ownPredicted * 0.5f;
        for (const Candidate& body : candidates_) {
            const Vector2 predicted = Predict(body.data->velocity, body.velocity, t, body.data->maxSpeed);
            // On one axis, a body at -10 predicted at -12 with a blend of 0.5 gives -11; less an
            // own mean of 3 that is -14. From an offset of 8 and t of 0.5, w becomes 8 - 7 = 1.
            const Vector2 relative = body.velocity * blend + predicted * (1.0f - blend) - ownMean;
            const Vector2 s = body.offset;
            const Vector2 w = s + relative * t;
            for (const DodgeZone& zone : reaction->get_Zones()) {
                // A zone ahead of the actor is not for a body that would cross to its other side.
                if (zone.Offset.x > 0.0f && Mathf::Sign(s.x) != Mathf::Sign(w.x)) continue;
                if (!HitsZone(zone, s, w, actorScale, profile.RadiusShrink)) continue;
                body.data->ignored = engine::Random::value() < IgnoreChance;
                StartCoroutine(ReactionRoutine(reaction, body.transform->gameObject(), Vector3(w.x, w.y, 0.0f)));
                return;
            }
        }
    }
}

// Extrapolates the last step's acceleration. With a step of 0.02, x going from 4 to 5 gives 50,
// cut to a MaxAccel of 10, so t of 0.5 predicts 5 + 5 = 10.
Vector2 DodgeBehaviour::Predict(Vector2 previous, Vector2 current, float t, float limit) const {
    Vector2 a = (current - previous) / engine::Time::fixedDeltaTime();
    // An axis that has just been stopped dead adds no deceleration.
    if (std::fabs(current.x) < 1.0f && std::fabs(previous.x) > 10.0f) a.x = 0.0f;
    // Without this, a fall from 12 to 0 within one step would predict a body flying back the way
    // it came.
    if (std::fabs(current.y) < 1.0f && std::fabs(previous.y) > 10.0f) a.y = 0.0f;
    if (std::fabs(a.x) > MaxAccel) a.x = Mathf::Sign(a.x) * MaxAccel;
    Vector2 v = current + a * t;
    const float cap = limit == 0.0f ? DefaultMaxSpeed : limit;
    // Scales the whole vector, so the cap lowers the speed but keeps the direction.
    if (v.magnitude() > cap) v = v.normalized() * cap;
    return v;
}

bool DodgeBehaviour::HitsZone(const DodgeZone& zone, Vector2 s, Vector2 w, const Vector3& actorScale,
                              float radiusShrink) const {
    // The zone mirrored to the body's predicted side and scaled with the actor.
    const Vector3 centre = Vector3::Scale(ActorOrientation::MirrorX(zone.Offset, w.x), actorScale);
    // The shrink is taken off before scaling: radius 2, shrink 0.5 and scale 2 give 3.
    const float radius = (zone.Radius - radiusShrink) * actorScale.x;
    const SphereShape sphere(centre, radius);
    const Vector3 end(w.x, w.y, 0.0f);
    // The path test catches a body that passes through a zone and ends beyond it. From x = 8 to x
    // = 1, a zone at 3 with radius 1 is crossed, though the end point lies 2 from its centre.
    if (PathTest) return sphere.Intersect(SegmentShape::FromPoints(Vector3(s.x, s.y, 0.0f), end)).IsValid();
    return sphere.Contains(end);
}

// The parameters are taken by value because the routine outlives the call that starts it, and
// references could dangle after the wait.
engine::Routine DodgeBehaviour::ReactionRoutine(std::shared_ptr<IDodgeReaction> reaction, Ref<engine::GameObject> body,
                                                Vector3 predicted) {
    const auto request = Actor()->RunCommandFrom(reaction->get_Command(), SharedHandle(Ref<DodgeBehaviour>(this)),
                                                 std::vector<engine::Box>{engine::Box(body), engine::Box(predicted)});
    if (!request) co_return;
    co_yield engine::WaitForFixedUpdate();
    // A command that was refused or has failed by now leaves the cooldowns and the delay
    // untouched, so it does not block other reactions.
    if (request->State() == Request::Failed) co_return;
    const float now = engine::Time::time();
    lastReactionTime = now;
    cooldownUntil.Set(reaction.get(), now + ReactionCooldown);
    currentDelay = DrawDelay();
}

} // namespace skarvel
