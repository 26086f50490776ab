// pellmark-golden-tool: the steps of scripts/golden and scripts/gallery that
// need the picture tools, the platform's fonts or its name.
//
//   cases                          one line per reference: name TAB theme TAB 0|1
//   fonts OUT                      writes the font list of the demo's font to OUT
//   platform OUT                   writes the platform's name to OUT
//   png IN.ppm OUT.png             a screenshot of the demo as a PNG file
//   thumbnail W H IN.png OUT.png   a box-filtered W x H copy of a PNG file
//
// Exit status 0 on success, 1 with a line on standard error otherwise.
#include "tests/golden/font_probe.h"
#include "tests/golden/golden_cases.h"
#include "tests/golden/platform_probe.h"
#include "tools/golden/box_filter.h"
#include "tools/golden/file_bytes.h"
#include "tools/golden/platform_record.h"
#include "tools/golden/png_file.h"
#include "tools/golden/ppm_file.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

int failure(const std::string &message) {
    std::fprintf(stderr, "pellmark-golden-tool: %s\n", message.c_str());
    return 1;
}

bool read_picture(const std::string &path, bool ppm, RgbImage *image, std::string *error) {
    std::vector<uint8_t> bytes;
    if (!read_file_bytes(path, &bytes)) {
        *error = path + ": cannot be read";
        return false;
    }
    std::string reason;
    const bool ok = ppm ? decode_ppm(bytes.data(), bytes.size(), image, &reason)
                        : decode_png(bytes.data(), bytes.size(), image, &reason);
    if (!ok) *error = path + ": " + reason;
    return ok;
}

int write_png(const RgbImage &image, const std::string &path) {
    const std::vector<uint8_t> file = encode_png(image);
    if (file.empty() || !write_file_bytes(path, file)) return failure(path + ": cannot be written");
    return 0;
}

int list_cases() {
    for (const GoldenCase &c : golden_cases())
        std::printf("%s\t%s\t%d\n", c.name.c_str(), c.theme.c_str(), c.antialias ? 1 : 0);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

int write_fonts(const std::string &path) {
    const FontRecord record = probe_font(demo_font_name);
    if (record.face.empty()) return failure(std::string("no platform font for ") + demo_font_name);
    const std::string text = format_font_record(record);
    if (!write_file_bytes(path, std::vector<uint8_t>(text.begin(), text.end())))
        return failure(path + ": cannot be written");
    return 0;
}

int write_platform(const std::string &path) {
    const std::string text = format_platform_record(probe_platform());
    if (!write_file_bytes(path, std::vector<uint8_t>(text.begin(), text.end())))
        return failure(path + ": cannot be written");
    return 0;
}

int convert(const std::string &in, const std::string &out) {
    RgbImage image;
    std::string error;
    if (!read_picture(in, true, &image, &error)) return failure(error);
    return write_png(image, out);
}

int thumbnail(const char *width, const char *height, const std::string &in,
              const std::string &out) {
    RgbImage image;
    std::string error;
    if (!read_picture(in, false, &image, &error)) return failure(error);
    const RgbImage small = box_downscale(image, std::atoi(width), std::atoi(height));
    if (small.pixels.empty())
        return failure(std::string("cannot scale ") + in + " to " + width + " x " + height);
    return write_png(small, out);
}

}  // namespace

int main(int argc, char *argv[]) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "cases" && argc == 2) return list_cases();
    if (command == "fonts" && argc == 3) return write_fonts(argv[2]);
    if (command == "platform" && argc == 3) return write_platform(argv[2]);
    if (command == "png" && argc == 4) return convert(argv[2], argv[3]);
    if (command == "thumbnail" && argc == 6) return thumbnail(argv[2], argv[3], argv[4], argv[5]);
    return failure(
        "usage: cases | fonts OUT | platform OUT | png IN.ppm OUT.png | thumbnail W H IN.png OUT.png");
}
