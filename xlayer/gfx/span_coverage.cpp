// The bitmap of span_coverage.h: a row of 64-pixel words per target row, so
// that a span's new pixels come out a word at a time.
#include "gfx/span_coverage.h"

#include <algorithm>

namespace request_bounds {

namespace {

int CountBits(uint64_t word) { return __builtin_popcountll(word); }
// The count is undefined for a zero word, so callers test for zero first.
int LowestBit(uint64_t word) { return __builtin_ctzll(word); }

// The bits of pixels from..to-1 of a word starting at pixel base.
uint64_t WordMask(int64_t base, int64_t from, int64_t to) {
    // Bit positions inside this word: with base 64, pixels 70..199 give low 6 and high 64, so bits
    // 6..63 are set.
    const int64_t low = std::max<int64_t>(from - base, 0), high = std::min<int64_t>(to - base, 64);
    if (low >= high) return 0;
    // A shift by 64 is undefined, so a range reaching the word's end takes all ones instead.
    const uint64_t upper = high == 64 ? ~uint64_t(0) : (uint64_t(1) << high) - 1;
    return upper & ~((uint64_t(1) << low) - 1);
}

// Extends the last span when the new one starts where it ends, so a run crossing a word boundary
// stays one span. This relies on words being visited left to right.
void AppendFresh(std::vector<Span> &fresh, int32_t y, int32_t left, int32_t right) {
    if (!fresh.empty() && fresh.back().y == y && fresh.back().right == left) {
        fresh.back().right = right;
        return;
    }
    fresh.push_back(Span{y, left, right});
}

// The runs of set bits of a word of row y starting at pixel base, as spans.
void AppendRuns(std::vector<Span> &out, int32_t y, int64_t base, uint64_t bits) {
    while (bits) {
        const int start = LowestBit(bits);
        const uint64_t from_start = bits >> start;
        // For bits 0110, start is 1 and the length 2. The inverse is zero only for a full word,
        // whose length is 64.
        const int length = ~from_start ? LowestBit(~from_start) : 64 - start;
        AppendFresh(out, y, int32_t(base + start), int32_t(base + start + length));
        // A run that reaches bit 63 is the last one; ending here also avoids a shift by 64.
        bits = length + start >= 64 ? 0 : bits & ~(((uint64_t(1) << length) - 1) << start);
    }
}

}  // namespace

void SpanCoverage::Reset(int32_t width, int32_t height) {
    width_ = std::max(width, int32_t(0));
    height_ = std::max(height, int32_t(0));
    words_per_row_ = (size_t(width_) + 63) / 64;
    bits_.clear();
    row_covered_.clear();
    first_open_ = 0;
    // A target without width has no open rows, so the trimming loops have nothing to visit.
    end_open_ = width_ > 0 ? height_ : 0;
}

// A covered row between two open ones still counts as open, so false may be returned for covered
// rows, but true is exact. An empty range gives true.
bool SpanCoverage::RowsFull(int64_t top, int64_t bottom) const {
    top = std::max<int64_t>(top, first_open_);
    bottom = std::min<int64_t>(bottom, end_open_);
    return top >= bottom;
}

void SpanCoverage::Claim(const std::vector<Span> &spans, std::vector<Span> &fresh) {
    fresh.clear();
    if (spans.empty() || width_ == 0 || height_ == 0) return;
    // An empty bitmap marks the first Claim since Reset.
    if (bits_.empty()) {
        row_covered_.assign(size_t(height_), 0);
        bits_.assign(words_per_row_ * size_t(height_), 0);
    }
    fresh.reserve(spans.size());
    for (const Span &span : spans) {
        const int32_t left = std::max(span.left, int32_t(0)), right = std::min(span.right, width_);
        if (span.y < 0 || span.y >= height_ || left >= right) continue;
        int32_t &row_count = row_covered_[size_t(span.y)];
        if (row_count == width_) continue;
        uint64_t *row = bits_.data() + size_t(span.y) * words_per_row_;
        for (size_t w = size_t(left) / 64; w <= size_t(right - 1) / 64; ++w) {
            const int64_t base = int64_t(w) * 64;
            // Bits set by earlier spans drop out, even those of this same call: with 0..9 covered,
            // claiming 5..14 yields 10..14.
            uint64_t news = WordMask(base, left, right) & ~row[w];
            row[w] |= news;
            // Keeps the row's count equal to its set bits, which the comparisons with width_
            // depend on.
            row_count += CountBits(news);
            AppendRuns(fresh, span.y, base, news);
        }
    }
    while (first_open_ < end_open_ && row_covered_[size_t(first_open_)] == width_) ++first_open_;
    while (end_open_ > first_open_ && row_covered_[size_t(end_open_ - 1)] == width_) --end_open_;
}

void SpanParity::Reset(int32_t width, int32_t height) {
    width_ = std::max(width, int32_t(0));
    height_ = std::max(height, int32_t(0));
    words_per_row_ = (size_t(width_) + 63) / 64;
    bits_.clear();
    first_row_ = end_row_ = 0;
}

void SpanParity::Toggle(const std::vector<Span> &spans) {
    if (spans.empty() || width_ == 0 || height_ == 0) return;
    // The only allocation here, made before the first bit changes.
    if (bits_.empty()) bits_.assign(words_per_row_ * size_t(height_), 0);
    for (const Span &span : spans) {
        const int32_t left = std::max(span.left, int32_t(0)), right = std::min(span.right, width_);
        if (span.y < 0 || span.y >= height_ || left >= right) continue;
        uint64_t *row = bits_.data() + size_t(span.y) * words_per_row_;
        for (size_t w = size_t(left) / 64; w <= size_t(right - 1) / 64; ++w)
            row[w] ^= WordMask(int64_t(w) * 64, left, right);
        // An empty range takes the span's row outright; a minimum with the initial 0 would make
        // Drain scan from the top.
        if (first_row_ >= end_row_) {
            first_row_ = span.y;
            end_row_ = span.y + 1;
        } else {
            first_row_ = std::min(first_row_, span.y);
            end_row_ = std::max(end_row_, span.y + 1);
        }
    }
}

void SpanParity::Drain(std::vector<Span> &out) {
    out.clear();
    for (int32_t y = first_row_; y < end_row_; ++y) {
        uint64_t *row = bits_.data() + size_t(y) * words_per_row_;
        for (size_t w = 0; w < words_per_row_; ++w) {
            uint64_t bits = row[w];
            // Clearing while reading leaves the bitmap ready for the next Toggle without a Reset.
            row[w] = 0;
            const int64_t base = int64_t(w) * 64;
            AppendRuns(out, y, base, bits);
        }
    }
    first_row_ = end_row_ = 0;
}

}  // namespace request_bounds
