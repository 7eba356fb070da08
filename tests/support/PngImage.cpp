/*
 * Decodes PNG bytes in memory through libpng's simplified API, which reads the header first and
 * the pixels second.
 */
#include "tests/support/PngImage.h"

#include <png.h>

#include <cstring>

namespace engine::testing {

std::optional<PngImage> PngImage::Decode(const std::vector<uint8_t>& file) {
    png_image image;
    // The API requires a zeroed struct with its version set before reading begins.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return std::nullopt;
    image.format = PNG_FORMAT_RGBA;
    PngImage decoded;
    decoded.width = static_cast<int32_t>(image.width);
    decoded.height = static_cast<int32_t>(image.height);
    decoded.pixels.resize(static_cast<size_t>(image.width) * image.height);
    // A row stride of 0 means tightly packed rows from the top. The buffer must hold width *
    // height * 4 bytes, so this relies on Color32 being four bytes of RGBA.
    if (!png_image_finish_read(&image, nullptr, decoded.pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return decoded;
}

} // namespace engine::testing
