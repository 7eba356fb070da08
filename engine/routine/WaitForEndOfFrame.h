#pragma once

#include "engine/routine/YieldInstruction.h"

namespace engine {

/// Resumes the routine at the end of the frame, after rendering and the GUI.
class WaitForEndOfFrame : public YieldInstruction {};

} // namespace engine
