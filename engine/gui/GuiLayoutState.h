#pragma once
// What automatic layout keeps for one frame: the calls each script made in its layout
// pass, with the rectangles they were given, and the areas open in the current pass.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/Rect.h"

namespace engine {

/// One automatic-layout call of a script's layout pass and where it was placed.
struct GuiLayoutEntry {
    enum class Kind : uint8_t { BeginArea, Label, Space, EndArea };
    Kind kind = Kind::Label;
    Rect rect;  ///< in screen GUI coordinates, clipped to the area (areas and labels)
};

/// An area being filled top-down.
struct GuiLayoutArea {
    Rect rect;               ///< in screen GUI coordinates
    float cursor = 0.0f;     ///< where the next control's top margin starts
    int32_t lastMargin = 0;  ///< bottom margin of the control above
    bool empty = true;       ///< nothing placed yet
};

struct GuiLayoutState {
    std::unordered_map<int32_t, std::vector<GuiLayoutEntry>> entries;  ///< by script instance id
    std::vector<GuiLayoutEntry>* current = nullptr;  ///< the calls of the script running
    size_t next = 0;                                  ///< the next call expected in a later pass
    std::vector<GuiLayoutArea> areas;                 ///< the screen first, then the open areas
};

} // namespace engine
