/*
 * Converts between RGB pictures and PNG files held in memory. Encoding filters the rows,
 * compresses them in one call and wraps the result in a single IDAT chunk between IHDR and IEND.
 * Decoding walks the chunks, checks each CRC, joins the IDAT bodies, inflates them once and then
 * undoes the filters. Both directions share predict, so the value subtracted on writing is the one
 * added back on reading. A failed read travels up as false with a reason, and the caller's picture
 * is filled only after every step has succeeded.
 */
#include "tools/golden/png_file.h"

#include "tools/golden/checksums.h"
#include "tools/golden/deflate.h"
#include "tools/golden/inflate.h"

#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

constexpr uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr int bytes_per_pixel = 3;
// Encoder and decoder apply the same limit, so a picture that could not be read back is not
// written. In the decoder it is checked before any buffer is sized from the header.
constexpr int64_t max_pixels = int64_t{1} << 26;
constexpr uint32_t max_chunk_length = 0x7FFFFFFFu;

// The values are the filter bytes stored in the file, so they cannot be renumbered. unfilter also
// relies on paeth being the largest.
enum Filter : uint8_t { none = 0, sub = 1, up = 2, average = 3, paeth = 4 };

// Picks whichever of left (a), above (b) and upper left (c) lies nearest to a + b - c. With a =
// 10, b = 20, c = 12 the target is 18, the distances are 8, 2 and 6, and the answer is 20. Ties go
// to a, then b; the format fixes that order, and another one would decode to different pixels.
uint8_t paeth_predictor(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
    if (pb <= pc) return static_cast<uint8_t>(b);
    return static_cast<uint8_t>(c);
}

// The predictor of byte i of a row under filter f, from the reconstructed
// bytes of the row so far and of the row above (null for the first row).
uint8_t predict(Filter f, const uint8_t *row, const uint8_t *above, size_t i) {
    // The left neighbour is the same colour channel one pixel back, hence three bytes and not one.
    // Neighbours outside the picture count as 0.
    const int a = i >= bytes_per_pixel ? row[i - bytes_per_pixel] : 0;
    const int b = above ? above[i] : 0;
    const int c = above && i >= bytes_per_pixel ? above[i - bytes_per_pixel] : 0;
    switch (f) {
        case sub:
            return static_cast<uint8_t>(a);
        case up:
            return static_cast<uint8_t>(b);
        case average:
            return static_cast<uint8_t>((a + b) / 2);
        case paeth:
            return paeth_predictor(a, b, c);
        default:
            return 0;
    }
}

void put_u32(std::vector<uint8_t> &out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

uint32_t get_u32(const uint8_t *p) {
    // Each byte is widened before its shift: promoted to a signed int, one of 0x80 or more would
    // overflow when moved up by 24. The caller makes sure that four bytes are there.
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

void put_chunk(std::vector<uint8_t> &out, const char type[4], const std::vector<uint8_t> &data) {
    put_u32(out, static_cast<uint32_t>(data.size()));
    // The CRC covers the type and the data but not the length field, so its range starts here. An
    // offset is kept because the inserts may reallocate out.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put_u32(out, update_crc32(0, out.data() + start, out.size() - start));
}

// Every row behind its filter byte, each with the filter whose output bytes,
// read as signed, add up to the least magnitude: the usual guess at what
// compresses best.
std::vector<uint8_t> filtered_rows(const RgbImage &image) {
    const size_t stride = static_cast<size_t>(image.width) * bytes_per_pixel;
    std::vector<uint8_t> out;
    out.reserve((stride + 1) * static_cast<size_t>(image.height));
    std::vector<uint8_t> candidate(stride), best(stride);
    for (int32_t y = 0; y < image.height; ++y) {
        const uint8_t *row = image.pixels.data() + stride * static_cast<size_t>(y);
        const uint8_t *above = y > 0 ? row - stride : nullptr;
        uint64_t best_cost = UINT64_MAX;
        Filter best_filter = none;
        for (Filter f : {none, sub, up, average, paeth}) {
            uint64_t cost = 0;
            for (size_t i = 0; i < stride; ++i) {
                // The difference wraps modulo 256 and the decoder's addition wraps back: 5 - 250
                // is stored as 11, and 11 + 250 gives 5 again.
                candidate[i] = static_cast<uint8_t>(row[i] - predict(f, row, above, i));
                cost += static_cast<uint64_t>(std::abs(static_cast<int8_t>(candidate[i])));
            }
            // On a tie the lower-numbered filter stays. The first filter always beats the starting
            // cost, so best is refilled for each row; the swap leaves old bytes in candidate,
            // which the next pass overwrites in full.
            if (cost < best_cost) {
                best_cost = cost;
                best_filter = f;
                best.swap(candidate);
            }
        }
        out.push_back(best_filter);
        out.insert(out.end(), best.begin(), best.end());
    }
    return out;
}

bool fail(std::string *error, const std::string &reason) {
    *error = reason;
    return false;
}

bool read_header(const uint8_t *p, uint32_t length, RgbImage *image, std::string *error) {
    if (length != 13) return fail(error, "the IHDR chunk is not 13 bytes long");
    const uint32_t width = get_u32(p), height = get_u32(p + 4);
    if (width == 0 || height == 0 || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu)
        return fail(error, "the picture size is not valid");
    // Both factors are below 2^31, so the product fits in 64 bits.
    if (int64_t{width} * int64_t{height} > max_pixels)
        return fail(error, "the picture is too large (more than 2^26 pixels)");
    if (p[8] != 8 || p[9] != 2)
        return fail(error, "not an 8-bit RGB picture (bit depth " + std::to_string(p[8]) +
                               ", colour type " + std::to_string(p[9]) + ")");
    if (p[10] != 0 || p[11] != 0) return fail(error, "an unknown compression or filter method");
    if (p[12] != 0) return fail(error, "an interlaced picture");
    image->width = static_cast<int32_t>(width);
    image->height = static_cast<int32_t>(height);
    return true;
}

// Needs raw to hold exactly height rows of stride + 1 bytes, which decode_into checks first. Rows
// are rebuilt from the top and from the left, because predict reads bytes that are already
// reconstructed.
bool unfilter(const std::vector<uint8_t> &raw, RgbImage *image, std::string *error) {
    const size_t stride = static_cast<size_t>(image->width) * bytes_per_pixel;
    image->pixels.assign(stride * static_cast<size_t>(image->height), 0);
    for (int32_t y = 0; y < image->height; ++y) {
        const uint8_t *in = raw.data() + (stride + 1) * static_cast<size_t>(y);
        if (in[0] > paeth)
            return fail(error, "row " + std::to_string(y) + " has the unknown filter type " +
                                   std::to_string(in[0]));
        const Filter f = static_cast<Filter>(in[0]);
        uint8_t *row = image->pixels.data() + stride * static_cast<size_t>(y);
        const uint8_t *above = y > 0 ? row - stride : nullptr;
        for (size_t i = 0; i < stride; ++i)
            row[i] = static_cast<uint8_t>(in[1 + i] + predict(f, row, above, i));
    }
    return true;
}

}  // namespace

std::vector<uint8_t> encode_png(const RgbImage &image) {
    if (image.width <= 0 || image.height <= 0 ||
        int64_t{image.width} * int64_t{image.height} > max_pixels ||
        image.pixels.size() !=
            static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3)
        return {};
    std::vector<uint8_t> out(signature, signature + sizeof signature);
    std::vector<uint8_t> header;
    put_u32(header, static_cast<uint32_t>(image.width));
    put_u32(header, static_cast<uint32_t>(image.height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // depth 8, RGB, deflate, filters, no interlace
    put_chunk(out, "IHDR", header);
    const std::vector<uint8_t> rows = filtered_rows(image);
    put_chunk(out, "IDAT", zlib_compress(rows.data(), rows.size()));
    put_chunk(out, "IEND", {});
    return out;
}

namespace {

bool decode_into(const uint8_t *data, size_t size, RgbImage *image, std::string *error) {
    if (size < sizeof signature || std::memcmp(data, signature, sizeof signature) != 0)
        return fail(error, "not a PNG file (no PNG signature)");
    std::vector<uint8_t> compressed;
    bool have_header = false;
    size_t pos = sizeof signature;
    for (;;) {
        // An empty chunk still takes 12 bytes: length, type and CRC. This check and the next keep
        // pos from passing size, so neither subtraction can wrap.
        if (size - pos < 12) return fail(error, "the file ends before its IEND chunk");
        const uint32_t length = get_u32(data + pos);
        if (length > max_chunk_length || length > size - pos - 12)
            return fail(error, "a chunk runs past the end of the file");
        const uint8_t *type = data + pos + 4;
        const uint8_t *body = type + 4;
        const std::string name(reinterpret_cast<const char *>(type), 4);
        if (get_u32(body + length) != update_crc32(0, type, size_t{length} + 4))
            return fail(error, "the CRC of the " + name + " chunk is wrong");
        pos += size_t{length} + 12;
        if (!have_header && name != "IHDR") return fail(error, "the first chunk is not IHDR");
        if (name == "IHDR") {
            if (have_header) return fail(error, "a second IHDR chunk");
            if (!read_header(body, length, image, error)) return false;
            have_header = true;
        } else if (name == "IDAT") {
            // The zlib stream may be split between IDAT chunks at any byte, so the bodies are
            // joined before inflating.
            compressed.insert(compressed.end(), body, body + length);
        } else if (name == "IEND") {
            break;
        } else if (!(type[0] & 0x20)) {
            // Bit 5 of the first letter clear: a critical chunk, which a
            // reader must understand.
            return fail(error, "the unknown critical chunk " + name);
        }
    }
    // IEND is accepted only after IHDR, so the size is known here. A 2 x 2 picture needs (2 * 3 +
    // 1) * 2 = 14 bytes, one filter byte per row included.
    const size_t expected = (static_cast<size_t>(image->width) * bytes_per_pixel + 1) *
                            static_cast<size_t>(image->height);
    std::vector<uint8_t> raw;
    std::string reason;
    if (!zlib_decompress(compressed.data(), compressed.size(), expected, &raw, &reason))
        return fail(error, "the picture data cannot be read: " + reason);
    if (raw.size() != expected) return fail(error, "the picture data is shorter than the picture");
    return unfilter(raw, image, error);
}

}  // namespace

bool decode_png(const uint8_t *data, size_t size, RgbImage *image, std::string *error) {
    // Decoding goes into a local picture because a late failure, such as a bad filter byte in the
    // last row, would otherwise leave the caller a half-filled one.
    RgbImage decoded;
    if (!decode_into(data, size, &decoded, error)) {
        *image = RgbImage{};
        return false;
    }
    *image = std::move(decoded);
    return true;
}
