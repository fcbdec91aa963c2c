#pragma once

// Pictures of the screen as files: qemu's screendump (a binary PPM) and
// the PNG that the docs keep of one, both read into the same pixels so
// that the two can be compared.

#include <filesystem>
#include <string>

#include "support/scratch.hpp"

namespace skor_test {

/// A picture's pixels, three bytes (red, green, blue) a pixel, row by row
/// from the top.
struct Picture {
    int width = 0;
    int height = 0;
    Bytes rgb;
};

/// A picture read from a file, or why it could not be.
struct PictureRead {
    Picture picture;
    std::string problem;  // empty: read
};

/// A binary PPM (P6) with a maximum value of 255, as qemu's screendump
/// writes it.
PictureRead read_ppm(const std::filesystem::path& file);

/// A PNG of 8-bit greys or 8-bit red, green and blue, not interlaced:
/// what ImageMagick writes of a screendump of the text screen. Any other
/// kind is refused by name rather than read wrongly.
PictureRead read_png(const std::filesystem::path& file);

}  // namespace skor_test
