/*
 * Gives each distinct shadow strength a stable index, comparing bit patterns rather than numeric
 * values. Values and alpha bytes are appended together, so one index serves both lists. The slot
 * table only speeds up lookups while the palette is small; the value list remains the complete
 * record.
 */
#include "render/raster/shadow_palette.h"

#include "render/raster/shape_geometry.h"

#include <cmath>
#include <cstring>

namespace {

uint64_t value_bits(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

std::size_t first_slot(uint64_t bits) {
    return static_cast<std::size_t>(((bits ^ (bits >> 33)) * 21) & 0x3FF);
}

}  // namespace

uint8_t shadow_alpha_byte(double value) {
    if (value >= 1) return 255;
    if (value <= 0) return 0;
    // Strength 0.5 gives 127.5, which rounds to 128.
    return static_cast<uint8_t>(round_half_away(255 * value));
}

ShadowPaletteBuilder::ShadowPaletteBuilder(std::vector<double> &values,
                                           std::vector<uint8_t> &alphas)
    : values_(values), alphas_(alphas) {
    // Clearing keeps the capacity the caller reserved beforehand.
    values_.clear();
    alphas_.clear();
    for (int32_t &slot : slots_) slot = -1;
}

int32_t ShadowPaletteBuilder::append(double value) {
    values_.push_back(value);
    alphas_.push_back(shadow_alpha_byte(value));
    return static_cast<int32_t>(values_.size() - 1);
}

int32_t ShadowPaletteBuilder::index_of(double value) {
    const uint64_t bits = value_bits(value);
    // The size is tested before insertion: at 699 values a new one still enters the table, and
    // from 700 on the search is linear.
    if (values_.size() <= kHashedLimit) {
        std::size_t at = first_slot(bits);
        // At most 700 of the 1,024 slots are ever used, so a free slot ends
        // every probe sequence.
        for (; slots_[at] >= 0; at = (at + 1) & (kSlots - 1)) {
            if (value_bits(values_[static_cast<std::size_t>(slots_[at])]) == bits)
                return slots_[at];
        }
        int32_t index = append(value);
        slots_[at] = index;
        return index;
    }
    for (std::size_t i = 0; i < values_.size(); ++i) {
        if (value_bits(values_[i]) == bits) return static_cast<int32_t>(i);
    }
    return append(value);
}
