/*
 * Measures text by counting characters and multiplying by fixed factors of the font size, without
 * consulting a font. LineLengths splits the text at newlines, and CalcSize and CalcHeight turn
 * those counts into pixels and add the padding.
 */
#include "engine/gui/GUIStyle.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {
// Characters per line, counting code points rather than UTF-8 bytes.
std::vector<int32_t> LineLengths(const std::string& text) {
    // Starting with one line means the result is never empty, which max_element in CalcSize relies
    // on.
    std::vector<int32_t> lines{0};
    for (unsigned char c : text) {
        if (c == '\n') {
            lines.push_back(0);
        } else if ((c & 0xC0) != 0x80) {
            // UTF-8 continuation bytes have the top bits 10 and are skipped.
            ++lines.back();
        }
    }
    return lines;
}
} // namespace

float GUIStyle::Advance() const {
    const bool bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
    return static_cast<float>(Size()) * (bold ? 0.55f : 0.5f);
}

float GUIStyle::lineHeight() const { return std::ceil(static_cast<float>(Size()) * 1.25f); }

Vector2 GUIStyle::CalcSize(const GUIContent& content) const {
    const auto lines = LineLengths(content.text);
    const int32_t longest = *std::max_element(lines.begin(), lines.end());
    float width = std::ceil(static_cast<float>(longest) * Advance());
    float height = content.text.empty() ? 0.0f : lineHeight() * static_cast<float>(lines.size());
    if (content.image) {
        width += static_cast<float>(content.image->width());
        height = std::max(height, static_cast<float>(content.image->height()));
    }
    return {width + static_cast<float>(padding.horizontal()), height + static_cast<float>(padding.vertical())};
}

float GUIStyle::CalcHeight(const GUIContent& content, float width) const {
    if (!wordWrap) return CalcSize(content).y;
    const float inner = std::max(width - static_cast<float>(padding.horizontal()), Advance());
    const auto perLine = std::max(1, static_cast<int32_t>(inner / Advance()));
    int32_t rows = 0;
    // Division rounds up, and an empty line still takes a row. At size 13 with 96 pixels inside,
    // 96 / 6.5 gives 14 per line, so 30 characters need (30 + 13) / 14 = 3 rows.
    for (int32_t length : LineLengths(content.text)) rows += std::max(1, (length + perLine - 1) / perLine);
    return lineHeight() * static_cast<float>(rows) + static_cast<float>(padding.vertical());
}

} // namespace engine
