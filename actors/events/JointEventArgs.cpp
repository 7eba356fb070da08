/*
 * Registers the joint payload and its event channel. Key, joint and connected object are readable
 * but have no setters, so the three-argument constructor is the way to fill them; the default one
 * leaves the key empty and both references unset.
 */
#include "actors/events/JointEventArgs.h"

#include "framework/events/EventChannel.h"

ENGINE_REGISTRATION {
    using skarvel::JointEventArgs;
    using engine::Ref;
    engine::Registration::Class<JointEventArgs>("skarvel.JointEventArgs")
        .Base<engine::EventArgs>()
        .Property("Key", &JointEventArgs::Key)
        .Property("Joint", &JointEventArgs::Joint)
        .Property("ConnectedObject", &JointEventArgs::ConnectedObject)
        .Constructor<>()
        .Constructor<std::string, Ref<engine::Joint>, Ref<engine::GameObject>>();
    skarvel::EventChannel<JointEventArgs>::Register("skarvel.JointEventArgs");
}
