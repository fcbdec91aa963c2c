#include "dos/picture_file.hpp"

#include <zlib.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>

namespace skor_test {

namespace fs = std::filesystem;

namespace {

PictureRead refused(const fs::path& file, const std::string& why)
{
    return {{}, file.string() + ": " + why};
}

// The PPM header's next number, after blanks and comments; -1 if none.
long ppm_number(const Bytes& bytes, size_t& at)
{
    while (at < bytes.size() && (std::isspace(static_cast<unsigned char>(bytes[at])) != 0 || bytes[at] == '#')) {
        if (bytes[at] == '#') {
            at = bytes.find('\n', at);
            if (at == Bytes::npos) {
                return -1;
            }
        }
        ++at;
    }
    const size_t start = at;
    while (at < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[at])) != 0 && at - start < 6) {
        ++at;
    }
    return at == start ? -1 : std::strtol(bytes.substr(start, at - start).c_str(), nullptr, 10);
}

uint32_t big_endian(const Bytes& bytes, size_t at)
{
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

int paeth(int left, int up, int up_left)
{
    const int estimate = left + up - up_left;
    const int to_left = std::abs(estimate - left);
    const int to_up = std::abs(estimate - up);
    const int to_up_left = std::abs(estimate - up_left);
    if (to_left <= to_up && to_left <= to_up_left) {
        return left;
    }
    return to_up <= to_up_left ? up : up_left;
}

// Undoes each row's filter in place; `rows` holds each row's filter byte
// before its `stride` bytes. False on an unknown filter.
bool unfilter(Bytes& rows, size_t stride, size_t height, size_t pixel_bytes)
{
    for (size_t y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<unsigned char*>(&rows[y * (stride + 1) + 1]);
        const unsigned char* above = y == 0 ? nullptr : row - (stride + 1);
        const int filter = row[-1];
        for (size_t x = 0; x < stride; ++x) {
            const int left = x >= pixel_bytes ? row[x - pixel_bytes] : 0;
            const int up = above != nullptr ? above[x] : 0;
            const int up_left = above != nullptr && x >= pixel_bytes ? above[x - pixel_bytes] : 0;
            int predicted = 0;
            switch (filter) {
            case 0: break;
            case 1: predicted = left; break;
            case 2: predicted = up; break;
            case 3: predicted = (left + up) / 2; break;
            case 4: predicted = paeth(left, up, up_left); break;
            default: return false;
            }
            row[x] = static_cast<unsigned char>(row[x] + predicted);
        }
    }
    return true;
}

}  // namespace

PictureRead read_ppm(const fs::path& file)
{
    const auto bytes = read_file(file);
    if (!bytes) {
        return refused(file, "no such file");
    }
    if (bytes->rfind("P6", 0) != 0) {
        return refused(file, "not a binary PPM");
    }
    size_t at = 2;
    const long width = ppm_number(*bytes, at);
    const long height = ppm_number(*bytes, at);
    const long maximum = ppm_number(*bytes, at);
    // One blank ends the header.
    const size_t size = static_cast<size_t>(width) * static_cast<size_t>(height) * 3;
    if (width <= 0 || height <= 0 || maximum != 255 || bytes->size() - at - 1 != size) {
        return refused(file, "not a PPM of 8-bit red, green and blue of the size its header gives");
    }
    return {{static_cast<int>(width), static_cast<int>(height), bytes->substr(at + 1)}, {}};
}

PictureRead read_png(const fs::path& file)
{
    const auto bytes = read_file(file);
    const Bytes signature("\x89PNG\r\n\x1a\n", 8);
    if (!bytes) {
        return refused(file, "no such file");
    }
    if (bytes->rfind(signature, 0) != 0) {
        return refused(file, "not a PNG");
    }
    uint32_t width = 0;
    uint32_t height = 0;
    size_t channels = 0;
    Bytes compressed;
    bool ended = false;
    for (size_t at = signature.size(); !ended;) {
        if (bytes->size() - at < 12) {
            return refused(file, "cut short before its IEND chunk");
        }
        const uint32_t length = big_endian(*bytes, at);
        if (bytes->size() - at - 12 < length) {
            return refused(file, "a chunk runs past the end of the file");
        }
        const Bytes type = bytes->substr(at + 4, 4);
        const Bytes data = bytes->substr(at + 8, length);
        // The CRC covers the chunk's type and data.
        const auto* typed = reinterpret_cast<const Bytef*>(bytes->data() + at + 4);
        if (crc32(0, typed, static_cast<uInt>(length) + 4) != big_endian(*bytes, at + 8 + length)) {
            return refused(file, "the " + type + " chunk's CRC does not match");
        }
        at += 12 + length;
        if (type == "IHDR" && length == 13) {
            width = big_endian(data, 0);
            height = big_endian(data, 4);
            const int depth = static_cast<unsigned char>(data[8]);
            const int colour = static_cast<unsigned char>(data[9]);
            // Compression, filter method and interlace: 0, 0 and 0 (none).
            if (depth != 8 || (colour != 0 && colour != 2) || data.substr(10) != Bytes(3, '\0')) {
                return refused(file, "not 8-bit greys or red, green and blue, uninterlaced (bit depth " +
                                         std::to_string(depth) + ", colour type " + std::to_string(colour) + ")");
            }
            channels = colour == 0 ? 1 : 3;
        } else if (type == "IDAT") {
            compressed += data;
        } else if (type == "IEND") {
            ended = true;
        }
    }
    if (channels == 0 || width == 0 || height == 0 || width > 10000 || height > 10000) {
        return refused(file, "no IHDR chunk of a picture up to 10000 pixels a side");
    }
    const size_t stride = width * channels;
    Bytes rows(height * (stride + 1), '\0');
    uLongf unpacked = rows.size();
    if (uncompress(reinterpret_cast<Bytef*>(rows.data()), &unpacked, reinterpret_cast<const Bytef*>(compressed.data()),
                   compressed.size()) != Z_OK ||
        unpacked != rows.size()) {
        return refused(file, "its pixel data do not inflate to " + std::to_string(rows.size()) + " bytes");
    }
    if (!unfilter(rows, stride, height, channels)) {
        return refused(file, "a row with an unknown filter");
    }
    Picture picture{static_cast<int>(width), static_cast<int>(height), {}};
    picture.rgb.reserve(static_cast<size_t>(width) * height * 3);
    for (size_t y = 0; y < height; ++y) {
        const Bytes row = rows.substr(y * (stride + 1) + 1, stride);
        if (channels == 3) {
            picture.rgb += row;
        } else {
            for (const char grey : row) {
                picture.rgb.append(3, grey);
            }
        }
    }
    return {picture, {}};
}

}  // namespace skor_test
