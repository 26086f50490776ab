// The dash cursor of shape_pieces.h.
#include "gfx/shape_pieces.h"

#include <cmath>

namespace spans {

DashCursor::DashCursor(const uint8_t *dashes, int32_t n, int64_t offset)
    : dashes_(dashes), n_(n), length_(n & 1 ? 2 * n : n), period_(0) {
    for (int32_t i = 0; i < n_; ++i) period_ += dashes_[i];
    if (n_ & 1) period_ *= 2;
    if (period_ <= 0) {  // no usable list: one endless even dash
        n_ = 0;
        remaining_ = INFINITY;
        return;
    }
    offset %= period_;
    if (offset < 0) offset += period_;
    remaining_ = dashes_[0];
    Advance(double(offset));
}

void DashCursor::Next() {
    index_ = index_ + 1 == length_ ? 0 : index_ + 1;
    remaining_ = dashes_[index_ % n_];
}

void DashCursor::Advance(double d) {
    if (n_ == 0) return;
    if (d >= remaining_ + double(period_)) {
        // Whole periods bring the cursor back where it was.
        const double rest = d - remaining_;
        d = remaining_ + std::fmod(rest, double(period_));
    }
    while (d >= remaining_) {
        d -= remaining_;
        Next();
    }
    remaining_ -= d;
}

}  // namespace spans
