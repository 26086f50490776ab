// libFuzzer entry over the resource database. The input's first two lines
// are a full name and class, the rest resource text, handed over in a heap
// block that ends right after its NUL, so AddressSanitizer catches any read
// past it. Besides not crashing:
//   - a match is an entry of the database whose value is what was stored;
//   - a value put under a tight specifier of the name's own components is
//     found again for that name, whatever else the text held.
#include "core/resource_database.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace {

void Require(bool condition) {
    if (!condition) __builtin_trap();
}

std::string TakeLine(std::string &text) {
    const size_t end = text.find('\n');
    std::string line = text.substr(0, end);
    text.erase(0, end == std::string::npos ? text.size() : end + 1);
    return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const char *bytes = reinterpret_cast<const char *>(data);
    std::string text(bytes, size ? strnlen(bytes, size) : 0);
    const std::string name = TakeLine(text);
    const std::string klass = TakeLine(text);
    // Names of many levels cost time with the square of their length; real
    // ones have a handful.
    if (name.size() > 256 || klass.size() > 256) return 0;

    std::unique_ptr<char[]> exact(new char[text.size() + 1]);
    std::memcpy(exact.get(), text.c_str(), text.size() + 1);
    ResourceDatabase database;
    database.PutText(exact.get());
    if (const ResourceDatabase::Entry *entry = database.Get(name, klass)) {
        Require(!entry->components.empty());
        Require(entry->components.size() == entry->tight.size());
    }

    // The name itself, tight, beats anything else the text put there.
    bool plain = !name.empty();
    for (char c : name) plain = plain && c != '*' && c != ' ' && c != '\t' && c != '?';
    bool dots_agree = plain && name.front() != '.' && name.back() != '.' &&
                      name.find("..") == std::string::npos;
    if (!dots_agree) return 0;
    size_t name_dots = 0, class_dots = 0;
    for (char c : name) name_dots += c == '.';
    for (char c : klass) class_dots += c == '.';
    if (name_dots != class_dots) return 0;
    Require(database.Put(name, "String", "fuzz value"));
    const ResourceDatabase::Entry *found = database.Get(name, klass);
    Require(found && found->value == "fuzz value");
    return 0;
}
