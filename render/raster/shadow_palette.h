// The distinct shadow strengths of a row profile, so that each shadow colour
// is computed once per rendering instead of once per pixel.
#pragma once

#include <cstdint>
#include <vector>

// Appends to a profile's palette (values and their alpha bytes, in order of
// first appearance) and finds the index of a value already in it. Lookups go
// through a 1,024-slot open-addressing table keyed by the value's bit
// pattern while the palette holds at most 699 values (the table stays under
// 70% full, so probes stay short), and through a linear search beyond that.
class ShadowPaletteBuilder {
public:
    // Starts both lists empty.
    ShadowPaletteBuilder(std::vector<double> &values, std::vector<uint8_t> &alphas);

    // The palette index of value (> 0), appending it when it is new.
    int32_t index_of(double value);

    static constexpr std::size_t kSlots = 1024;
    static constexpr std::size_t kHashedLimit = 699;

private:
    int32_t append(double value);

    std::vector<double> &values_;
    std::vector<uint8_t> &alphas_;
    int32_t slots_[kSlots];  // palette index, or -1 for a free slot
};

// The alpha byte of a pure-shadow pixel of strength value.
uint8_t shadow_alpha_byte(double value);
