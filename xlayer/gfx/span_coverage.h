// The pixels a run of drawing has already painted, so that painting them
// again can be left out. For raster functions that leave a painted pixel as
// it is when it is painted again in the same colour (copy, clear, set), an
// array request of many wide strokes over a large target (hundreds of pens
// each covering millions of pixels) then paints each pixel once instead of
// once per element. Portable: no <windows.h>, tested on the host.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace request_bounds {

struct Span {
    int32_t y, left, right;  // pixels left..right-1 of row y
};

class SpanCoverage {
public:
    // Forgets what was covered; the target is width x height. Costs nothing
    // until the first Claim.
    void Reset(int32_t width, int32_t height);
    // Writes into fresh the parts of spans (rows ascending, inside the
    // target) not covered yet, and covers them.
    // May throw std::bad_alloc; the coverage must then be Reset.
    void Claim(const std::vector<Span> &spans, std::vector<Span> &fresh);
    // Every pixel of the target is covered: nothing is left to paint.
    bool Full() const { return width_ > 0 && first_open_ >= end_open_; }
    // Every pixel of rows top..bottom-1 (clamped to the target) is covered:
    // a shape within them has nothing left to paint, and need not be
    // scanned. Rows are tracked from both ends only.
    bool RowsFull(int64_t top, int64_t bottom) const;
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }

private:
    int32_t width_ = 0, height_ = 0;
    size_t words_per_row_ = 0;
    std::vector<uint64_t> bits_;         // a bit a pixel, rows of words_per_row_
    std::vector<int32_t> row_covered_;  // covered pixels per row
    // Rows before first_open_ and from end_open_ on are all covered.
    int32_t first_open_ = 0, end_open_ = 0;
};

// The pixels spans toggled an odd number of times: for the raster functions
// that toggle (xor, invert) two toggles cancel, so an array request can
// gather its elements' toggles and paint each pixel once.
class SpanParity {
public:
    void Reset(int32_t width, int32_t height);
    // Toggles the spans' pixels (parts outside the target are left out). May
    // throw std::bad_alloc, before anything is toggled.
    void Toggle(const std::vector<Span> &spans);
    bool Empty() const { return first_row_ >= end_row_; }
    // Writes the pixels toggled an odd number of times as spans (rows
    // ascending) into out, and forgets them.
    void Drain(std::vector<Span> &out);
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }

private:
    int32_t width_ = 0, height_ = 0;
    size_t words_per_row_ = 0;
    std::vector<uint64_t> bits_;
    int32_t first_row_ = 0, end_row_ = 0;  // the rows toggled since the last Drain
};

}  // namespace request_bounds
