/*
 * Stores a texture's pixels as one row-major array of colours, whatever the format, and creates it
 * lazily in Pixels(). The pixel accessors call CheckReadable first, then index with y * width + x.
 * Apply counts uploads and can end code access to the pixels for good.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>

#include "engine/console/Debug.h"
#include "engine/object/AssetStore.h"
#include "engine/render/ImageConversion.h"
#include "engine/render/RenderTexture.h"
#include "engine/lang/Exceptions.h"

namespace engine {

namespace {
// Halves the longer side, rounding down, until it reaches 1: 256 x 64 has 9 levels, and 5 x 3 has
// 3 (sides 5, 2, 1).
int32_t MipLevels(int32_t width, int32_t height) {
    int32_t levels = 1;
    for (int32_t side = std::max(width, height); side > 1; side /= 2) ++levels;
    return levels;
}
} // namespace

Texture2D::Texture2D(int32_t width, int32_t height) : Texture2D(width, height, TextureFormat::RGBA32, true) {}

Texture2D::Texture2D(int32_t width, int32_t height, TextureFormat format, bool mipChain)
    : Texture(width, height), format_(format), mipmapCount_(mipChain ? MipLevels(width, height) : 1) {}

Ref<Texture2D> Texture2D::Create(int32_t width, int32_t height, TextureFormat format, bool mipChain) {
    return AssetStore::Create<Texture2D>(width, height, format, mipChain);
}

// Const so that reads can trigger the allocation too, which is why pixels_ is mutable. An empty
// array can stand for "not allocated yet" because both sides are at least 1.
std::vector<Color>& Texture2D::Pixels() const {
    // A new texture reads as clear black until written.
    if (pixels_.empty())
        pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color::clear());
    return pixels_;
}

void Texture2D::CheckReadable() const {
    ThrowIfDead();
    if (!readable_) throw InvalidOperationError("Texture '" + name() + "' is not readable.");
}

Color Texture2D::GetPixel(int32_t x, int32_t y) const {
    CheckReadable();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return Pixels()[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void Texture2D::SetPixel(int32_t x, int32_t y, const Color& color) {
    CheckReadable();
    // Writes outside are dropped, whereas GetPixel clamps to the nearest edge pixel.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Pixels()[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = color;
}

std::vector<Color> Texture2D::GetPixels() const {
    CheckReadable();
    return Pixels();
}

void Texture2D::SetPixels(const std::vector<Color>& colors) {
    CheckReadable();
    // The array must keep exactly width x height entries, since the other methods index it without
    // a further check.
    if (colors.size() != static_cast<size_t>(width_) * static_cast<size_t>(height_))
        throw ArgumentError("SetPixels needs width x height colours.", "colors");
    pixels_ = colors;
}

// The source rectangle is rounded down to whole pixels and must lie inside the active target, or
// nothing is copied. With no target only a negative origin is refused. A width or height of zero
// or less copies nothing.
void Texture2D::ReadPixels(const Rect& source, int32_t destX, int32_t destY, bool) {
    CheckReadable();
    const Ref<RenderTexture> target = RenderTexture::active();
    const int32_t sourceWidth = target ? target->width() : 0;
    const int32_t sourceHeight = target ? target->height() : 0;
    const auto x0 = static_cast<int32_t>(std::floor(source.x()));
    const auto y0 = static_cast<int32_t>(std::floor(source.y()));
    const auto w = static_cast<int32_t>(std::floor(source.width()));
    const auto h = static_cast<int32_t>(std::floor(source.height()));
    if (x0 < 0 || y0 < 0 || (target && (x0 + w > sourceWidth || y0 + h > sourceHeight))) {
        Debug::LogError("Trying to read pixel out of bounds");
        return;
    }
    auto& pixels = Pixels();
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const int32_t tx = destX + x;
            const int32_t ty = destY + y;
            // The destination is clipped pixel by pixel, so a copy that overhangs this texture
            // still writes the part that fits. With destX -2, the first two source columns are
            // skipped.
            if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) continue;
            // The headless screen shows nothing: it reads as clear black.
            pixels[static_cast<size_t>(ty) * static_cast<size_t>(width_) + static_cast<size_t>(tx)] =
                target ? target->GetPixel(x0 + x, y0 + y) : Color::clear();
        }
    }
}

std::vector<uint8_t> Texture2D::EncodeToPNG() { return ImageConversion::EncodeToPNG(Ref<Texture2D>(this)); }

// The first argument has no effect here. Nothing in this class sets readable_ back to true, so
// once it is cleared CheckReadable throws on each later pixel access.
void Texture2D::Apply(bool, bool makeNoLongerReadable) {
    ThrowIfDead();
    ++updateCount_;
    if (makeNoLongerReadable) {
        readable_ = false;
        pixels_ = {};
    }
}

} // namespace engine
