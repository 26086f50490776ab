// The platform a set of golden references was drawn on, as stored beside them
// (platform.txt): one line naming it, "Wine 8.0" under Wine, "Windows
// 10.0.19045" on Windows. A platform upgrade can move pixels of text and
// shapes; the record lets a failed comparison say so.
#pragma once

#include <string>

// One line, with its newline.
std::string format_platform_record(const std::string &platform);

// The one line of text ("\r\n" read as "\n"; empty lines skipped). False, with
// the reason in error, for no line or more than one.
bool parse_platform_record(const std::string &text, std::string *platform, std::string *error);

// Empty when current is recorded; otherwise one sentence naming both.
std::string platform_mismatch(const std::string &recorded, const std::string &current);
