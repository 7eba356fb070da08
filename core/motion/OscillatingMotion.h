#pragma once
// Moves its object back and forth along its axes. Each step adds only the change of
// its own offset, so motion from other scripts, parents or physics stays in effect.
// Objects with a Rigidbody move through MovePosition in the fixed step. Several users
// can switch it on; it returns to its state at wake when the last one is done.

#include <cstdint>
#include <vector>

#include "core/motion/OscillationAxis.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class OscillatingMotion : public engine::MonoBehaviour {
public:
    /// The configured axes.
    std::vector<OscillationAxis> axes;

    /// Adds a user and enables the component when it is disabled.
    void AddUser();
    /// Removes a user; the last one disables the component unless it was enabled at wake.
    void RemoveUser();
    /// The number of current users.
    int32_t Users() const { return users_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void RandomizeOnce();
    void MotionStep(float dt);

    engine::Vector3 lastOffset_;
    bool enabledAtStart_ = false;
    int32_t users_ = 0;
    engine::Ref<engine::Rigidbody> body_;
    bool randomized_ = false;
};

} // namespace skarvel
