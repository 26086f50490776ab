// PNG files of 8-bit RGB pictures: the golden references, the pictures a
// failed comparison leaves behind, and the gallery's thumbnails. Encoding and
// decoding are the image library's (stb_image, stb_image_write).
#pragma once

#include "tools/golden/rgb_image.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The PNG file of image: colour type 2 (RGB), bit depth 8, no interlace. Empty
// for an image without pixels, with a pixel vector of the wrong length or of
// more than 2^26 pixels.
std::vector<uint8_t> encode_png(const RgbImage &image);

// Reads any PNG file the image library reads (any colour type, bit depth,
// interlacing and zlib stream, as another image tool may save a reference)
// as 8-bit RGB: an alpha channel is dropped, 16-bit samples keep their high
// byte. The file must begin with the PNG signature and end with its IEND
// chunk. False, with the reason in error, for anything else or a damaged
// file; pictures of more than 2^26 pixels are refused before decoding.
bool decode_png(const uint8_t *data, size_t size, RgbImage *image, std::string *error);
