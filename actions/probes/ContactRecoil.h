#pragma once
// Brakes the actor before it runs into what a timed probe saw: each hit asks for
// the deceleration that stops the approach at the skin distance; a physics step
// applies the average of the step's requests.

#include <memory>
#include <string>

#include "actors/components/ActorComponent.h"
#include "actors/events/RayEventArgs.h"
#include "core/math/FloatRange.h"
#include "engine/math/Vector3.h"

namespace skarvel {

class ContactRecoil : public ActorBehaviour {
public:
    /// Only hits of probes with this tag, ignoring case, count.
    std::string ProbeTag;
    /// When set, the hit object must carry this tag.
    std::string HitTag;
    /// Distance kept from the obstacle.
    float Skin = 0.3f;
    /// Limits of the braking acceleration; required.
    std::shared_ptr<FloatRange> AccelerationRange = std::make_shared<FloatRange>();
    engine::Vector3 Accumulated;
    int32_t HitCount = 0;

    void SetListening(bool on) override;
    void FixedUpdate() override;
    void OnProbeHit(const engine::Box& sender, const std::shared_ptr<RaycastHitEventArgs>& args);
};

} // namespace skarvel
