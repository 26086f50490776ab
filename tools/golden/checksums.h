// The two checksums of the PNG container: CRC-32 over each chunk, Adler-32
// over the uncompressed zlib data.
#pragma once

#include <cstddef>
#include <cstdint>

// CRC-32 (polynomial 0xEDB88320, reflected, initial and final XOR 0xFFFFFFFF)
// of size bytes, continuing from crc (0 to start).
uint32_t update_crc32(uint32_t crc, const uint8_t *data, size_t size);

// Adler-32 of size bytes, continuing from adler (1 to start).
uint32_t update_adler32(uint32_t adler, const uint8_t *data, size_t size);
