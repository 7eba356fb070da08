#pragma once
// The haptic kit's stand-in: the impact feedback the game asks for is recorded in
// order, with the frame it came in, while the kit is enabled. Tests read the record;
// it is dropped with the runtime's static state.

#include <cstdint>
#include <vector>

namespace engine {

class UnityTapticPlugin {
public:
    /// The impact strengths the kit knows.
    enum ImpactStyle : int32_t { Light = 0, Medium = 1, Heavy = 2 };

    /// One impact the kit played.
    struct Impact {
        int32_t Style = Light;
        int32_t Frame = 0;
    };

    /// Whether feedback plays at all; on at start.
    static bool IsEnabled();
    static void SetEnabled(bool enabled);
    /// Plays an impact of the style; nothing while disabled.
    static void TriggerImpact(int32_t style);
    /// The impacts played since the last reset, oldest first.
    static const std::vector<Impact>& Impacts();
};

} // namespace engine
