#pragma once
// The six axes a constraint request can name, as the scene sets them.

#include <cstdint>

namespace skarvel {

class ConstraintAxes {
public:
    bool FreezePositionX = false;
    bool FreezePositionY = false;
    bool FreezePositionZ = false;
    bool FreezeRotationX = false;
    bool FreezeRotationY = false;
    bool FreezeRotationZ = false;

    /// The constraint flags of the chosen axes.
    int32_t Mask() const;
};

} // namespace skarvel
