// Reads a PNG file for the player's tests: prints its size, then the colour of each pixel
// asked for (x y counted from the bottom-left, as textures count), or the box that holds
// every pixel of one colour with how many pixels have it.
//   skarvel_png_probe FILE [X Y]...
//   skarvel_png_probe FILE --extent R G B
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/PngImage.h"

namespace {

// Prints "extent X0 Y0 X1 Y1 COUNT" for the pixels of the colour, or "extent none".
void PrintExtent(const engine::testing::PngImage& image, int r, int g, int b) {
    int x0 = image.width, y0 = image.height, x1 = -1, y1 = -1;
    long count = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const auto c = image.At(x, y);
            if (c.r != r || c.g != g || c.b != b) continue;
            ++count;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    if (count == 0) std::printf("extent none\n");
    else std::printf("extent %d %d %d %d %ld\n", x0, y0, x1, y1, count);
}

} // namespace

int main(int argc, char** argv) {
    const bool extent = argc == 6 && std::string(argv[2]) == "--extent";
    if (argc < 2 || (argc % 2 != 0 && !extent)) {
        std::fprintf(stderr, "usage: skarvel_png_probe FILE [X Y]... | FILE --extent R G B\n");
        return 2;
    }
    std::ifstream stream(argv[1], std::ios::binary);
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    const auto image = engine::testing::PngImage::Decode(file);
    if (!image) {
        std::fprintf(stderr, "not a PNG file: %s\n", argv[1]);
        return 1;
    }
    std::printf("size %d %d\n", image->width, image->height);
    if (extent) {
        PrintExtent(*image, std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
        return 0;
    }
    for (int i = 2; i + 1 < argc; i += 2) {
        const int x = std::atoi(argv[i]);
        const int y = std::atoi(argv[i + 1]);
        if (x < 0 || y < 0 || x >= image->width || y >= image->height) {
            std::printf("pixel %d %d outside\n", x, y);
            continue;
        }
        const auto c = image->At(x, y);
        std::printf("pixel %d %d: %d %d %d %d\n", x, y, c.r, c.g, c.b, c.a);
    }
    return 0;
}
