#include "pattern/safetext.h"

#include <algorithm>
#include <cstddef>

namespace {

bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

// A C1 control character (U+0080 to U+009F) in UTF-8 starts at index i.
bool IsUtf8C1(const std::string& text, std::size_t i) {
    return static_cast<unsigned char>(text[i]) == 0xC2 && i + 1 < text.size() &&
           static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
           static_cast<unsigned char>(text[i + 1]) <= 0x9F;
}

} // namespace

void MakeSafe(std::string& name, std::size_t from) {
    // Most values need no byte changed: skip to the first that may, and rewrite from there.
    const auto mayChange = [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return IsControl(byte) || byte == '/' || byte == 0xC2;
    };
    const auto first =
        std::find_if(name.begin() + static_cast<std::ptrdiff_t>(from), name.end(), mayChange);
    std::size_t write = static_cast<std::size_t>(first - name.begin());
    for (std::size_t read = write; read < name.size(); ++read) {
        const char c = name[read];
        if (IsControl(static_cast<unsigned char>(c))) {
            continue;
        }
        if (IsUtf8C1(name, read)) {
            ++read;
            continue;
        }
        name[write++] = c == '/' ? '_' : c;
    }
    while (write > from && name[write - 1] == ' ') {
        --write;
    }
    name.resize(write);
    std::size_t firstKept = from;
    while (firstKept < name.size() && name[firstKept] == ' ') {
        ++firstKept;
    }
    name.erase(from, firstKept - from);
}
