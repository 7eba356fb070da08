#pragma once

namespace skarvel {

/// Context of every message forwarded from the engine console; the console writer ignores it.
inline constexpr const char* kLogCaptureTag = "UnityLogCapture";

} // namespace skarvel
