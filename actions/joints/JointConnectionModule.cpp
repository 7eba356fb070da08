/*
 * Keeps an actor's joints and the objects they are connected to in two dictionaries under the same
 * keys. Changing or removing a connection first restores collisions with the old target, then
 * updates the entries. Queries by key can change state too, because a joint found destroyed goes
 * through the normal removal, event included.
 */
#include "actions/joints/JointConnectionModule.h"

#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "core/physics/CollisionIgnore.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

void JointConnectionModule::OnCreated() {
    ActorModule::OnCreated();
    JointAdded = Events->GetEvent<JointEventArgs>(ActorEvents::Name(ActorEvents::kJointAdded));
    JointRemoved = Events->GetEvent<JointEventArgs>(ActorEvents::Name(ActorEvents::kJointRemoved));
}

bool JointConnectionModule::IsConnected(const std::string& key) {
    engine::Ref<engine::Joint> joint;
    if (!Joints.TryGetValue(key, joint)) return false;
    // The entry can outlive its joint: a reference to a destroyed joint tests false although the
    // key is still stored.
    if (joint) return true;
    Disconnect(key);
    return false;
}

bool JointConnectionModule::HasJoint(const std::string& key) {
    // Called for its side effect: a dead entry is removed here, so the key test below finds only
    // living joints.
    IsConnected(key);
    return Joints.ContainsKey(key);
}

// Being const, it passes over destroyed joints without removing or announcing them.
bool JointConnectionModule::HasAnyJoint() const {
    for (const auto& entry : Joints)
        if (entry.Value) return true;
    return false;
}

void JointConnectionModule::Connect(const std::string& key, const engine::Ref<engine::GameObject>& target) {
    if (!IsConnected(key)) {
        LOG_ERROR(engine::Box(shared_from_this()), ActionTexts::JointKeyUnknown, key, ActorName());
        return;
    }
    // Must come before the new target is stored, since that overwrites the only record of whose
    // collisions to restore.
    ClearConnected(key);
    SetConnectedBody(key, Joints[key], target);
}

void JointConnectionModule::Disconnect(const std::string& key) {
    engine::Ref<engine::Joint> joint;
    if (!Joints.TryGetValue(key, joint)) return;
    ClearConnected(key);
    // Skipped when the joint is already gone, as when IsConnected calls this to clean up; the
    // removal is still announced below.
    if (joint) engine::Object::Destroy(joint);
    Joints.Remove(key);
    // The entry is gone before listeners run, so a listener that queries the key finds it free.
    if (JointRemoved)
        JointRemoved->Invoke(engine::Box(shared_from_this()), std::make_shared<JointEventArgs>(key, nullptr, nullptr));
}

void JointConnectionModule::SetConnectedBody(const std::string& key, const engine::Ref<engine::Joint>& joint,
                                             const engine::Ref<engine::GameObject>& target) {
    if (!target) return;
    // Recorded even when the target has no rigidbody, so that its collisions are restored later
    // all the same.
    Connected.Set(key, target);
    if (auto body = target->GetComponent<engine::Rigidbody>()) joint->set_connectedBody(body);
}

void JointConnectionModule::ClearConnected(const std::string& key) {
    engine::Ref<engine::GameObject> connected;
    if (!Connected.TryGetValue(key, connected)) return;
    // A target destroyed meanwhile has no collisions left to restore.
    if (connected) CollisionIgnore::RestoreAll(Actor->gameObject(), connected);
    Connected.Remove(key);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<JointConnectionModule>("skarvel.JointConnectionModule")
        .Base<ActorModule>()
        .Method("IsConnected", &JointConnectionModule::IsConnected)
        .Method("HasJoint", &JointConnectionModule::HasJoint)
        .Method("HasAnyJoint", &JointConnectionModule::HasAnyJoint)
        .Method("Connect", &JointConnectionModule::Connect)
        .Method("Disconnect", &JointConnectionModule::Disconnect)
        .Constructor<>();
}
