/*
 * Start collects the joints once and Update works from that list alone, so a joint added later is
 * not watched.
 */
#include "world/props/JointBreakWatcher.h"

#include <algorithm>

#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

void JointBreakWatcher::Start() {
    Joints = GetComponents<engine::Joint>();
    set_enabled(!Joints.empty());
}

void JointBreakWatcher::Update() {
    std::erase_if(Joints, [](const engine::Ref<engine::Joint>& joint) {
        // A joint destroyed elsewhere reads as empty here and simply leaves the list.
        if (!joint) return true;
        const auto connected = joint->connectedBody();
        if (connected && connected->gameObject()->activeInHierarchy()) return false;
        engine::Object::Destroy(joint);
        return true;
    });
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::JointBreakWatcher;
    engine::Registration::Class<JointBreakWatcher>("skarvel.JointBreakWatcher").Base<engine::Object>();
}
