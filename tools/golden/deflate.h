// Compressing bytes into a zlib stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The zlib stream (RFC 1950) of size bytes: one deflate block in the fixed
// Huffman code, whose literals and back-references come from LZ77 over the
// 32 KiB window. Enough for flat user-interface pictures, which are mostly runs.
std::vector<uint8_t> zlib_compress(const uint8_t *data, size_t size);
