/*
 * Fills in the built-in styles; padding lists read left, right, top, bottom, and only the label
 * wraps its text by default.
 */
#include "engine/gui/GUISkin.h"

namespace engine {

GUISkin::GUISkin() : label("label"), box("box"), button("button"), window("window") {
    label.padding = {2, 2, 1, 2};
    label.wordWrap = true;
    box.padding = {4, 4, 4, 4};
    box.alignment = TextAnchor::UpperCenter;
    button.padding = {6, 6, 3, 3};
    button.alignment = TextAnchor::MiddleCenter;
    window.padding = {8, 8, 20, 8};
    window.alignment = TextAnchor::UpperCenter;
}

} // namespace engine
