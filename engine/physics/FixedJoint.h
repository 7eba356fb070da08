#pragma once

#include "engine/physics/Joint.h"

namespace engine {

/// Holds the body at its rest pose relative to the connected body.
class FixedJoint : public Joint {
public:
    FixedJoint() = default;
    void Configure(bullet::JointHandle& handle) const override;
};

} // namespace engine
