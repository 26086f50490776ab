/*
 * Reads a P6 picture in one forward pass: the magic, three header numbers, one separator byte, and
 * everything after that as pixels. The caller's picture is emptied first and assigned only after
 * the last check, so each failure leaves it empty.
 */
#include "tools/golden/ppm_file.h"

#include <cctype>
#include <utility>

namespace {

constexpr int64_t max_pixels = int64_t{1} << 26;

bool is_space(uint8_t c) { return std::isspace(c) != 0; }

// A decimal number after optional white space; pos moves past it. Refuses
// numbers above 2^31 - 1.
bool read_number(const uint8_t *data, size_t size, size_t *pos, int64_t *value) {
    while (*pos < size && is_space(data[*pos])) ++*pos;
    const size_t start = *pos;
    int64_t v = 0;
    while (*pos < size && data[*pos] >= '0' && data[*pos] <= '9') {
        v = v * 10 + (data[*pos] - '0');
        // Checking after each digit keeps v below 2^31 before the next multiplication, so a long
        // run of digits cannot overflow it.
        if (v > INT32_MAX) return false;
        ++*pos;
    }
    *value = v;
    return *pos > start;
}

}  // namespace

bool decode_ppm(const uint8_t *data, size_t size, RgbImage *image, std::string *error) {
    *image = RgbImage{};
    if (size < 2 || data[0] != 'P' || data[1] != '6') {
        *error = "not a binary PPM file (no P6 magic)";
        return false;
    }
    size_t pos = 2;
    int64_t width = 0, height = 0, max_value = 0;
    if (!read_number(data, size, &pos, &width) || !read_number(data, size, &pos, &height) ||
        !read_number(data, size, &pos, &max_value) || pos >= size || !is_space(data[pos])) {
        *error = "the PPM header cannot be read";
        return false;
    }
    // Exactly one byte is skipped, since the first pixel byte may itself have the value of a
    // white-space character.
    ++pos;
    // Both factors are below 2^31, so the product fits in 64 bits.
    if (width <= 0 || height <= 0 || width * height > max_pixels) {
        *error = "the PPM picture size is not valid";
        return false;
    }
    if (max_value != 255) {
        *error = "the PPM maximum value is not 255";
        return false;
    }
    const size_t bytes = static_cast<size_t>(width * height * 3);
    if (size - pos != bytes) {
        *error = "the PPM file holds " + std::to_string(size - pos) + " pixel bytes, not " +
                 std::to_string(bytes);
        return false;
    }
    RgbImage decoded;
    decoded.width = static_cast<int32_t>(width);
    decoded.height = static_cast<int32_t>(height);
    decoded.pixels.assign(data + pos, data + size);
    *image = std::move(decoded);
    return true;
}
