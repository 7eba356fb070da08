/*
 * Keeps one record in Tracked for each body inside the trigger: HandleEnter fills it, Step pushes
 * the body and calls Launch, and Release removes it. A launch does not end the record; leaving the
 * trigger or going stale does. UpdateVisual runs per frame: it shapes the visual from the record
 * of Current, notes the jump control for Launch to read and resumes handlers that are due. A
 * suspended jump handler sits either in a record or in resumes_, and DropAll empties both when the
 * component is disabled or destroyed.
 */
#include "world/squisher/Squisher.h"

#include <algorithm>
#include <cmath>

#include "actions/CommandWords.h"
#include "actions/base/ActorAction.h"
#include "actions/movement/LeapAction.h"
#include "actors/events/ActorEventBus.h"
#include "actors/root/ActorRoot.h"
#include "actors/runner/CommandRunner.h"
#include "audio/sounds/SoundDefinition.h"
#include "bodies/ground/GroundContactModule.h"
#include "core/log/Log.h"
#include "core/objects/GameObjectUtil.h"
#include "engine/console/Debug.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflection/Registration.h"
#include "engine/time/Time.h"
#include "framework/messages/MessageRouter.h"
#include "framework/tags/ObjectTags.h"
#include "input/library/InputLibrary.h"
#include "tween/ease/Easing.h"
#include "tween/host/TweenFactory.h"
#include "tween/host/Tweens.h"
#include "tween/property/PropertyNames.h"
#include "world/WorldWords.h"

namespace skarvel {

using engine::Collider;
using engine::Ref;
using engine::Rigidbody;
using engine::Vector3;

namespace {

constexpr float kSpringBackTime = 0.75f;
constexpr float kSpringBackDelay = 0.05f;
constexpr float kPokedHeight = 0.9f;
/// Gain of the sideways damping of a held body.
constexpr float kSideDamping = 50.0f;

bool HasTag(const Ref<engine::GameObject>& object, const char* tag) {
    return ObjectTags::HasTag(object, std::string(tag));
}

Ref<ActorRoot> ActorOf(const Ref<Rigidbody>& body) { return body->GetComponent<ActorRoot>(); }

void BroadcastThrough(const Ref<engine::Transform>& root, const char* message) {
    if (root) root->gameObject()->BroadcastMessage(message, engine::SendMessageOptions::DontRequireReceiver);
}

} // namespace

void Squisher::Start() {
    const auto parent = transform()->parent();
    Visual = parent ? GameObjectUtil::FindChild(parent, std::string(WorldWords::SquishVisualName), true)
                    : Ref<engine::Transform>();
    // Without a visual the component turns itself off, and since trigger events still arrive then,
    // HandleEnter and HandleExit test enabled() themselves.
    if (!Visual) {
        engine::Debug::LogError(engine::Box(std::string(WorldWords::SquishNoVisual)), Ref<engine::Object>(this));
        set_enabled(false);
        return;
    }
    Radius = 4.0f;
    // Scaled to world units because UpdateVisual divides world distances by it; without a sphere
    // the 4 stands.
    if (const auto sphere = GetComponent<engine::SphereCollider>())
        Radius = sphere->radius() * transform()->lossyScale().y;
    VisualChild = GameObjectUtil::GetChildren(Visual);
}

void Squisher::Update() { UpdateVisual(); }

void Squisher::FixedUpdate() { Step(); }

void Squisher::OnDisable() { DropAll(); }

void Squisher::OnDestroy() { DropAll(); }

void Squisher::OnTriggerEnter(const Ref<Collider>& other) { HandleEnter(other); }

void Squisher::OnTriggerExit(const Ref<Collider>& other) { HandleExit(other); }

void Squisher::HandleEnter(const Ref<Collider>& collider) {
    if (!enabled() || !collider) return;
    const auto body = collider->attachedRigidbody();
    if (!body || body->isKinematic()) return;
    const auto object = body->gameObject();
    if (HasTag(object, WorldWords::HoldFastTag) || HasTag(object, WorldWords::MessageIgnoreTag)) return;

    SquisherInfo info;
    info.EntryTime = engine::Time::time();
    info.EntrySpeed = body->velocity().magnitude();
    const Vector3 offset = body->position() - transform()->position();
    info.EntryDirection = offset.normalized();
    info.EntryDistance = offset.magnitude();
    info.Collider = collider;
    // The first match wins, so a profile with an empty tag hides the ones listed after it.
    for (const auto& profile : Profiles)
        if (profile && (profile->Tag.empty() || ObjectTags::HasTag(object, profile->Tag))) {
            info.Profile = profile;
            break;
        }
    // A body with no profile is never tracked, which is why Launch can use info.Profile without a
    // test.
    if (!info.Profile) {
        LOG_ERROR(Ref<Squisher>(this), WorldWords::SquishNoProfile, collider);
        return;
    }

    if (HasTag(object, WorldWords::PlayerTag)) {
        // Only the falling part of the player's speed counts: a velocity of (6, -8) gives 8, not
        // 10, and a rising player gives 0.
        info.EntrySpeed = std::max(-body->velocity().y, 0.0f);
        SuspendJump(info, body);
    } else if (HasTag(object, WorldWords::MultiContactTag)) {
        // Only a set-up actor can run a command.
        if (const auto actor = ActorOf(body); actor && actor->Initialized()) actor->RunCommand(WorldWords::SquishEntryCommand);
    }
    // This comes after SuspendJump, which still has to read the earlier record of the same body.
    Tracked.Set(body, std::move(info));
    Current = body;
    SoundDefinition::Play(Ref<engine::Component>(this), WorldWords::SquishEntrySound, 1.0f, 1.0f);
}

// Takes the handler from one of three places: the body's earlier record, the list of waiting
// resumes, or the actor's runner. Only the last case disables it, since in the other two this prop
// has already done so.
void Squisher::SuspendJump(SquisherInfo& info, const Ref<Rigidbody>& body) {
    SquisherInfo earlier;
    if (Tracked.TryGetValue(body, earlier)) {
        // Entering again without leaving: the override and the handler are already ours.
        info.Actor = earlier.Actor;
        info.Ground = earlier.Ground;
        info.SuspendedHandler = earlier.SuspendedHandler;
        return;
    }
    const auto actor = ActorOf(body);
    // An actor not yet set up has no modules to ask.
    if (!actor || !actor->Initialized()) return;
    info.Actor = actor;
    if (const auto ground = actor->GetModule<GroundContactModule>()) {
        ground->SetOverride(gameObject(), true);
        // After the override: its grounded event names the prop's own surface.
        ground->SurfaceName = WorldWords::SquishSurface;
        info.Ground = ground;
    }
    // Back before its resume came due: the handler is still ours.
    const auto waiting = std::find_if(resumes_.begin(), resumes_.end(),
                                      [&](const PendingResume& r) { return r.Handler && r.Handler->Actor() == actor; });
    // The entry must leave the list, or ResumeDue would switch the jump back on while the player
    // is still inside.
    if (waiting != resumes_.end()) {
        info.SuspendedHandler = waiting->Handler;
        resumes_.erase(waiting);
        return;
    }
    if (!actor->Runner) return;
    const auto handler = std::dynamic_pointer_cast<ActorAction>(actor->Runner->FindHandler(CommandWords::Jump));
    if (!handler) return;
    handler->set_enabled(false);
    info.SuspendedHandler = Ref<ActorAction>(handler.get());
}

// Withdraws the override stored under this prop's game object. Records without an actor never set
// one, and the ground module may have gone before the record did.
void Squisher::EndOverride(const SquisherInfo& info) {
    if (!info.Actor) return;
    if (const auto ground = info.Ground.lock()) ground->SetOverride(gameObject(), std::nullopt);
}

void Squisher::HandleExit(const Ref<Collider>& collider) {
    if (!enabled() || !collider) return;
    if (const auto body = collider->attachedRigidbody(); body && Tracked.ContainsKey(body)) Release(body);
}

// Works on a copy of the record, because the override and the handler are still needed once the
// entry is removed. The handler stays disabled here and is only queued: leaving at 5.0 with the
// default delay, it returns in the first frame at or after 5.1.
void Squisher::Release(const Ref<Rigidbody>& body) {
    SquisherInfo info;
    if (!Tracked.TryGetValue(body, info)) return;
    Tracked.Remove(body);
    EndOverride(info);
    if (info.SuspendedHandler) {
        const auto leap = info.SuspendedHandler.As<LeapAction>();
        resumes_.push_back({info.SuspendedHandler, engine::Time::time() + (leap ? leap->LaunchInterval : kResumeDelay)});
    }
    if (ReferenceEquals(Current, body)) PickCurrent();
    if (PokeEffect && Visual) engine::Object::Instantiate(PokeEffect, transform()->position(), Visual->rotation());
}

// Picks the latest entry time among the remaining records; on a tie the one walked first stays,
// and with no records Current is null.
void Squisher::PickCurrent() {
    Current = nullptr;
    float latest = -INFINITY;
    for (const auto& entry : Tracked)
        if (entry.Value.EntryTime > latest) {
            latest = entry.Value.EntryTime;
            Current = entry.Key;
        }
}

void Squisher::ResumeDue(bool all) {
    const float now = engine::Time::time();
    // The predicate also does the work: it enables a due handler and then has its entry erased.
    // Entries whose handler no longer exists are dropped as well.
    std::erase_if(resumes_, [&](const PendingResume& resume) {
        if (!all && resume.Due > now) return false;
        if (resume.Handler && !resume.Handler->enabled()) resume.Handler->set_enabled(true);
        return true;
    });
}

// Handlers are restored at once instead of queued, because a disabled component gets no more
// updates to resume them. A second call, as when OnDestroy follows OnDisable, finds both lists
// empty and does nothing.
void Squisher::DropAll() {
    for (const auto& entry : Tracked) {
        EndOverride(entry.Value);
        if (const auto& handler = entry.Value.SuspendedHandler; handler && !handler->enabled()) handler->set_enabled(true);
    }
    Tracked.Clear();
    Current = nullptr;
    ResumeDue(true);
}

// Finds bodies that stopped counting without a trigger exit: destroyed, deactivated, turned
// kinematic, or with their entry collider gone. For a body that has no record only the first tests
// apply.
bool Squisher::IsHeld(const Ref<Rigidbody>& body) const {
    if (!body || body->isKinematic() || !body->gameObject()->activeInHierarchy()) return false;
    SquisherInfo info;
    return !Tracked.TryGetValue(body, info) || static_cast<bool>(info.Collider);
}

// Collects first and releases afterwards, since Release removes from the dictionary being walked.
// It overwrites keys_, so Step has to call it before filling keys_ for its own loop.
void Squisher::ReleaseStale() {
    keys_.clear();
    for (const auto& entry : Tracked)
        if (!IsHeld(entry.Key)) keys_.push_back(entry.Key);
    for (const auto& body : keys_) Release(body);
}

void Squisher::Step() {
    ReleaseStale();
    keys_.clear();
    for (const auto& entry : Tracked) keys_.push_back(entry.Key);
    const float now = engine::Time::time();
    for (const auto& body : keys_) {
        // Launch runs event and message handlers, so a body copied into keys_ may have lost its
        // record by the time its turn comes.
        if (!Tracked.ContainsKey(body)) continue;
        SquisherInfo& info = Tracked.Get(body);
        // Once launched, a body is no longer pushed. If it is still inside after RelaunchInterval
        // it is launched again, so it cannot rest in the prop.
        if (info.LaunchTime > 0.0f) {
            if (now - info.LaunchTime > RelaunchInterval) Launch(body);
            continue;
        }
        const Vector3 offset = body->position() - transform()->position();
        // The hold ends when its time is up or as soon as the body is farther out than where it
        // came in.
        if (now - info.EntryTime > SquishTime || offset.magnitude() > info.EntryDistance) {
            Launch(body);
            continue;
        }
        body->AddForce(info.EntryDirection * SquishForce, engine::ForceMode::Force);
        // Damps only the motion across the line to the centre, in the XY plane. For offset (3, 4)
        // and velocity (0, -5), side is (-4, 3) and the sideways part is (2.4, -1.8); with Damping
        // 1 the gain is -25, giving an acceleration of (-60, 45).
        const Vector3 side(-offset.y, offset.x, 0.0f);
        const float sideLength = side.sqrMagnitude();
        if (sideLength > 0.0f) {
            const Vector3 sideVelocity = side * (Vector3::Dot(body->velocity(), side) / sideLength);
            body->AddForce(sideVelocity * (-kSideDamping * Damping / (Damping + 1.0f)), engine::ForceMode::Acceleration);
        }
    }
}

void Squisher::Launch(const Ref<Rigidbody>& body) {
    if (!Tracked.ContainsKey(body)) return;
    SquisherInfo& info = Tracked.Get(body);
    // The fixed lift of 2 turns the launch upwards, and a body level with the centre still leaves
    // at a slant.
    Vector3 direction = body->position() - transform()->position() + Vector3(0.0f, 2.0f, 0.0f);
    float speed = info.Profile->BaseSpeed(info.EntrySpeed);
    // A suspended handler marks the player here; a player whose jump handler was not found gets
    // neither the bias nor the boost.
    if (info.SuspendedHandler) {
        direction += Vector3(0.0f, PlayerUpBias, 0.0f);
        if (engine::Time::time() <= BoostTime + BoostWindow) speed *= BoostFactor;
        if (const auto actor = info.SuspendedHandler->Actor(); actor && actor->Events)
            actor->Events->Publish(WorldWords::SquishLaunchEvent, engine::Box(Ref<Squisher>(this)),
                                   std::make_shared<engine::EventArgs>());
    }
    // The order matters: the range can cut the boost, but the entry speed has the last word. With
    // entry 10, boosted speed 12 and a range ending at 8, the clamp gives 8 and the launch goes
    // out at 10.
    speed = std::max(info.Profile->SpeedRange->Clamp(speed), info.EntrySpeed);
    const Vector3 velocity = direction.normalized() * speed;
    // Every rigidbody below a body with this tag gets the same velocity, so its parts leave
    // together.
    if (HasTag(body->gameObject(), WorldWords::PassThroughTag))
        for (const auto& part : body->gameObject()->GetComponentsInChildren<Rigidbody>()) part->set_velocity(velocity);
    else
        body->set_velocity(velocity);
    info.LaunchTime = engine::Time::time();
    SoundDefinition::Play(Ref<engine::Component>(this), WorldWords::SquishLaunchSound, 1.0f, 1.0f);
    BroadcastThrough(VisualChild, WorldWords::SquishLaunchMessage);
}

void Squisher::UpdateVisual() {
    if (const auto input = InputLibrary::Instance(); input && input->GetButtonHeld(CommandWords::Jump))
        BoostTime = engine::Time::time();
    ReleaseStale();
    ResumeDue(false);
    if (!Visual) return;
    if (Tracked.Count() == 0) {
        // The tween check keeps the spring-back from being started anew each frame while it is
        // still running.
        if (Visual->localScale() != Vector3::one() && !Tweens::IsTweening(engine::Box(Visual))) {
            const auto ease = Easing::ElasticOut();
            auto scale = TweenFactory::To<engine::Transform, Vector3>(Visual, PropertyNames::LocalScale, kSpringBackTime,
                                                                      Vector3::one());
            auto tilt = TweenFactory::To<engine::Transform, Vector3>(Visual, PropertyNames::LocalEulerAngles,
                                                                     kSpringBackTime, Vector3::zero());
            scale->SetEase(ease).SetDelay(kSpringBackDelay);
            tilt->SetEase(ease).SetDelay(kSpringBackDelay);
            Tweens::Create(Visual)->Add(scale).Add(tilt);
        }
    } else if (Current) {
        // A running spring-back would write the same scale and rotation, so it is stopped before
        // the squash is set.
        Tweens::Kill(engine::Box(Visual));
        Vector3 offset = Current->position() - transform()->position();
        // Floored so that a body below the centre tilts the visual no further than sideways.
        offset.y = std::max(offset.y, 0.0f);
        Visual->set_rotation(engine::Quaternion::FromToRotation(Vector3::up(), offset));
        SquisherInfo info;
        Tracked.TryGetValue(Current, info);
        // With entry distance 4, present distance 3 and radius 4, the defaults give (0.25 + 0.1) x
        // 0.5 = 0.175, so the scale becomes 1.0875 wide and 0.825 high. The clamp keeps the squash
        // within SquashFactor.
        const float squash =
            std::clamp(std::fabs((info.EntryDistance - offset.magnitude()) / Radius) + SquashBase, 0.0f, 1.0f) * SquashFactor;
        const Vector3 scale = Visual->localScale();
        Visual->set_localScale({1.0f + squash / 2.0f, 1.0f - squash, scale.z});
    }
    // Set after the visual has been turned, so that this transform keeps the parent's rotation and
    // does not follow the tilt.
    if (VisualChild) {
        const auto parent = transform()->parent();
        VisualChild->set_rotation(parent ? parent->rotation() : engine::Quaternion::identity());
    }
}

int32_t Squisher::HandleMessage(const engine::Box& sender, int32_t code) {
    if (MessageRouter::GetCategory(code) == MessageRouter::kSignalCategory) return 0;
    Poke();
    Ref<engine::GameObject> object;
    if (sender.Is<engine::GameObject>()) object = sender.As<Ref<engine::GameObject>>();
    else if (sender.Is<engine::Component>()) object = sender.As<Ref<engine::Component>>()->gameObject();
    // A sender with the ignore tag still pokes the prop but sends no message on; a sender that is
    // no scene object counts as untagged.
    if (!object || !HasTag(object, WorldWords::MessageIgnoreTag)) BroadcastThrough(VisualChild, WorldWords::SquishPokeMessage);
    return 0;
}

void Squisher::Poke() {
    // Only a visual at rest is dented, so a squash or spring-back in progress is not disturbed.
    // With nothing tracked, the next UpdateVisual sees the changed scale and starts the
    // spring-back.
    if (Visual && Visual->localScale() == Vector3::one()) Visual->set_localScale({1.0f, kPokedHeight, 1.0f});
    if (PokeEffect) engine::Object::Instantiate(PokeEffect, transform()->position(), engine::Quaternion::identity());
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::Squisher;
    engine::Registration::Class<Squisher>("skarvel.Squisher")
        .Base<engine::MonoBehaviour>()
        .Field("Profiles", &Squisher::Profiles)
        .Field("SquishTime", &Squisher::SquishTime)
        .Field("RelaunchInterval", &Squisher::RelaunchInterval)
        .Field("BoostFactor", &Squisher::BoostFactor)
        .Field("BoostWindow", &Squisher::BoostWindow)
        .Field("PlayerUpBias", &Squisher::PlayerUpBias)
        .Field("SquishForce", &Squisher::SquishForce)
        .Field("Damping", &Squisher::Damping)
        .Field("PokeEffect", &Squisher::PokeEffect)
        .Field("SquashBase", &Squisher::SquashBase)
        .Field("SquashFactor", &Squisher::SquashFactor);
}
