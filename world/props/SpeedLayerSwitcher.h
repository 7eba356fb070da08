#pragma once
// Moves a fast body to another layer and back home when it slows, never switching into a
// layer where it would start inside something.

#include <cstdint>

#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class SpeedLayerSwitcher : public engine::MonoBehaviour {
public:
    int32_t FastLayer = 0;
    float SlowSpeedSq = 100.0f;
    float FastSpeedSq = 169.0f;

    /// Saved at start: the home layer, and the layers the fast layer meets that home does not.
    int32_t HomeLayer = 0;
    int32_t NewContactMask = 0;

    /// Reached by message name.
    void UseFastLayer();
    void UseHomeLayer();

    void Start() override;
    void Update() override;
};

} // namespace skarvel
