#pragma once
// A sprite: a rectangle of a texture with a pivot. A sprite packed into an atlas
// keeps only its opaque part: textureRect is where that part lies in the texture
// and textureRectOffset where it lies inside the full rect.

#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Sprite : public Object {
public:
    Sprite(const Ref<Texture2D>& texture, const Rect& rect, const Vector2& pivot, float pixelsPerUnit,
           const Rect& textureRect, const Vector2& textureRectOffset);

    /// A sprite of a texture rectangle; pivot normalised in the rectangle.
    static Ref<Sprite> Create(const Ref<Texture2D>& texture, const Rect& rect, const Vector2& pivot,
                              float pixelsPerUnit = 100.0f);
    /// A sprite whose packed part sits at textureRect in the texture and at textureRectOffset in rect.
    static Ref<Sprite> CreatePacked(const Ref<Texture2D>& texture, const Rect& rect, const Rect& textureRect,
                                    const Vector2& textureRectOffset, const Vector2& pivot,
                                    float pixelsPerUnit = 100.0f);

    /// The sprite's full rectangle in the texture's pixels.
    Rect rect() const { return rect_; }
    /// Where the packed part lies in the texture.
    Rect textureRect() const { return textureRect_; }
    /// Where the packed part lies inside rect.
    Vector2 textureRectOffset() const { return textureRectOffset_; }
    /// The texture (null once destroyed).
    Ref<Texture2D> texture() const { return texture_; }
    /// The pivot in pixels from the rect's lower-left corner.
    Vector2 pivot() const { return pivot_; }
    /// Pixels per world unit.
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    /// The bounds in world units around the pivot.
    Bounds bounds() const;

private:
    Ref<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_;
    Rect textureRect_;
    Vector2 textureRectOffset_;
};

} // namespace engine
