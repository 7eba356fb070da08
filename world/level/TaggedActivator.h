#pragma once
// Shows its objects while a body with the trigger tag enters, hides them as it leaves.

#include <vector>

#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class TaggedActivator : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> Objects;

    void OnTriggerEnter(const engine::Ref<engine::Collider>& other) override;
    void OnTriggerExit(const engine::Ref<engine::Collider>& other) override;

private:
    void Switch(const engine::Ref<engine::Collider>& other, bool active);
};

} // namespace skarvel
