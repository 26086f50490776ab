// libFuzzer entry over the image layout rules. The first bytes of the input
// pick the layout's members (mostly among the values Xlib defines, sometimes
// not); a layout IsValid accepts gets a heap block of exactly DataSize bytes,
// filled from the rest of the input, so AddressSanitizer catches any access
// past it. Besides not crashing, the answers must hold up:
//   - every pixel read is within the depth, and a decoded row reads as the
//     pixels one by one, also with a mask of bits to keep;
//   - a row encoded as it was decoded leaves every byte as it was (the bits
//     above the depth of a wider ZPixmap pixel aside: a put clears them);
//   - a pixel put reads back as its value within the depth, and no other
//     pixel changes.
// Build (host): clang++ -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined
//   -I xlayer tests/fuzz/image_layout_fuzz.cpp xlayer/gfx/image_layout.cpp
#include "gfx/image_layout.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

namespace il = image_layout;

void Require(bool condition) {
    if (!condition) __builtin_trap();
}

template <size_t N>
int32_t Pick(uint8_t byte, const int32_t (&values)[N]) {
    return values[byte % N];
}

il::Layout LayoutFrom(const uint8_t *in) {
    static const int32_t kPads[] = {8, 16, 32, 8, 16, 32, 0, 24};
    static const int32_t kOrders[] = {il::kLSBFirst, il::kMSBFirst, il::kLSBFirst, il::kMSBFirst, 2};
    static const int32_t kBits[] = {1, 4, 8, 16, 24, 32, 12, 0};
    il::Layout l = il::CreatedLayout(in[4] % 34, in[3] % 4, in[2] % 40 - (in[2] >= 250 ? 50 : 0),
                                     in[0] % 40, in[1] % 6, Pick(in[5], kPads), 0);
    l.bitmap_unit = Pick(in[6], kPads);
    l.byte_order = Pick(in[7], kOrders);
    l.bitmap_bit_order = Pick(in[8], kOrders);
    if (in[9] % 3 == 0) {
        l.bits_per_pixel = Pick(in[9] / 3, kBits);
        l.bytes_per_line = int32_t(il::MinBytesPerLine(l));
    }
    if (in[10] != 0) l.bytes_per_line += in[10] % 9 - 2;  // sometimes too short
    return l;
}

void CheckRows(const il::Layout &l, uint8_t *data, int64_t size, uint32_t keep) {
    std::vector<uint32_t> row(size_t(l.width) + 1), kept(row.size());
    for (int32_t y = 0; y < l.height; ++y) {
        il::DecodeRow(l, data, 0, y, l.width, row.data());
        il::DecodeRow(l, data, 0, y, l.width, kept.data(), keep);
        for (int32_t x = 0; x < l.width; ++x) {
            const uint32_t pixel = il::GetPixel(l, data, x, y);
            Require((pixel & ~il::DepthMask(l.depth)) == 0);
            Require(row[size_t(x)] == pixel);
            Require(kept[size_t(x)] == (pixel & keep));
        }
        const std::vector<uint8_t> before(data, data + size);
        il::EncodeRow(l, data, 0, y, l.width, row.data());
        if (l.format != il::kZPixmap || l.bits_per_pixel == l.depth)
            Require(before == std::vector<uint8_t>(data, data + size));
        std::vector<uint32_t> again(row.size());
        il::DecodeRow(l, data, 0, y, l.width, again.data());
        Require(again == row);
    }
}

void CheckPut(const il::Layout &l, uint8_t *data, int32_t x, int32_t y, uint32_t value) {
    std::vector<uint32_t> before;
    for (int32_t j = 0; j < l.height; ++j)
        for (int32_t i = 0; i < l.width; ++i) before.push_back(il::GetPixel(l, data, i, j));
    il::PutPixel(l, data, x, y, value);
    Require(il::GetPixel(l, data, x, y) == (value & il::DepthMask(l.depth)));
    size_t k = 0;
    for (int32_t j = 0; j < l.height; ++j)
        for (int32_t i = 0; i < l.width; ++i, ++k)
            if (i != x || j != y) Require(il::GetPixel(l, data, i, j) == before[k]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *input, size_t size) {
    constexpr size_t kHeader = 16;
    if (size < kHeader) return 0;
    const il::Layout layout = LayoutFrom(input);
    const int64_t bytes = il::DataSize(layout);
    if (!il::IsValid(layout)) {
        Require(bytes == -1);
        return 0;
    }
    Require(bytes >= 0 && bytes >= int64_t(layout.bytes_per_line) * layout.height);
    std::unique_ptr<uint8_t[]> data(new uint8_t[size_t(bytes) + (bytes == 0)]);
    for (int64_t i = 0; i < bytes; ++i)
        data[size_t(i)] = size > kHeader ? input[kHeader + size_t(i) % (size - kHeader)] : 0;
    uint32_t value;
    std::memcpy(&value, input + 11, 4);
    CheckRows(layout, data.get(), bytes, value | 0x00FFFFFFu);
    if (layout.width > 0 && layout.height > 0) {
        CheckPut(layout, data.get(), input[15] % layout.width, input[15] / 7 % layout.height, value);
        CheckRows(layout, data.get(), bytes, ~value);
    }
    return 0;
}
