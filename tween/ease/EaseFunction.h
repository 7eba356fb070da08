#pragma once
// The ease type: linear progress in, eased progress out. A delegate, so entries of
// the easing table keep their identity and a null ease means "unset".

#include "engine/runtime/Delegate.h"

namespace skarvel {

/// Maps a tween's linear progress t (0 at the start, 1 at the end) to its eased progress.
using EaseFunction = engine::Delegate<float(float)>;

} // namespace skarvel
