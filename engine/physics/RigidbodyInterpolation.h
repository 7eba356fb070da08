#pragma once

#include <cstdint>

namespace engine {

/// How a body's transform is smoothed between physics steps (kept for the renderer; a headless run does not draw).
enum class RigidbodyInterpolation : int32_t { None = 0, Interpolate = 1, Extrapolate = 2 };

} // namespace engine
