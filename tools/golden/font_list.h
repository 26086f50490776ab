// The fonts a set of golden references was drawn with, as stored beside them
// (fonts.txt): one line per X font name the demo asks for,
//   <XLFD name> TAB <face> TAB <ascent> TAB <descent> TAB <width of "M">
// with the face and metrics of the platform font the layer got for it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct FontRecord {
    std::string xlfd;
    std::string face;
    int32_t ascent = 0;
    int32_t descent = 0;
    int32_t m_width = 0;
};

// One line, with its newline.
std::string format_font_record(const FontRecord &record);

// Every line of text ("\r\n" read as "\n"; empty lines skipped). False, with
// the line number and the reason in error, for a line that is not a record.
bool parse_font_list(const std::string &text, std::vector<FontRecord> *records, std::string *error);

// Empty when actual is the font of expected; otherwise one sentence naming the
// X font name and both faces with their metrics.
std::string font_mismatch(const FontRecord &expected, const FontRecord &actual);
