#pragma once
// How a GUI control looks: font size and style, alignment, padding and colours.
// CalcSize measures text with a fixed metric, the same on every machine: each
// character advances 0.5 of the font size (0.55 bold), a line is 1.25 of the font
// size high, and the padding is added around.

#include <cstdint>
#include <string>

#include "engine/gui/GUIContent.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

/// Font styles, with the engine's values.
enum class FontStyle : int32_t { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
/// Where content sits in its rectangle, with the engine's values.
enum class TextAnchor : int32_t {
    UpperLeft = 0, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
};

/// Edges of a rectangle, in pixels.
struct RectOffset {
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;
    /// left + right.
    int32_t horizontal() const { return left + right; }
    /// top + bottom.
    int32_t vertical() const { return top + bottom; }
};

/// The look of a control in one state.
struct GUIStyleState {
    Color textColor = Color::white();  ///< colour of the text
};

class GUIStyle {
public:
    /// The font size that a size of 0 means.
    static constexpr int32_t kDefaultFontSize = 13;

    GUIStyle() = default;
    explicit GUIStyle(std::string name_) : name(std::move(name_)) {}

    /// The size of the content drawn in this style.
    Vector2 CalcSize(const GUIContent& content) const;
    /// The height of the content wrapped at a width (no wrapping unless wordWrap).
    float CalcHeight(const GUIContent& content, float width) const;
    /// The height of one line of text.
    float lineHeight() const;

    std::string name;                             ///< the style's name in its skin
    int32_t fontSize = 0;                         ///< 0: the default size
    FontStyle fontStyle = FontStyle::Normal;      ///< bold, italic
    TextAnchor alignment = TextAnchor::UpperLeft; ///< where the content sits
    bool wordWrap = false;                        ///< wrap text at the rectangle's width
    RectOffset padding;                           ///< space around the content
    RectOffset margin;                            ///< space around the control (automatic layout)
    GUIStyleState normal;                         ///< the look when idle

private:
    float Advance() const;
    int32_t Size() const { return fontSize > 0 ? fontSize : kDefaultFontSize; }
};

} // namespace engine
