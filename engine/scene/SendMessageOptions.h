#pragma once

#include <cstdint>

namespace engine {

/// Whether a message that nobody answers is an error.
enum class SendMessageOptions : int32_t {
    RequireReceiver = 0,
    DontRequireReceiver = 1,
};

} // namespace engine
