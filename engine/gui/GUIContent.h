#pragma once

#include <string>

#include "engine/object/Ref.h"
#include "engine/render/Texture.h"

namespace engine {

/// What a GUI control shows: a text, an image and a tooltip.
class GUIContent {
public:
    GUIContent() = default;
    explicit GUIContent(std::string text_) : text(std::move(text_)) {}
    GUIContent(std::string text_, const Ref<Texture>& image_) : text(std::move(text_)), image(image_) {}

    /// The shared empty content.
    static const GUIContent& none() {
        static const GUIContent empty;
        return empty;
    }

    std::string text;     ///< the label text
    Ref<Texture> image;   ///< an icon, or null
    std::string tooltip;  ///< the tooltip text
};

} // namespace engine
