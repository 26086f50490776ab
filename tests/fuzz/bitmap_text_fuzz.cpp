// libFuzzer target: any byte string as an X bitmap file. Reading must never
// fault; a file that reads gives a size within the bounds, exactly the bytes
// that size needs, and text that, written again, reads back the same.
#include "gfx/bitmap_text.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Fail(const char *what, unsigned long long expected, unsigned long long actual) {
    std::fprintf(stderr, "ParseBitmapText: %s expected %llu, got %llu\n", what, expected, actual);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    BitmapText bitmap;
    const int status = ParseBitmapText(reinterpret_cast<const char *>(data), size, bitmap);
    if (status == kBitmapFileInvalid) return 0;
    if (status != kBitmapSuccess) Fail("status", kBitmapSuccess, unsigned(status));
    if (bitmap.width < 1 || bitmap.width > kLargestBitmapSide) Fail("width in range", 1, bitmap.width);
    if (bitmap.height < 1 || bitmap.height > kLargestBitmapSide) Fail("height in range", 1, bitmap.height);
    const size_t needed = (size_t(bitmap.width) + 7) / 8 * bitmap.height;
    if (bitmap.bits.size() != needed) Fail("bytes", needed, bitmap.bits.size());
    const std::string text = FormatBitmapText("b", bitmap);
    BitmapText back;
    if (ParseBitmapText(text.data(), text.size(), back) != kBitmapSuccess) Fail("written text reads", 0, 1);
    if (back.bits != bitmap.bits || back.width != bitmap.width || back.height != bitmap.height)
        Fail("written bits read back the same", 1, 0);
    // A hot spot is written only with both coordinates.
    const bool hot = bitmap.x_hot != -1 && bitmap.y_hot != -1;
    if (back.x_hot != (hot ? bitmap.x_hot : -1) || back.y_hot != (hot ? bitmap.y_hot : -1))
        Fail("written hot spot reads back", unsigned(bitmap.x_hot), unsigned(back.x_hot));
    return 0;
}
