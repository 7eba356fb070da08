#pragma once
// What the GUI facade keeps between calls in one play session: the colours and
// skin set by scripts, the recorded draw list and the control ids of the pass.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/gui/GUISkin.h"
#include "engine/gui/GuiDrawCommand.h"
#include "engine/math/Color.h"

namespace engine {

struct GuiState {
    Color color = Color::white();
    Color backgroundColor = Color::white();
    Color contentColor = Color::white();
    int32_t depth = 0;
    bool enabled = true;
    std::shared_ptr<GUISkin> skin;
    std::vector<GuiDrawCommand> drawList;
    int32_t nextControlId = 0;
    int32_t hotControl = 0;
};

} // namespace engine
