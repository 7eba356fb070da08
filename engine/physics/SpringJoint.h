#pragma once

#include "engine/physics/Joint.h"

namespace engine {

/// Pulls the anchors together with a spring once they are further apart than maxDistance.
class SpringJoint : public Joint {
public:
    SpringJoint() = default;

    /// Stiffness of the spring.
    float spring() const;
    void set_spring(float value);
    /// Damping of the spring.
    float damper() const;
    void set_damper(float value);
    /// Distance below which the spring is slack at the near end.
    float minDistance() const;
    void set_minDistance(float value);
    /// Distance up to which the spring is slack.
    float maxDistance() const;
    void set_maxDistance(float value);
    /// Allowed error of the distance.
    float tolerance() const;
    void set_tolerance(float value);

    void Configure(bullet::JointHandle& handle) const override;
    void CopyFieldsFrom(const Component& source, const RemapTable& remap) override;

private:
    float spring_ = 10.0f;
    float damper_ = 0.2f;
    float minDistance_ = 0.0f;
    float maxDistance_ = 0.0f;
    float tolerance_ = 0.025f;
};

} // namespace engine
