#pragma once

#include <cstdint>

namespace skarvel {

/// Which values a property tween is given and which it reads from the property.
enum class TweenMode : int32_t {
    To = 0,      ///< start = the current value
    From = 1,    ///< end = the current value
    FromTo = 2,  ///< both given
    By = 3,      ///< start = the current value, end = start + delta
};

} // namespace skarvel
