/*
 * Moves whole files between disk and a byte vector through C stdio, reading in 64 KiB pieces and
 * writing through a temporary neighbour.
 */
#include "tools/golden/file_bytes.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

bool read_file_bytes(const std::string &path, std::vector<uint8_t> *bytes) {
    bytes->clear();
    FILE *file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    uint8_t buffer[65536];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes->insert(bytes->end(), buffer, buffer + n);
    // fread returns 0 at the end of the file and on an error alike; only ferror tells them apart.
    const bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

bool write_file_bytes(const std::string &path, const std::vector<uint8_t> &bytes) {
    const std::string partial = path + ".partial";
    FILE *file = std::fopen(partial.c_str(), "wb");
    if (!file) return false;
    const bool written =
        bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose flushes buffered bytes, so a write error may first show here, before the rename.
    const bool closed = std::fclose(file) == 0;
    std::error_code error;
    if (written && closed) {
        std::filesystem::rename(partial, path, error);
        if (!error) return true;
    }
    std::remove(partial.c_str());
    return false;
}
