/*
 * Builds sprites over a texture and derives their bounds in world units. Both factories end in the
 * one constructor, which does the checking; Create passes rect as the packed part too, with a zero
 * offset.
 */
#include "engine/render/Sprite.h"

#include "engine/object/AssetStore.h"
#include "engine/lang/Exceptions.h"

namespace engine {

// The normalised pivot is stored in pixels: (0.5, 0.5) in a 64 x 32 rect becomes (32, 16).
Sprite::Sprite(const Ref<Texture2D>& texture, const Rect& rect, const Vector2& pivot, float pixelsPerUnit,
               const Rect& textureRect, const Vector2& textureRectOffset)
    : texture_(texture),
      rect_(rect),
      pivot_(pivot * rect.size()),
      pixelsPerUnit_(pixelsPerUnit),
      textureRect_(textureRect),
      textureRectOffset_(textureRectOffset) {
    if (!texture) throw ArgumentNullError("texture");
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(pixelsPerUnit > 0.0f)) throw ArgumentError("Pixels per unit must be above 0.", "pixelsPerUnit");
    if (textureRect.x() < 0 || textureRect.y() < 0 || textureRect.xMax() > static_cast<float>(texture->width()) ||
        textureRect.yMax() > static_cast<float>(texture->height()))
        throw ArgumentError("Could not create sprite: the rectangle lies outside the texture.", "rect");
}

Ref<Sprite> Sprite::Create(const Ref<Texture2D>& texture, const Rect& rect, const Vector2& pivot, float pixelsPerUnit) {
    return AssetStore::Create<Sprite>(texture, rect, pivot, pixelsPerUnit, rect, Vector2());
}

Ref<Sprite> Sprite::CreatePacked(const Ref<Texture2D>& texture, const Rect& rect, const Rect& textureRect,
                                 const Vector2& textureRectOffset, const Vector2& pivot, float pixelsPerUnit) {
    return AssetStore::Create<Sprite>(texture, rect, pivot, pixelsPerUnit, textureRect, textureRectOffset);
}

Bounds Sprite::bounds() const {
    const Vector2 size = rect_.size() / pixelsPerUnit_;
    // The centre is measured from the pivot: a 100 x 50 rect at 100 pixels per unit with its pivot
    // at (0, 0) gives size (1, 0.5) and centre (0.5, 0.25).
    const Vector2 center = (rect_.size() * 0.5f - pivot_) / pixelsPerUnit_;
    return Bounds(Vector3(center.x, center.y, 0.0f), Vector3(size.x, size.y, 0.0f));
}

} // namespace engine
