#pragma once
// How a sensing source's reports may be used and how long they are remembered. One
// instance is shared by every report of a source, which it identifies by reference.

#include <limits>
#include <memory>

#include "framework/camera/DistanceRange.h"

namespace skarvel {

class SensorSettings {
public:
    SensorSettings() = default;
    virtual ~SensorSettings() = default;

    bool SecondaryCandidate = false;
    bool TargetCandidate = false;
    float Priority = 0.0f;
    float Lifetime = std::numeric_limits<float>::infinity();
    float MemoryTime = 0.0f;
    std::shared_ptr<DistanceRange> SelfRange = std::make_shared<DistanceRange>();
    std::shared_ptr<DistanceRange> PlayerRange = std::make_shared<DistanceRange>();
};

} // namespace skarvel
