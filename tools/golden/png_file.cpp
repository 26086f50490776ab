#include "tools/golden/png_file.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

constexpr uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The last chunk of every whole PNG file: length 0, "IEND", its CRC.
constexpr uint8_t iend_chunk[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
constexpr int rgb_channels = 3;
constexpr int64_t max_pixels = int64_t{1} << 26;

uint32_t get_u32(const uint8_t *p) {
    // Each byte is widened before its shift: promoted to a signed int, one of 0x80 or more would
    // overflow when moved up by 24. The caller makes sure that four bytes are there.
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

bool fail(std::string *error, const std::string &reason) {
    *error = reason;
    return false;
}

void append_bytes(void *context, void *data, int size) {
    auto *out = static_cast<std::vector<uint8_t> *>(context);
    const auto *bytes = static_cast<const uint8_t *>(data);
    out->insert(out->end(), bytes, bytes + size);
}

bool decode_into(const uint8_t *data, size_t size, RgbImage *image, std::string *error) {
    if (size < sizeof signature || std::memcmp(data, signature, sizeof signature) != 0)
        return fail(error, "not a PNG file (no PNG signature)");
    // The library stops reading at IEND and takes a file cut short inside the
    // picture data for a shorter picture; a whole file ends with IEND.
    if (size < sizeof signature + sizeof iend_chunk ||
        std::memcmp(data + size - sizeof iend_chunk, iend_chunk, sizeof iend_chunk) != 0)
        return fail(error, "the file does not end with an IEND chunk (cut short?)");
    // The library takes its length as an int.
    if (size > static_cast<size_t>(INT_MAX)) return fail(error, "the file is too large");
    const int length = static_cast<int>(size);
    // The size, from the header chunk that must come first (the library
    // refuses a file without one), is bounded before anything is decoded.
    constexpr size_t header_end = sizeof signature + 16;  // length, "IHDR", width, height
    if (size >= header_end && std::memcmp(data + sizeof signature + 4, "IHDR", 4) == 0) {
        // Each factor is below 2^32, so the product fits in 64 bits unsigned.
        const uint64_t pixel_count = uint64_t{get_u32(data + sizeof signature + 8)} *
                                     uint64_t{get_u32(data + sizeof signature + 12)};
        if (pixel_count > uint64_t{max_pixels})
            return fail(error, "the picture is too large (more than 2^26 pixels)");
    }
    int width = 0, height = 0, channels = 0;
    stbi_uc *pixels = stbi_load_from_memory(data, length, &width, &height, &channels, rgb_channels);
    if (!pixels)
        return fail(error, std::string("the picture cannot be read: ") + stbi_failure_reason());
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * rgb_channels;
    image->width = width;
    image->height = height;
    image->pixels.assign(pixels, pixels + bytes);
    stbi_image_free(pixels);
    return true;
}

}  // namespace

std::vector<uint8_t> encode_png(const RgbImage &image) {
    if (image.width <= 0 || image.height <= 0 ||
        int64_t{image.width} * int64_t{image.height} > max_pixels ||
        image.pixels.size() !=
            static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * rgb_channels)
        return {};
    std::vector<uint8_t> out;
    // At most 2^26 pixels, so the row length (at most 3 * 2^26 bytes) fits an int.
    const int stride = image.width * rgb_channels;
    if (!stbi_write_png_to_func(append_bytes, &out, image.width, image.height, rgb_channels,
                                image.pixels.data(), stride))
        return {};
    return out;
}

bool decode_png(const uint8_t *data, size_t size, RgbImage *image, std::string *error) {
    // Decoding goes into a local picture because a late failure, such as a bad filter byte in the
    // last row, would otherwise leave the caller a half-filled one.
    RgbImage decoded;
    if (!decode_into(data, size, &decoded, error)) {
        *image = RgbImage{};
        return false;
    }
    *image = std::move(decoded);
    return true;
}
