#pragma once

#include <cstdint>
#include <string>

#include "engine/gui/GUIStyle.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/object/Ref.h"
#include "engine/render/Texture.h"

namespace engine {

/// One control drawn in a repaint pass of the immediate-mode GUI.
struct GuiDrawCommand {
    enum class Kind : uint8_t { Label, Box, Button, Texture };

    Kind kind = Kind::Label;
    Rect position;                   ///< GUI rectangle (origin at the top left)
    std::string text;                ///< the content's text
    Ref<Texture> texture;            ///< the content's image or the drawn texture
    Rect texCoords{0, 0, 1, 1};      ///< the texture part drawn
    GUIStyle style;                  ///< the style it was drawn with
    Color color;                     ///< GUI.color at the call
    Color backgroundColor;           ///< GUI.backgroundColor at the call
    Color contentColor;              ///< GUI.contentColor at the call
    int32_t depth = 0;               ///< GUI.depth at the call
};

} // namespace engine
