#pragma once

#include <memory>

#include "engine/gui/GUIStyle.h"

namespace engine {

/// The styles the GUI controls use by default.
class GUISkin {
public:
    /// The built-in skin's styles.
    GUISkin();

    GUIStyle label;   ///< GUI.Label
    GUIStyle box;     ///< GUI.Box
    GUIStyle button;  ///< GUI.Button
    GUIStyle window;  ///< windows
};

} // namespace engine
