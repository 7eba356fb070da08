#pragma once

#include <cstdint>

namespace engine {

/// Which angular drives of a configurable joint act: the X and YZ drives, or the slerp drive.
enum class RotationDriveMode : int32_t { XYAndZ = 0, Slerp = 1 };

} // namespace engine
