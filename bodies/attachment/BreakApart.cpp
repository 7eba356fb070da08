/*
 * Runs a timed break-up of a list of objects as a coroutine on a host component. The Trigger
 * methods all lead to TriggerObjects, which refuses an empty list or a running cooldown and then
 * starts BreakRoutine. The routine waits, destroys each object or hands it to BreakOne, and
 * finishes with sound, prefabs and the host's removal. It reads this object's settings again after
 * its waits, so the object must outlive the routine.
 */
#include "bodies/attachment/BreakApart.h"

#include "actions/CommandWords.h"
#include "audio/sounds/SoundDefinition.h"
#include "audio/voices/IVoice.h"
#include "core/objects/InstantiateUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Registration.h"
#include "engine/routine/WaitForSeconds.h"
#include "engine/time/Time.h"

namespace skarvel {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

void BreakApart::Trigger(engine::MonoBehaviour& host) { TriggerObjects(host, Objects); }

void BreakApart::TriggerObjects(engine::MonoBehaviour& host, const std::vector<Ref<GameObject>>& objects) {
    // With a Cooldown of 2 and a break started at time 10, calls are refused until 12; at exactly
    // 12 one passes.
    if (objects.empty() || engine::Time::time() < NextAllowedTime) return;
    host.StartCoroutine(BreakRoutine(Ref<engine::MonoBehaviour>(&host), objects));
}

void BreakApart::TriggerObject(engine::MonoBehaviour& host, const Ref<GameObject>& object) {
    if (object) TriggerObjects(host, {object});
}

void BreakApart::BreakOne(const Ref<GameObject>& object) const {
    // Freezing, impulses and joint changes need a rigidbody; the collider removal and the messages
    // below also reach objects without one.
    if (const auto body = object->GetComponent<engine::Rigidbody>()) {
        if (MakeKinematic) body->set_isKinematic(true);
        if (UpImpulse != 0.0f) body->AddForce(Vector3::up() * UpImpulse, engine::ForceMode::Impulse);
        if (RightImpulse != 0.0f) body->AddForce(Vector3::right() * RightImpulse, engine::ForceMode::Impulse);
        // Destroying the joint excludes the hinge toggles, which have nothing left to act on.
        if (DestroyJoint) {
            if (const auto joint = object->GetComponent<engine::Joint>()) engine::Object::Destroy(joint);
        } else if (const auto hinge = object->GetComponent<engine::HingeJoint>()) {
            if (ToggleSpring) hinge->set_useSpring(!hinge->useSpring());
            if (ToggleLimits) {
                hinge->set_useLimits(!hinge->useLimits());
                if (hinge->useLimits()) hinge->set_limits(hinge->limits());
            }
        }
        // A sleeping body is not simulated, so it could stay hanging where its joint was.
        body->WakeUp();
    }
    if (DestroyCollider)
        if (const auto collider = object->GetComponent<engine::Collider>()) engine::Object::Destroy(collider);
    if (SendFirstMessage)
        object->SendMessage(CommandWords::BreakFirstMessage, engine::Box(), engine::SendMessageOptions::DontRequireReceiver);
    if (SendSecondMessage)
        object->SendMessage(CommandWords::BreakSecondMessage, engine::Box(), engine::SendMessageOptions::DontRequireReceiver);
    // Sent with the default options, whereas the two messages above explicitly allow for having no
    // receiver.
    if (!Message.empty()) object->SendMessage(CommandWords::BreakArgumentMessage, engine::Box(Message));
}

// The cooldown counts from the start, so a retrigger during a long break is refused too.
engine::Routine BreakApart::BreakRoutine(Ref<engine::MonoBehaviour> host, std::vector<Ref<GameObject>> objects) {
    // Set before the first wait, so that StartDelay and the intervals fall inside the cooldown.
    // The list was taken by value, which keeps it valid across those waits.
    if (Cooldown > 0.0f) NextAllowedTime = engine::Time::time() + Cooldown;
    if (StartDelay > 0.0f) co_yield engine::WaitForSeconds(StartDelay);
    for (const auto& object : objects) {
        if (!object) continue;
        if (DestroyObjects) {
            engine::Object::Destroy(object);
            // Destroyed objects skip the interval too, so they all go in one pass.
            continue;
        }
        BreakOne(object);
        if (Interval > 0.0f) co_yield engine::WaitForSeconds(Interval);
    }
    // The host may have been destroyed during the waits, and everything below plays, spawns or
    // acts on it.
    if (!host) co_return;
    if (const auto voice = SoundDefinition::Play(host, CommandWords::BreakSound, 1.0f, 1.0f); voice && SoundPoint)
        voice->SetPosition(SoundPoint->position());
    for (const auto& prefab : Prefabs)
        if (prefab) InstantiateUtil::InstantiateAt(prefab, SpawnPoint ? SpawnPoint : host->transform());
    if (DestroyHost) {
        // The short wait gives the host another chance to disappear, hence the second test.
        co_yield engine::WaitForSeconds(0.1f);
        if (host) engine::Object::Destroy(host);
    }
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::BreakApart;
    engine::Registration::Struct<BreakApart>("skarvel.BreakApart")
        .Field("Objects", &BreakApart::Objects)
        .Field("DestroyObjects", &BreakApart::DestroyObjects)
        .Field("MakeKinematic", &BreakApart::MakeKinematic)
        .Field("DestroyJoint", &BreakApart::DestroyJoint)
        .Field("ToggleSpring", &BreakApart::ToggleSpring)
        .Field("ToggleLimits", &BreakApart::ToggleLimits)
        .Field("DestroyCollider", &BreakApart::DestroyCollider)
        .Field("SendFirstMessage", &BreakApart::SendFirstMessage)
        .Field("SendSecondMessage", &BreakApart::SendSecondMessage)
        .Field("UpImpulse", &BreakApart::UpImpulse)
        .Field("RightImpulse", &BreakApart::RightImpulse)
        .Field("Message", &BreakApart::Message)
        .Field("Prefabs", &BreakApart::Prefabs)
        .Field("SpawnPoint", &BreakApart::SpawnPoint)
        .Field("SoundPoint", &BreakApart::SoundPoint)
        .Field("DestroyHost", &BreakApart::DestroyHost)
        .Field("StartDelay", &BreakApart::StartDelay)
        .Field("Interval", &BreakApart::Interval)
        .Field("Cooldown", &BreakApart::Cooldown)
        .Field("NextAllowedTime", &BreakApart::NextAllowedTime);
}
