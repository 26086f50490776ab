// LZ77 with hash chains and one step of lazy matching, written in the fixed
// Huffman code.
#include "tools/golden/deflate.h"

#include "tools/golden/checksums.h"
#include "tools/golden/deflate_tables.h"

#include <algorithm>

namespace {

using namespace deflate_format;

constexpr int hash_bits = 15;
constexpr size_t hash_size = size_t{1} << hash_bits;
constexpr int max_chain = 96;  // candidates looked at per position

// Bits go out least significant first; Huffman codes are defined most
// significant bit first, so they are reversed on the way in.
class BitWriter {
public:
    explicit BitWriter(std::vector<uint8_t> &out) : out_(out) {}
    void put(uint32_t value, int count) {
        bits_ |= static_cast<uint64_t>(value) << count_;
        count_ += count;
        while (count_ >= 8) {
            out_.push_back(static_cast<uint8_t>(bits_));
            bits_ >>= 8;
            count_ -= 8;
        }
    }
    void put_code(uint32_t code, int length) {
        uint32_t reversed = 0;
        for (int i = 0; i < length; ++i) reversed |= ((code >> i) & 1u) << (length - 1 - i);
        put(reversed, length);
    }
    void flush() {
        if (count_ > 0) out_.push_back(static_cast<uint8_t>(bits_));
        bits_ = 0;
        count_ = 0;
    }

private:
    std::vector<uint8_t> &out_;
    uint64_t bits_ = 0;
    int count_ = 0;
};

// The fixed code of literal/length symbol s: the canonical codes of each
// length band follow one another.
void put_symbol(BitWriter &writer, int s) {
    if (s < 144)
        writer.put_code(0x30u + static_cast<uint32_t>(s), 8);
    else if (s < 256)
        writer.put_code(0x190u + static_cast<uint32_t>(s - 144), 9);
    else if (s < 280)
        writer.put_code(static_cast<uint32_t>(s - 256), 7);
    else
        writer.put_code(0xC0u + static_cast<uint32_t>(s - 280), 8);
}

int code_index(const uint16_t *bases, int count, int value) {
    int i = count - 1;
    while (bases[i] > value) --i;
    return i;
}

void put_match(BitWriter &writer, int length, int distance) {
    const int l = code_index(length_base, length_code_count, length);
    put_symbol(writer, 257 + l);
    writer.put(static_cast<uint32_t>(length - length_base[l]), length_extra[l]);
    const int d = code_index(distance_base, distance_code_count, distance);
    writer.put_code(static_cast<uint32_t>(d), fixed_distance_length);
    writer.put(static_cast<uint32_t>(distance - distance_base[d]), distance_extra[d]);
}

class MatchFinder {
public:
    MatchFinder(const uint8_t *data, size_t size)
        : data_(data), size_(size), head_(hash_size, -1), prev_(window_size, -1) {}

    // Positions are inserted in order; every position before the one searched
    // must have been inserted first.
    void insert(size_t pos) {
        if (pos + min_match > size_) return;
        const size_t h = hash(pos);
        prev_[pos & (window_size - 1)] = head_[h];
        head_[h] = static_cast<int64_t>(pos);
    }

    // The longest earlier match at pos (length 0 when there is none of at
    // least min_match bytes), preferring the nearest among equals.
    int longest(size_t pos, int *distance) const {
        if (pos + min_match > size_) return 0;
        const int limit = static_cast<int>(std::min<size_t>(max_match, size_ - pos));
        int best = 0;
        int64_t candidate = head_[hash(pos)];
        for (int chain = 0; chain < max_chain && candidate >= 0; ++chain) {
            const size_t c = static_cast<size_t>(candidate);
            if (pos - c > static_cast<size_t>(window_size)) break;
            int n = 0;
            while (n < limit && data_[c + n] == data_[pos + n]) ++n;
            if (n > best) {
                best = n;
                *distance = static_cast<int>(pos - c);
                if (n == limit) break;
            }
            const int64_t next = prev_[c & (window_size - 1)];
            // A slot overwritten by a newer position would lead forwards.
            if (next >= candidate) break;
            candidate = next;
        }
        return best >= min_match ? best : 0;
    }

private:
    size_t hash(size_t pos) const {
        const uint32_t v =
            uint32_t{data_[pos]} << 16 | uint32_t{data_[pos + 1]} << 8 | data_[pos + 2];
        return (v * 2654435761u) >> (32 - hash_bits);
    }
    const uint8_t *data_;
    size_t size_;
    std::vector<int64_t> head_;
    std::vector<int64_t> prev_;
};

void compress_block(BitWriter &writer, const uint8_t *data, size_t size) {
    writer.put(1, 1);  // the final block
    writer.put(1, 2);  // fixed Huffman codes
    MatchFinder finder(data, size);
    size_t pos = 0;
    while (pos < size) {
        int distance = 0;
        const int length = finder.longest(pos, &distance);
        finder.insert(pos);
        if (length == 0) {
            put_symbol(writer, data[pos]);
            ++pos;
            continue;
        }
        // Lazy step: a longer match one byte on is worth a literal first.
        int next_distance = 0;
        if (length < max_match && finder.longest(pos + 1, &next_distance) > length) {
            put_symbol(writer, data[pos]);
            ++pos;
            continue;
        }
        put_match(writer, length, distance);
        for (size_t i = pos + 1; i < pos + static_cast<size_t>(length); ++i) finder.insert(i);
        pos += static_cast<size_t>(length);
    }
    put_symbol(writer, end_of_block);
}

}  // namespace

std::vector<uint8_t> zlib_compress(const uint8_t *data, size_t size) {
    std::vector<uint8_t> out = {0x78, 0x9C};  // deflate, 32 KiB window; header check bits
    BitWriter writer(out);
    compress_block(writer, data, size);
    writer.flush();
    const uint32_t adler = update_adler32(1, data, size);
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(adler >> shift));
    return out;
}
