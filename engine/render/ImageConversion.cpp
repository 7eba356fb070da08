/*
 * Encodes a readable texture as PNG bytes in memory through libpng's simplified API. Pixels are
 * converted to packed 8-bit rows, with alpha only if the format has it, then written in two
 * passes, one for the size and one for the data. Failures are logged and return an empty vector.
 */
#include "engine/render/ImageConversion.h"

#include <png.h>

#include <cstring>

#include "engine/console/Debug.h"
#include "engine/math/Color32.h"

namespace engine {

namespace {
// Lists the formats without alpha, so one not named here counts as having it and is written as
// RGBA.
bool HasAlpha(TextureFormat format) {
    return format != TextureFormat::RGB24 && format != TextureFormat::RGB565 && format != TextureFormat::R8 &&
           format != TextureFormat::R16 && format != TextureFormat::RHalf && format != TextureFormat::RFloat &&
           format != TextureFormat::RGHalf && format != TextureFormat::RGFloat;
}
} // namespace

std::vector<uint8_t> ImageConversion::EncodeToPNG(const Ref<Texture2D>& texture) {
    if (!texture) {
        Debug::LogError("EncodeToPNG needs a texture.");
        return {};
    }
    if (!texture->isReadable()) {
        Debug::LogError("Texture '" + texture->name() + "' is not readable, so it cannot be encoded.");
        return {};
    }
    const bool alpha = HasAlpha(texture->format());
    const int32_t channels = alpha ? 4 : 3;
    const int32_t width = texture->width();
    const int32_t height = texture->height();
    const std::vector<Color> pixels = texture->GetPixels();
    std::vector<uint8_t> rows(pixels.size() * static_cast<size_t>(channels));
    for (size_t i = 0; i < pixels.size(); ++i) {
        const Color32 c(pixels[i]);
        // Rows are packed without padding: in RGB, pixel 3 starts at byte 9.
        uint8_t* out = rows.data() + i * static_cast<size_t>(channels);
        out[0] = c.r;
        out[1] = c.g;
        out[2] = c.b;
        if (alpha) out[3] = c.a;
    }

    png_image image;
    // libpng needs the structure zeroed, its opaque pointer above all, and the version set before
    // the first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    // The texture's rows run from the bottom, a PNG's from the top: a negative stride flips them.
    const png_int_32 stride = -static_cast<png_int_32>(width * channels);
    png_alloc_size_t size = 0;
    // With a null buffer libpng stores only the needed byte count in size.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rows.data(), stride, nullptr)) {
        Debug::LogError(std::string("EncodeToPNG failed: ") + image.message);
        png_image_free(&image);
        return {};
    }
    std::vector<uint8_t> file(size);
    if (!png_image_write_to_memory(&image, file.data(), &size, 0, rows.data(), stride, nullptr)) {
        Debug::LogError(std::string("EncodeToPNG failed: ") + image.message);
        png_image_free(&image);
        return {};
    }
    // The second call sets size to the bytes written, so the vector ends exactly where the PNG
    // does.
    file.resize(size);
    return file;
}

} // namespace engine
