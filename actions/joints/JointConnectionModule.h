#pragma once
// The physics joints an actor owns under text keys: added to the actor's object,
// connected to a target's body, re-targeted and destroyed, each addition and removal
// announced on the actor's bus. A joint destroyed by other means is noticed, and
// announced as removed, by the next query of its key.

#include <memory>
#include <string>

#include "actions/ActionTexts.h"
#include "actors/events/JointEventArgs.h"
#include "actors/modules/ActorModule.h"
#include "actors/root/ActorRoot.h"
#include "core/log/Log.h"
#include "engine/collections/Dictionary.h"
#include "engine/physics/Joint.h"
#include "framework/events/EventChannel.h"

namespace skarvel {

class JointConnectionModule : public ActorModule {
public:
    /// Actor events 34 and 35.
    std::shared_ptr<EventChannel<JointEventArgs>> JointAdded;
    std::shared_ptr<EventChannel<JointEventArgs>> JointRemoved;
    engine::Dictionary<std::string, engine::Ref<engine::Joint>> Joints;
    engine::Dictionary<std::string, engine::Ref<engine::GameObject>> Connected;

    void OnCreated() override;

    /// The key's joint lives; a stored joint found destroyed is disconnected first.
    bool IsConnected(const std::string& key);
    bool HasJoint(const std::string& key);
    bool HasAnyJoint() const;

    /// A new joint of type T under the key towards the target; none with an error when the key is in use.
    template <class T>
    engine::Ref<T> AddJoint(const std::string& key, const engine::Ref<engine::GameObject>& target) {
        if (IsConnected(key)) {
            LOG_ERROR(engine::Box(shared_from_this()), ActionTexts::JointKeyInUse, key, ActorName());
            return {};
        }
        auto joint = Actor->gameObject()->AddComponent<T>();
        joint->set_enablePreprocessing(false);
        Joints.Set(key, joint);
        SetConnectedBody(key, joint, target);
        if (JointAdded)
            JointAdded->Invoke(engine::Box(shared_from_this()), std::make_shared<JointEventArgs>(key, joint, target));
        return joint;
    }
    /// The key's joint when it is a T; none otherwise (an error for another type).
    template <class T>
    engine::Ref<T> GetJoint(const std::string& key) {
        if (!IsConnected(key)) return {};
        const auto& joint = Joints[key];
        if (auto typed = joint.template As<T>()) return typed;
        LOG_ERROR(engine::Box(shared_from_this()), ActionTexts::JointWrongType, key, engine::Box(joint).TypeOf().FullName(),
                  engine::Type::Of<T>().FullName());
        return {};
    }
    /// Re-targets the key's joint; collision with the old target is restored.
    void Connect(const std::string& key, const engine::Ref<engine::GameObject>& target);
    /// Destroys the key's joint and announces it; an unknown key is silent.
    void Disconnect(const std::string& key);

    void SetConnectedBody(const std::string& key, const engine::Ref<engine::Joint>& joint,
                          const engine::Ref<engine::GameObject>& target);
    void ClearConnected(const std::string& key);

private:
    std::string ActorName() const { return Actor ? Actor->gameObject()->name() : std::string(); }
};

} // namespace skarvel
