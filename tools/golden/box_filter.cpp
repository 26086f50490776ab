// Exact area weights in integers: along x, source pixel sx covers
// [sx * width, (sx + 1) * width) and thumbnail pixel dx covers
// [dx * source width, (dx + 1) * source width) on the same scale; likewise
// along y. The weight of a source pixel is the product of its two overlaps.
#include "tools/golden/box_filter.h"

#include <algorithm>
#include <vector>

namespace {

struct Overlap {
    int32_t source;
    int64_t weight;
};

// For every thumbnail column (or row), the source columns under it and their overlaps.
std::vector<std::vector<Overlap>> overlaps(int32_t source_size, int32_t size) {
    std::vector<std::vector<Overlap>> result(static_cast<size_t>(size));
    for (int32_t d = 0; d < size; ++d) {
        const int64_t begin = int64_t{d} * source_size, end = begin + source_size;
        for (int32_t s = static_cast<int32_t>(begin / size); s < source_size; ++s) {
            const int64_t s_begin = int64_t{s} * size, s_end = s_begin + size;
            if (s_begin >= end) break;
            const int64_t w = std::min(end, s_end) - std::max(begin, s_begin);
            if (w > 0) result[static_cast<size_t>(d)].push_back({s, w});
        }
    }
    return result;
}

}  // namespace

RgbImage box_downscale(const RgbImage &image, int32_t width, int32_t height) {
    if (width < 1 || height < 1 || width > image.width || height > image.height ||
        image.pixels.size() !=
            static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3)
        return {};
    const auto columns = overlaps(image.width, width);
    const auto rows = overlaps(image.height, height);
    // The whole area of one thumbnail pixel on the shared scale; with sources
    // below 2^26 pixels, area x 255 x 3 stays far inside 64 bits.
    const int64_t area = int64_t{image.width} * image.height;
    RgbImage thumbnail;
    thumbnail.width = width;
    thumbnail.height = height;
    thumbnail.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            int64_t sum[3] = {0, 0, 0};
            for (const Overlap &row : rows[static_cast<size_t>(y)]) {
                for (const Overlap &column : columns[static_cast<size_t>(x)]) {
                    const uint8_t *p =
                        image.pixels.data() + pixel_offset(image, column.source, row.source);
                    const int64_t w = row.weight * column.weight;
                    for (int c = 0; c < 3; ++c) sum[c] += p[c] * w;
                }
            }
            uint8_t *out = thumbnail.pixels.data() + pixel_offset(thumbnail, x, y);
            for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>((sum[c] + area / 2) / area);
        }
    }
    return thumbnail;
}
