#pragma once
// A band of distances a sensing report accepts.

#include <limits>

namespace skarvel {

class DistanceRange {
public:
    float Min = 0.0f;
    float Max = std::numeric_limits<float>::infinity();

    /// Either end narrows the band.
    bool IsLimited() const { return Min > 0.0f || Max < std::numeric_limits<float>::infinity(); }
    /// Whether a squared distance lies within the band, both ends inclusive.
    bool ContainsSqr(float squaredDistance) const {
        return squaredDistance >= Min * Min && squaredDistance <= Max * Max;
    }
};

} // namespace skarvel
