#include "engine/time/Time.h"

namespace engine {

// The frame loop owns the clock; until it runs, game time stands at zero.
float Time::time() { return 0.0f; }

} // namespace engine
