#pragma once
// Automatic layout of the immediate-mode GUI: the layout pass records a script's calls
// and places them top-down in their area; the later passes of the frame draw at those
// places. A later pass that calls otherwise than the layout pass, or an EndArea with no
// area open, is the engine's layout error: it is logged and the rest of that OnGUI is skipped.

#include <cstdint>
#include <string>

#include "engine/gui/GUIContent.h"
#include "engine/gui/GUIStyle.h"
#include "engine/math/Rect.h"

namespace engine {

class MonoBehaviour;

class GUILayout {
public:
    /// Opens an area; inside another area the rectangle is relative to it.
    static void BeginArea(const Rect& screenRect);
    /// Closes the innermost area.
    static void EndArea();
    /// A label as wide as the area less its style's margins and as high as the style wraps it.
    static void Label(const std::string& text);
    static void Label(const std::string& text, const GUIStyle& style);
    static void Label(const GUIContent& content, const GUIStyle& style);
    /// Empty space of pixels below the control above.
    static void Space(float pixels);

    /// Starts a script's calls in the current pass (the GUI phase calls it).
    static void BeginScript(const MonoBehaviour& script);
    /// Forgets every script's layout (the start of a frame).
    static void BeginFrame();
};

} // namespace engine
