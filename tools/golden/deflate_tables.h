// The constants of the deflate format (RFC 1951) that both directions share:
// the length and distance code bases and extra bits, the fixed Huffman code
// lengths, and the 32 KiB window.
#pragma once

#include <cstdint>

namespace deflate_format {

constexpr int window_size = 32768;
constexpr int min_match = 3;
constexpr int max_match = 258;
constexpr int end_of_block = 256;
constexpr int length_code_count = 29;  // symbols 257..285
constexpr int distance_code_count = 30;

constexpr uint16_t length_base[length_code_count] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                     15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                     67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr uint8_t length_extra[length_code_count] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                     2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr uint16_t distance_base[distance_code_count] = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr uint8_t distance_extra[distance_code_count] = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                         4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                         9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Code length of literal/length symbol s (0..287) in the fixed code.
constexpr int fixed_literal_length(int s) { return s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8; }
constexpr int fixed_literal_symbols = 288;
constexpr int fixed_distance_length = 5;  // every one of the 30 distance codes

}  // namespace deflate_format
