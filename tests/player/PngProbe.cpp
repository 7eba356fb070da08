// Reads a PNG file for the player's tests: prints its size, then the colour of each pixel
// asked for (x y counted from the bottom-left, as textures count).
//   skarvel_png_probe FILE [X Y]...
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/support/PngImage.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc % 2 != 0) {
        std::fprintf(stderr, "usage: skarvel_png_probe FILE [X Y]...\n");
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
