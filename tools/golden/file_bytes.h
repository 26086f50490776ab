// Whole files in and out of memory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// False when the file cannot be opened or read.
bool read_file_bytes(const std::string &path, std::vector<uint8_t> *bytes);

// Writes bytes under a neighbouring name and renames it to path, so that path
// only ever holds a complete file. False when any step fails (the neighbour
// is then removed).
bool write_file_bytes(const std::string &path, const std::vector<uint8_t> &bytes);
