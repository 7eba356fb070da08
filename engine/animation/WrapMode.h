#pragma once

#include <cstdint>

namespace engine {

/// What a clip does past its end. Default defers to the component, then the clip; all Default plays Once.
enum class WrapMode : int32_t {
    Default = 0,
    Once = 1,
    Loop = 2,
    PingPong = 4,
    ClampForever = 8,
};

} // namespace engine
