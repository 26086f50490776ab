// A careful reader: every bit and every back-reference is checked against what
// is there before it is used, so a damaged reference file gives a reason, not a
// crash.
#include "tools/golden/inflate.h"

#include "tools/golden/checksums.h"
#include "tools/golden/deflate_tables.h"

namespace {

using namespace deflate_format;

constexpr int max_code_length = 15;

// A cursor made of a byte index and a bit index from 0 to 7. The byte-wise methods look at the
// byte index alone, so align() must come before them once bits have been read.
class BitReader {
public:
    BitReader(const uint8_t *data, size_t size) : data_(data), size_(size) {}
    // Bits come least significant first. False at the end of the data.
    bool bits(int count, uint32_t *value) {
        uint32_t v = 0;
        for (int i = 0; i < count; ++i) {
            // value is written only on success, though the bits read before the end stay consumed.
            // A count of 0 succeeds with value 0 even at the end, which length and distance codes
            // without extra bits rely on.
            if (byte_ >= size_) return false;
            v |= static_cast<uint32_t>((data_[byte_] >> bit_) & 1u) << i;
            if (++bit_ == 8) {
                bit_ = 0;
                ++byte_;
            }
        }
        *value = v;
        return true;
    }
    void align() {
        if (bit_ != 0) {
            bit_ = 0;
            ++byte_;
        }
    }
    size_t byte_position() const { return byte_; }
    // Callers compare n with bytes_left() first.
    void skip_bytes(size_t n) { byte_ += n; }
    size_t bytes_left() const { return byte_ < size_ ? size_ - byte_ : 0; }
    const uint8_t *here() const { return data_ + byte_; }

private:
    const uint8_t *data_;
    size_t size_;
    size_t byte_ = 0;
    int bit_ = 0;
};

// A canonical Huffman code given by its code lengths, decoded bit by bit.
struct HuffmanCode {
    // count[len] is how many codes have that length; symbol lists the symbols by length and then
    // by value. That is enough to decode, so the codes themselves are not stored.
    int count[max_code_length + 1] = {};
    int symbol[fixed_literal_symbols] = {};
};

HuffmanCode canonical_code(const int *lengths, int n) {
    HuffmanCode code;
    for (int s = 0; s < n; ++s) ++code.count[lengths[s]];
    code.count[0] = 0;
    // offset[len] is where the symbols of that length start in symbol. The fixed literal code has
    // 24 of length 7, 152 of length 8 and 112 of length 9, so they start at 0, 24 and 176.
    int offset[max_code_length + 2] = {};
    for (int len = 1; len <= max_code_length; ++len)
        offset[len + 1] = offset[len] + code.count[len];
    // Ascending s keeps symbols of equal length in numeric order, as a canonical code requires.
    for (int s = 0; s < n; ++s)
        if (lengths[s] != 0) code.symbol[offset[lengths[s]]++] = s;
    return code;
}

const HuffmanCode &fixed_literals() {
    // Constant after it is built; nothing to free.
    static const HuffmanCode code = [] {
        int lengths[fixed_literal_symbols];
        for (int s = 0; s < fixed_literal_symbols; ++s) lengths[s] = fixed_literal_length(s);
        return canonical_code(lengths, fixed_literal_symbols);
    }();
    return code;
}

const HuffmanCode &fixed_distances() {
    // Only 30 of the 32 five-bit patterns get a symbol; the other two match no length in
    // decode_symbol, which then returns -1.
    static const HuffmanCode code = [] {
        int lengths[distance_code_count];
        for (int &l : lengths) l = fixed_distance_length;
        return canonical_code(lengths, distance_code_count);
    }();
    return code;
}

// The next symbol, or -1 when the data ends or the bits form no code.
int decode_symbol(BitReader &reader, const HuffmanCode &code) {
    // first is the lowest code of the current length and index the place of its symbol. With the
    // fixed literals, bits 00110000 give 24 after seven bits, not below the count of 24; then
    // first and value become 48 and index 24, and the eighth bit selects symbol[24], literal 0.
    int value = 0, first = 0, index = 0;
    for (int len = 1; len <= max_code_length; ++len) {
        uint32_t bit = 0;
        if (!reader.bits(1, &bit)) return -1;
        value |= static_cast<int>(bit);
        const int count = code.count[len];
        if (value - first < count) return code.symbol[index + value - first];
        index += count;
        first = (first + count) << 1;
        value <<= 1;
    }
    return -1;
}

// Decodes block after block into out_, which doubles as the window for back-references. Every
// append is checked first so that out_.size() stays at most limit_; the subtractions limit_ -
// out_.size() depend on this to not wrap, and on out_ starting empty.
class Inflater {
public:
    Inflater(const uint8_t *data, size_t size, size_t limit, std::vector<uint8_t> &out,
             std::string &error)
        : reader_(data, size), limit_(limit), out_(out), error_(error) {}

    bool run() {
        uint32_t final_block = 0;
        do {
            uint32_t type = 0;
            if (!reader_.bits(1, &final_block) || !reader_.bits(2, &type))
                return fail("the data ends inside a block header");
            if (type == 0 && !stored_block()) return false;
            if (type == 1 && !fixed_block()) return false;
            if (type == 2)
                return fail("a block with dynamic Huffman codes (not read by this decoder)");
            if (type == 3) return fail("a block of the reserved type 3");
        } while (!final_block);
        // The Adler-32 starts on a byte boundary, and zlib_decompress reads it from this same
        // reader.
        reader_.align();
        return true;
    }
    BitReader &reader() { return reader_; }

private:
    bool fail(const char *reason) {
        error_ = reason;
        return false;
    }

    bool stored_block() {
        reader_.align();
        if (reader_.bytes_left() < 4) return fail("the data ends inside a stored block's length");
        const uint8_t *p = reader_.here();
        const size_t length = p[0] | size_t{p[1]} << 8;
        const size_t complement = p[2] | size_t{p[3]} << 8;
        // The length is stored twice, the second time with its 16 bits inverted: length 5 is the
        // bytes 05 00 FA FF.
        if ((length ^ 0xFFFF) != complement) return fail("a stored block's length check is wrong");
        reader_.skip_bytes(4);
        if (reader_.bytes_left() < length) return fail("the data ends inside a stored block");
        if (length > limit_ - out_.size()) return fail("more data than expected");
        out_.insert(out_.end(), reader_.here(), reader_.here() + length);
        reader_.skip_bytes(length);
        return true;
    }

    bool fixed_block() {
        for (;;) {
            const int s = decode_symbol(reader_, fixed_literals());
            if (s < 0) return fail("the data ends inside a compressed block");
            if (s < end_of_block) {
                if (out_.size() >= limit_) return fail("more data than expected");
                out_.push_back(static_cast<uint8_t>(s));
                continue;
            }
            if (s == end_of_block) return true;
            if (!copy_match(s)) return false;
        }
    }

    bool copy_match(int symbol) {
        // fixed_block has dealt with 0 to 256, so l is not negative. The fixed code also covers
        // symbols 286 and 287, which have no entry in the length tables.
        const int l = symbol - 257;
        if (l >= length_code_count) return fail("an invalid length symbol");
        uint32_t extra = 0;
        if (!reader_.bits(length_extra[l], &extra)) return fail("the data ends inside a length");
        // Symbol 266 gives l = 9, with base 13 and one extra bit; if that bit is 1, the length is
        // 14.
        const size_t length = length_base[l] + extra;
        const int d = decode_symbol(reader_, fixed_distances());
        if (d < 0 || d >= distance_code_count) return fail("an invalid distance code");
        if (!reader_.bits(distance_extra[d], &extra))
            return fail("the data ends inside a distance");
        const size_t distance = distance_base[d] + extra;
        if (distance > out_.size()) return fail("a distance reaches before the start of the data");
        if (length > limit_ - out_.size()) return fail("more data than expected");
        // Byte by byte: the source may overlap what this copy writes.
        const size_t from = out_.size() - distance;
        // Distance 1 with length 5 repeats the last byte five times. The source is indexed afresh
        // for each byte because push_back may move the buffer.
        for (size_t i = 0; i < length; ++i) out_.push_back(out_[from + i]);
        return true;
    }

    BitReader reader_;
    size_t limit_;
    std::vector<uint8_t> &out_;
    std::string &error_;
};

}  // namespace

bool zlib_decompress(const uint8_t *data, size_t size, size_t limit, std::vector<uint8_t> *out,
                     std::string *error) {
    out->clear();
    // Two header bytes and four of Adler-32 are the minimum; size - 2 below relies on it.
    if (size < 6) {
        *error = "too short for a zlib stream";
        return false;
    }
    const unsigned cmf = data[0], flg = data[1];
    // The low four bits name the method, 8 for deflate, and the high four the window size, up to 7
    // for 32 KiB. Both bytes as one big-endian number must divide by 31: 0x789C is 30876, or 31 *
    // 996.
    if ((cmf & 0x0F) != 8 || (cmf >> 4) > 7 || (cmf * 256 + flg) % 31 != 0) {
        *error = "not a zlib stream of deflate data";
        return false;
    }
    if (flg & 0x20) {
        *error = "a zlib stream with a preset dictionary";
        return false;
    }
    Inflater inflater(data + 2, size - 2, limit, *out, *error);
    // run() has already set error; out keeps whatever was decoded before the failure.
    if (!inflater.run()) return false;
    BitReader &reader = inflater.reader();
    if (reader.bytes_left() < 4) {
        *error = "the data ends before the Adler-32 check";
        return false;
    }
    const uint8_t *p = reader.here();
    const uint32_t stored =
        uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
    if (stored != update_adler32(1, out->data(), out->size())) {
        *error = "the Adler-32 check does not match the data";
        return false;
    }
    return true;
}
