/*
 * Compares two pictures in RGB triples, yielding a count with its bounding box or a picture to
 * look at. One test decides for both functions whether a pixel differs. Offsets taken from actual
 * also index expected, hence the need for equal sizes.
 */
#include "tools/golden/frame_diff.h"

#include <algorithm>
#include <cstring>

namespace {

bool differs(const RgbImage &a, const RgbImage &b, size_t offset) {
    return std::memcmp(a.pixels.data() + offset, b.pixels.data() + offset, 3) != 0;
}

}  // namespace

FrameDifference compare_frames(const RgbImage &expected, const RgbImage &actual) {
    FrameDifference d;
    for (int32_t y = 0; y < actual.height; ++y) {
        for (int32_t x = 0; x < actual.width; ++x) {
            if (!differs(expected, actual, pixel_offset(actual, x, y))) continue;
            // The first difference sets the box, since starting from the zeros would pin left and
            // top to 0. Differences at (5, 2) and (3, 7) give columns 3 to 5 and rows 2 to 7.
            if (d.pixels == 0) {
                d.left = d.right = x;
                d.top = d.bottom = y;
            }
            d.left = std::min(d.left, x);
            d.right = std::max(d.right, x);
            d.top = std::min(d.top, y);
            d.bottom = std::max(d.bottom, y);
            ++d.pixels;
        }
    }
    return d;
}

RgbImage difference_picture(const RgbImage &expected, const RgbImage &actual) {
    RgbImage picture = actual;
    for (size_t offset = 0; offset + 3 <= picture.pixels.size(); offset += 3) {
        uint8_t *p = picture.pixels.data() + offset;
        if (differs(expected, actual, offset)) {
            p[0] = 255;
            p[1] = 0;
            p[2] = 255;
            continue;
        }
        // A quarter of the contrast, around a light grey: the layout stays
        // readable and no equal pixel can be taken for magenta.
        const int luma = (p[0] * 299 + p[1] * 587 + p[2] * 114) / 1000;
        // luma is 0 to 255, so faded is 160 to 223.
        const uint8_t faded = static_cast<uint8_t>(160 + luma / 4);
        p[0] = p[1] = p[2] = faded;
    }
    return picture;
}
