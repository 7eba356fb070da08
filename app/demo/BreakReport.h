#pragma once
// A demo prop that reports when it is destroyed with the break message.

#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class BreakReport : public engine::MonoBehaviour {
public:
    /// The broadcast before a destroy.
    void OnDestroyWithMessage();
};

} // namespace skarvel
