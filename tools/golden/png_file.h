// PNG files of 8-bit RGB pictures: the golden references, the pictures a
// failed comparison leaves behind, and the gallery's thumbnails.
#pragma once

#include "tools/golden/rgb_image.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The PNG file of image: colour type 2 (RGB), bit depth 8, no interlace; each
// row with the filter that leaves the smallest sum of magnitudes, all rows in
// one zlib stream (zlib_compress). Empty for an image without pixels or with
// a pixel vector of the wrong length.
std::vector<uint8_t> encode_png(const RgbImage &image);

// Reads what encode_png writes, and any PNG of the same kind (8-bit RGB, not
// interlaced, any row filters) whose zlib data is stored or fixed-Huffman.
// Ancillary chunks are skipped. False, with the reason in error, for anything
// else or a damaged file; pictures of more than 2^26 pixels are refused.
bool decode_png(const uint8_t *data, size_t size, RgbImage *image, std::string *error);
