#pragma once
// Turns a timed probe's hits and misses into commands on the actor; a hit that the
// layer or tag filter rejects counts as a miss.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actors/components/ActorComponent.h"
#include "actors/events/RayEventArgs.h"

namespace skarvel {

class LayerFilter;

class ContactCommand : public ActorBehaviour {
public:
    /// Only events whose tag equals this exactly count.
    std::string ProbeTag;
    std::string HitCommand;
    std::string MissCommand;
    /// Argument of HitCommand: 2 the hit normal, 1 the hit point less the actor's position, else none.
    int32_t ArgumentMode = 2;
    /// Rejects bodies on layers the actor's layer does not collide with.
    bool UseLayerMask = false;
    /// When not empty, the hit body must carry one of them.
    std::vector<std::string> Tags;
    std::shared_ptr<skarvel::LayerFilter> LayerFilter;

    void SetListening(bool on) override;
    void OnProbeHit(const engine::Box& sender, const std::shared_ptr<RaycastHitEventArgs>& args);
    void OnProbeMiss(const engine::Box& sender, const std::shared_ptr<RayEventArgs>& args);
};

} // namespace skarvel
