/*
 * Holds a texture's size, refuses sides outside 1 to kMaxSide on construction, and checks that the
 * object is still alive before it reports width or height.
 */
#include "engine/render/Texture.h"

#include <string>

#include "engine/lang/Exceptions.h"

namespace engine {

namespace {
// The engine's largest texture side.
constexpr int32_t kMaxSide = 16384;
} // namespace

Texture::Texture(int32_t width, int32_t height) : width_(width), height_(height) { CheckSize(width, height); }

// Static and protected, so a derived class can test a size before storing it.
void Texture::CheckSize(int32_t width, int32_t height) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        throw ArgumentError("Texture size " + std::to_string(width) + " x " + std::to_string(height) +
                            " is outside 1 to " + std::to_string(kMaxSide) + " pixels per side.");
}

int32_t Texture::width() const {
    ThrowIfDead();
    return width_;
}

int32_t Texture::height() const {
    ThrowIfDead();
    return height_;
}

} // namespace engine
