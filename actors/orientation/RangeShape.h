#pragma once
// Per-sector factors of a directional range test. A factor multiplies the squared
// range, so a sector reaches range times the factor's square root.

#include <cmath>
#include <limits>

namespace skarvel {

class RangeShape {
public:
    float AheadFactor = 1.0f;
    float BehindFactor = 1.0f;
    float AboveFactor = 1.0f;
    float BelowFactor = 1.0f;
    /// Half-width in degrees of the front sector and of the back sector.
    float HalfAngle = 45.0f;

    /// The cosine of HalfAngle, worked out again only when HalfAngle changes.
    float CosHalfAngle() const {
        if (HalfAngle != cachedHalfAngle_) {
            cachedHalfAngle_ = HalfAngle;
            cosHalfAngle_ = std::cos(HalfAngle * 0.017453292f);
        }
        return cosHalfAngle_;
    }

private:
    mutable float cachedHalfAngle_ = std::numeric_limits<float>::quiet_NaN();
    mutable float cosHalfAngle_ = 0.0f;
};

/// The name sensing code uses for the same settings.
using SightSettings = RangeShape;

} // namespace skarvel
