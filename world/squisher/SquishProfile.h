#pragma once
// The launch settings a squisher uses for the bodies whose tags match.

#include <memory>
#include <string>

#include "core/math/FloatRange.h"

namespace skarvel {

class SquishProfile {
public:
    /// Empty matches every body.
    std::string Tag;
    float SpeedOffset = 0.0f;
    float SpeedFactor = 1.0f;
    std::shared_ptr<FloatRange> SpeedRange = std::make_shared<FloatRange>();

    /// max(entry speed - SpeedOffset, 0) x SpeedFactor.
    float BaseSpeed(float entrySpeed) const;
};

} // namespace skarvel
