// Reading the demo's screenshots (binary PPM, "P6").
#pragma once

#include "tools/golden/rgb_image.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Reads a P6 file with maximum value 255: the magic, width, height and
// maximum separated by white space (comments are not expected), one white
// space character, then exactly width x height x 3 bytes. False, with the
// reason in error, otherwise; pictures of more than 2^26 pixels are refused.
bool decode_ppm(const uint8_t *data, size_t size, RgbImage *image, std::string *error);
