#include "cli/shownname.h"

#include "base/utf8.h"

#include <algorithm>

namespace {

bool IsPlainAscii(char c) {
    return c >= ' ' && c <= '~';
}

// The byte length of the character at the offset when it can be shown as it is, or 0 when
// it must be escaped byte by byte.
std::size_t ShowableLength(std::string_view name, std::size_t offset) {
    const auto byte = static_cast<unsigned char>(name[offset]);
    if (byte < 0x80) {
        return IsPlainAscii(name[offset]) ? 1 : 0;
    }
    const std::size_t length = Utf8CharLength(name, offset);
    const bool c1Control =
        byte == 0xC2 && length == 2 && static_cast<unsigned char>(name[offset + 1]) < 0xA0;
    return length == 1 || c1Control ? 0 : length;
}

bool NeedsQuoting(std::string_view name) {
    if (std::all_of(name.begin(), name.end(), IsPlainAscii)) {
        return false;
    }
    for (std::size_t offset = 0; offset < name.size();) {
        const std::size_t length = ShowableLength(name, offset);
        if (length == 0) {
            return true;
        }
        offset += length;
    }
    return false;
}

// One byte inside $'...': the C escape where the shell has one, else three octal digits.
void AppendEscape(std::string& text, unsigned char byte) {
    constexpr std::string_view named = "\a\b\t\n\v\f\r";
    constexpr std::string_view letters = "abtnvfr";
    text += '\\';
    if (const std::size_t found = named.find(static_cast<char>(byte));
        byte != 0 && found != std::string_view::npos) {
        text += letters[found];
        return;
    }
    text += static_cast<char>('0' + (byte >> 6));
    text += static_cast<char>('0' + ((byte >> 3) & 7));
    text += static_cast<char>('0' + (byte & 7));
}

// Single quotes around runs that show as they are, $'...' around runs of escapes, and a
// single quote inside the name closed, escaped and reopened.
void AppendQuoted(std::string& text, std::string_view name) {
    bool escaping = false;
    text += '\'';
    for (std::size_t offset = 0; offset < name.size();) {
        const std::size_t length = ShowableLength(name, offset);
        if (length == 0) {
            text += escaping ? "" : "'$'";
            escaping = true;
            AppendEscape(text, static_cast<unsigned char>(name[offset]));
            ++offset;
            continue;
        }
        text += escaping ? "''" : "";
        escaping = false;
        if (name[offset] == '\'') {
            text += "'\\''";
        } else {
            text.append(name.substr(offset, length));
        }
        offset += length;
    }
    text += '\'';
}

} // namespace

void AppendShownName(std::string& text, std::string_view name) {
    if (NeedsQuoting(name)) {
        AppendQuoted(text, name);
    } else {
        text.append(name);
    }
}

std::string ShownName(std::string_view name) {
    std::string text;
    AppendShownName(text, name);
    return text;
}
