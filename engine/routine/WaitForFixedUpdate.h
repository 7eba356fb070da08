#pragma once

#include "engine/routine/YieldInstruction.h"

namespace engine {

/// Resumes the routine after the next physics step, inside the fixed phase.
class WaitForFixedUpdate : public YieldInstruction {};

} // namespace engine
