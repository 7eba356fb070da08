#pragma once
// A demo prop that reports each time the camera gate on its object turns near or far, with
// the damping its first body then has.

#include <cstdint>

#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class GateReport : public engine::MonoBehaviour {
public:
    void Update() override;

private:
    /// -1 before the first report, else 1 near, 0 far.
    int32_t reported_ = -1;
};

} // namespace skarvel
