// Decompressing the zlib streams the golden-frame tools write.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Decodes the zlib stream of size bytes into out (its old contents replaced).
// Reads stored and fixed-Huffman blocks, which is everything zlib_compress
// writes; a block with dynamic Huffman codes is refused. Fails, with the reason
// in error, on a malformed or truncated stream, a wrong Adler-32, or output
// longer than limit bytes.
bool zlib_decompress(const uint8_t *data, size_t size, size_t limit, std::vector<uint8_t> *out,
                     std::string *error);
