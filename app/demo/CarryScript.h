#pragma once
// The carry scene's level script: after a delay it tells the creature to carry the crate,
// then reports the crate's way: picked up, out of the hand, and how far it flew.

#include <string>

#include "actors/root/ActorRoot.h"
#include "engine/math/Vector3.h"
#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class CarryScript : public engine::MonoBehaviour {
public:
    /// The creature, by its object.
    engine::Ref<engine::GameObject> creature;
    engine::Ref<engine::GameObject> target;
    std::string command;
    /// Seconds after the level load.
    float delay = 0.5f;
    int32_t slot = 1;
    /// Seconds of flight before the distance is reported.
    float flightSeconds = 1.0f;

    void FixedUpdate() override;

private:
    bool commanded_ = false;
    bool held_ = false;
    bool thrown_ = false;
    bool reported_ = false;
    float thrownAt_ = 0.0f;
    engine::Vector3 leftAt_;
};

} // namespace skarvel
