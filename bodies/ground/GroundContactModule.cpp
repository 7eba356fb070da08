/*
 * Holds the ground state that other code queries, fed by handlers on the actor's event bus.
 * Contact events set grounded and inContact together; a launch clears grounded alone, since the
 * colliders may still touch for a moment. The time stamps written by the handlers answer the
 * questions about grace and time since launch. An override sits on top of the measured state and
 * is seen by everything that goes through IsGrounded().
 */
#include "bodies/ground/GroundContactModule.h"

#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "actors/root/ActorRoot.h"
#include "bodies/BodyTexts.h"
#include "core/routines/CoroutineUtil.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Registration.h"
#include "engine/time/Time.h"
#include "framework/physics/SurfaceTypes.h"

namespace skarvel {

namespace {
constexpr float kGroundModeGrace = 0.05f;
constexpr float kRegroundDelay = 0.5f;

// The module is no engine object: its handlers hold it weakly.
template <class T>
void ListenWhileAlive(ActorEventBus& bus, int32_t id, const std::weak_ptr<GroundContactModule>& weak,
                      void (GroundContactModule::*handler)(const engine::Box&, const std::shared_ptr<T>&)) {
    bus.Listen<T>(ActorEvents::Name(id),
                  engine::EventHandler<T>::FromLambda(weak,
                                                      [weak, handler](const engine::Box& sender,
                                                                      const std::shared_ptr<T>& args) {
                                                          // Locking keeps the module alive for the length of
                                                          // the call; once it is gone the handler does
                                                          // nothing.
                                                          if (auto module = weak.lock()) ((*module).*handler)(sender, args);
                                                      }),
                  true);
}
} // namespace

GroundContactModule::GroundContactModule() : SurfaceName(BodyTexts::DefaultSurface) {}

// Having left the ground at 10.0 with a grace of 0.05, the actor still counts until just before
// 10.05. A launch ends the grace at once, so a jump is not taken for a step off an edge.
bool GroundContactModule::WasGroundedWithin(float grace) const {
    return IsGrounded() || (engine::Time::time() < leftGroundTime + grace && !launched);
}

// An actor that walked off an edge 0.03 s ago passes mode 1 and fails mode 2.
bool GroundContactModule::MatchesGroundMode(int32_t mode) const {
    if (mode == 0) return true;
    const bool near = WasGroundedWithin(kGroundModeGrace);
    return mode == 1 ? near : !near;
}

// With a launch at 4.0, a landing at 4.6 and seconds of 0.5, the plain test passes from 4.5 and
// the one with alsoLanding from 5.1.
bool GroundContactModule::TimeSinceLaunchAtLeast(bool alsoLanding, float seconds) const {
    const float now = engine::Time::time();
    return now >= launchTime + seconds && (!alsoLanding || now >= touchedGroundTime + seconds);
}

// Only a change of the effective state raises an event: forcing true on a grounded actor is
// silent. The override is stored first, so listeners already see the new state.
void GroundContactModule::SetOverride(const engine::Ref<engine::GameObject>& groundObject, std::optional<bool> value) {
    const bool before = IsGrounded();
    groundedOverride = value;
    const bool after = IsGrounded();
    if (before == after) return;
    const engine::Box self(shared_from_this());
    if (after)
        Grounded->Invoke(self, std::make_shared<SurfaceContactArgs>(GetSurfaceName(groundObject), groundObject, nullptr));
    else
        Ungrounded->Invoke(self, std::make_shared<engine::EventArgs>());
}

// On a platform moving at 3, an actor moving at 5 the same way gets 2. A missing body on either
// side counts as velocity zero.
engine::Vector3 GroundContactModule::GetRelativeVelocity() const {
    const auto body = Actor ? Actor->GetComponent<engine::Rigidbody>() : engine::Ref<engine::Rigidbody>();
    engine::Vector3 velocity = body ? body->velocity() : engine::Vector3();
    if (GroundObject)
        if (auto ground = GroundObject->GetComponent<engine::Rigidbody>()) velocity = velocity - ground->velocity();
    return velocity;
}

std::string GroundContactModule::GetSurfaceName(const engine::Ref<engine::GameObject>& object) {
    if (!object) return BodyTexts::DefaultSurface;
    return SurfaceTypes::GetSurface(object).value_or(BodyTexts::DefaultSurface);
}

void GroundContactModule::OnCreated() {
    ActorModule::OnCreated();
    Grounded = Events->GetEvent<SurfaceContactArgs>(ActorEvents::Name(ActorEvents::kGroundContactBegan));
    Ungrounded = Events->GetEvent<engine::EventArgs>(ActorEvents::Name(ActorEvents::kGroundContactEnded));
    // This cannot move to the constructor, where shared_from_this() has no owner yet.
    const std::weak_ptr<GroundContactModule> weak = std::static_pointer_cast<GroundContactModule>(shared_from_this());
    ListenWhileAlive<SurfaceContactArgs>(*Events, ActorEvents::kGroundContactBegan, weak, &GroundContactModule::OnGrounded);
    ListenWhileAlive<engine::EventArgs>(*Events, ActorEvents::kGroundContactEnded, weak,
                                        &GroundContactModule::OnUngrounded);
    ListenWhileAlive<SurfaceContactArgs>(*Events, ActorEvents::kGroundChanged, weak,
                                         &GroundContactModule::OnGroundChanged);
    ListenWhileAlive<engine::EventArgs>(*Events, ActorEvents::kLaunched, weak, &GroundContactModule::OnLaunched);
}

void GroundContactModule::OnGrounded(const engine::Box&, const std::shared_ptr<SurfaceContactArgs>& args) {
    GroundObject = args ? args->Body() : engine::Ref<engine::GameObject>();
    SurfaceName = args ? args->Surface() : std::string();
    grounded = inContact = true;
    touchedGroundTime = engine::Time::time();
    launched = false;
}

// The launched flag is left as it is, so the grace stays off after a jump until the next landing.
void GroundContactModule::OnUngrounded(const engine::Box&, const std::shared_ptr<engine::EventArgs>&) {
    GroundObject = {};
    grounded = inContact = false;
    leftGroundTime = engine::Time::time();
}

void GroundContactModule::OnGroundChanged(const engine::Box&, const std::shared_ptr<SurfaceContactArgs>& args) {
    if (!args) return;
    GroundObject = args->Body();
    SurfaceName = args->Surface();
}

// In the air a launch only records its time and flag. In contact it also clears grounded at once,
// without waiting for the colliders to part and without raising a left-ground event.
void GroundContactModule::OnLaunched(const engine::Box&, const std::shared_ptr<engine::EventArgs>&) {
    launchTime = engine::Time::time();
    launched = true;
    if (!inContact) return;
    grounded = false;
    leftGroundTime = launchTime;
    Actor->StartCoroutine(RegroundAfterLaunch(leftGroundTime));
}

engine::Routine GroundContactModule::RegroundAfterLaunch(float leftAt) {
    // A launch that did not lift the body off within the delay counts as landed again.
    co_yield CoroutineUtil::WaitForSeconds(kRegroundDelay);
    // leftAt ties the routine to its own launch. After launches at 2.0 and 2.3 in contact, the
    // first routine wakes at about 2.5, finds 2.3 instead of 2.0 and does nothing; the second
    // decides at about 2.8.
    if (inContact && leftGroundTime == leftAt && launched) {
        grounded = true;
        launched = false;
    }
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<GroundContactModule>("skarvel.GroundContactModule")
        .Base<ActorModule>()
        .Method("WasGroundedWithin", &GroundContactModule::WasGroundedWithin)
        .Method("MatchesGroundMode", &GroundContactModule::MatchesGroundMode)
        .Method("TimeSinceLaunchAtLeast", &GroundContactModule::TimeSinceLaunchAtLeast)
        .Constructor<>();
}
