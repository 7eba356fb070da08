#pragma once
// The immediate-mode GUI: controls called from OnGUI. In a repaint pass each call
// is recorded into the frame's draw list; in a mouse pass a button answers a
// click that went down and up inside its rectangle.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/gui/GUIContent.h"
#include "engine/gui/GUISkin.h"
#include "engine/gui/GUIStyle.h"
#include "engine/gui/GuiDrawCommand.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/object/Ref.h"
#include "engine/render/Texture.h"

namespace engine {

/// How DrawTexture fits a texture into its rectangle.
enum class ScaleMode : int32_t { StretchToFill = 0, ScaleAndCrop = 1, ScaleToFit = 2 };

class GUI {
public:
    /// Tint of everything drawn.
    static Color color();
    static void set_color(const Color& value);
    /// Tint of control backgrounds.
    static Color backgroundColor();
    static void set_backgroundColor(const Color& value);
    /// Tint of text and images.
    static Color contentColor();
    static void set_contentColor(const Color& value);
    /// Sorting of the current script's controls (lower draws on top).
    static int32_t depth();
    static void set_depth(int32_t value);
    /// Whether controls react to input.
    static bool enabled();
    static void set_enabled(bool value);
    /// The active skin; setting null restores the built-in one.
    static std::shared_ptr<GUISkin> skin();
    static void set_skin(std::shared_ptr<GUISkin> value);

    /// A text label.
    static void Label(const Rect& position, const std::string& text);
    static void Label(const Rect& position, const std::string& text, const GUIStyle& style);
    static void Label(const Rect& position, const GUIContent& content);
    static void Label(const Rect& position, const GUIContent& content, const GUIStyle& style);
    /// A box.
    static void Box(const Rect& position, const std::string& text);
    static void Box(const Rect& position, const GUIContent& content, const GUIStyle& style);
    /// A button; true in the pass of a click released inside it.
    static bool Button(const Rect& position, const std::string& text);
    static bool Button(const Rect& position, const std::string& text, const GUIStyle& style);
    static bool Button(const Rect& position, const GUIContent& content, const GUIStyle& style);
    /// A texture in a rectangle.
    static void DrawTexture(const Rect& position, const Ref<Texture>& image, ScaleMode scaleMode = ScaleMode::StretchToFill,
                            bool alphaBlend = true, float imageAspect = 0.0f);
    /// A part of a texture (texCoords normalised) in a rectangle.
    static void DrawTextureWithTexCoords(const Rect& position, const Ref<Texture>& image, const Rect& texCoords,
                                         bool alphaBlend = true);

    /// The controls drawn by the last repaint pass, in call order.
    static const std::vector<GuiDrawCommand>& drawList();
    /// Starts a new frame's draw list and resets the per-frame state (the GUI phase calls it).
    static void BeginFrame();
    /// Starts a pass: control ids count from the start again.
    static void BeginPass();

private:
    static void Record(GuiDrawCommand::Kind kind, const Rect& position, const GUIContent& content, const GUIStyle& style);
};

} // namespace engine
