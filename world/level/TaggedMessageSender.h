#pragma once
// Sends an interaction code to whatever tagged body touches it or enters its trigger.

#include <cstdint>
#include <string>

#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class TaggedMessageSender : public engine::MonoBehaviour {
public:
    /// Empty: any object.
    std::string Tag;
    int32_t Code = 0;

    void OnTriggerEnter(const engine::Ref<engine::Collider>& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    /// The router's answer, or 0 when the object does not count.
    int32_t SendTo(const engine::Ref<engine::GameObject>& object);
};

} // namespace skarvel
