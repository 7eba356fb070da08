/*
 * Forwards a component's name, tag, transform and message calls to the game object it is attached
 * to. Each of them goes through Owner, so a dead or unattached component throws before the game
 * object is touched.
 */
#include "engine/scene/Component.h"

#include "engine/reflection/Registration.h"
#include "engine/scene/GameObject.h"

namespace engine {

Component::Component() = default;

GameObject& Component::Owner() const {
    ThrowIfDead();
    // The dead check has to come first, because owner_ is valid only while the component is not
    // dead. A null here means a live component that has no game object.
    if (!owner_) throw NullReferenceError("The component is not attached to a game object.");
    return *owner_;
}

Ref<GameObject> Component::gameObject() const { return Ref<GameObject>(&Owner()); }

Ref<Transform> Component::transform() const { return Owner().transform(); }

const std::string& Component::name() const { return Owner().name(); }

void Component::set_name(std::string value) { Owner().set_name(std::move(value)); }

const std::string& Component::tag() const { return Owner().tag(); }

void Component::set_tag(std::string value) { Owner().set_tag(std::move(value)); }

bool Component::CompareTag(std::string_view tag) const { return Owner().CompareTag(tag); }

void Component::SendMessage(const std::string& methodName, const Box& value, SendMessageOptions options) const {
    Owner().SendMessage(methodName, value, options);
}

void Component::SendMessageUpwards(const std::string& methodName, const Box& value, SendMessageOptions options) const {
    Owner().SendMessageUpwards(methodName, value, options);
}

void Component::BroadcastMessage(const std::string& methodName, const Box& value, SendMessageOptions options) const {
    Owner().BroadcastMessage(methodName, value, options);
}

// Nothing is copied at this level: owner_, info_ and engineEnabled_ describe one instance's own
// attachment and state.
void Component::CopyFieldsFrom(const Component&, const RemapTable&) {}

} // namespace engine

ENGINE_REGISTRATION {
    engine::Registration::Class<engine::Component>("engine.Component").Base<engine::Object>();
}
