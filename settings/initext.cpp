/*
 * Holds an ini text as a list of lines with their endings and scans that list anew at each lookup,
 * with no index to keep in step. A lookup finds the section line first, then searches for the key
 * up to the next section line; npos stands for not found. Edits replace, insert or erase whole
 * lines, and joining the lines gives the text back. A line's position holds only until the next
 * insert or erase.
 */
#include "settings/initext.h"

#include "base/asciicase.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr std::size_t npos = std::string::npos;
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The result is a view into the text given, so it lives no longer than that text. Text of blanks
// alone gives an empty view.
std::string_view TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A line without its line ending: LF, or CR LF.
std::string_view Content(std::string_view line) {
    // The LF must go first, since the CR stands before it: "a=1\r\n" becomes "a=1\r", then "a=1".
    if (!line.empty() && line.back() == '\n') {
        line.remove_suffix(1);
    }
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    return line;
}

// The name of a section line ("[name]", blanks allowed around it and the name), or nothing.
std::optional<std::string_view> SectionName(std::string_view line) {
    const std::string_view content = TrimBlanks(Content(line));
    // The first "]" ends the name and what follows it is ignored: "[a] x" names section "a". A
    // line with "[" but no "]" is no section line and stays part of the section above it.
    const std::size_t close = content.find(']');
    if (content.empty() || content.front() != '[' || close == npos) {
        return std::nullopt;
    }
    return TrimBlanks(content.substr(1, close - 1));
}

std::string_view RemoveQuotes(std::string_view text) {
    // The size check keeps a lone quote from serving as both the opening and the closing one.
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') &&
        text.back() == text.front()) {
        return text.substr(1, text.size() - 2);
    }
    return text;
}

// What a value line holds after the "=": the value read back by FindValue.
std::string_view ValueRead(std::string_view stored) {
    return RemoveQuotes(TrimBlanks(stored));
}

// The value as written after the "=", so that reading it gives the value back.
std::string StoredValue(std::string_view value) {
    // Quotes are added only where reading would change the value. " a" would read as "a", so it is
    // stored as "\" a\""; a value already in quotes gets a second pair, of which reading removes
    // just the outer one.
    if (ValueRead(value) == value) {
        return std::string(value);
    }
    return '"' + std::string(value) + '"';
}

bool IsBlank(std::string_view line) {
    return TrimBlanks(Content(line)).empty();
}

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != npos;
}

} // namespace

TIniText::TIniText(std::string_view text) {
    FByteOrderMark = text.starts_with(kByteOrderMark);
    if (FByteOrderMark) {
        text.remove_prefix(kByteOrderMark.size());
    }
    // Each pass takes at least one character, so no line is ever empty: "a\nb" gives "a\n" and
    // "b", and an empty text gives no lines.
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::size_t length = end == npos ? text.size() : end + 1;
        FLines.emplace_back(text.substr(0, length));
        text.remove_prefix(length);
    }
}

std::optional<std::string_view> TIniText::FindValue(std::string_view section,
                                                    std::string_view key) const {
    // Only the first section of the name is searched; a key that stands only in a later section of
    // the same name is not found.
    const std::size_t header = FindSection(section, 0);
    const std::size_t line = header == npos ? npos : FindKey(header, key);
    if (line == npos) {
        return std::nullopt;
    }
    const std::string_view content = Content(FLines[line]);
    // Cuts at the first "=", so "a=b=c" has the value "b=c". The view points into the stored line
    // and must not be used after the text changes.
    return ValueRead(content.substr(content.find('=') + 1));
}

void TIniText::SetValue(std::string_view section, std::string_view key, std::string_view value) {
    // Checked before any change, so a throw leaves the text as it was. A "]" would end the section
    // name early, and a "=" would cut the key short.
    if (HasLineBreak(section) || section.find(']') != npos || HasLineBreak(key) ||
        key.find('=') != npos || HasLineBreak(value)) {
        throw std::invalid_argument("An ini file cannot hold the value of " + std::string(key));
    }
    std::string line;
    line.append(key).append("=").append(StoredValue(value));
    std::size_t header = FindSection(section, 0);
    if (header == npos) {
        // The index the section line is about to take, so the search and the insert below work the
        // same for a new section.
        header = FLines.size();
        std::string headerLine = "[";
        InsertLine(header, std::move(headerLine.append(section).append("]")));
    }
    const std::size_t keyLine = FindKey(header, key);
    if (keyLine != npos) {
        // The line keeps its place, but the key is now spelled as the caller gave it.
        FLines[keyLine] = std::move(line.append(kLineEnd));
        return;
    }
    std::size_t position = SectionEnd(header);
    // Steps back over the blank lines that part this section from the next, but never above the
    // section line. For "[a]", "x=1", "", "[b]" the end is 3 and the new key goes in at 2.
    while (position > header + 1 && IsBlank(FLines[position - 1])) {
        --position;
    }
    InsertLine(position, std::move(line));
}

bool TIniText::EraseSection(std::string_view section) {
    bool erased = false;
    for (std::size_t header = FindSection(section, 0); header != npos;
         header = FindSection(section, header)) {
        const auto first = FLines.begin() + static_cast<std::ptrdiff_t>(header);
        FLines.erase(first, FLines.begin() + static_cast<std::ptrdiff_t>(SectionEnd(header)));
        erased = true;
    }
    return erased;
}

std::string TIniText::Text() const {
    std::string text(FByteOrderMark ? kByteOrderMark : std::string_view());
    for (const std::string& line : FLines) {
        text += line;
    }
    return text;
}

std::size_t TIniText::FindSection(std::string_view section, std::size_t from) const {
    for (std::size_t i = from; i < FLines.size(); ++i) {
        const std::optional<std::string_view> name = SectionName(FLines[i]);
        if (name && EqualIgnoringAsciiCase(*name, section)) {
            return i;
        }
    }
    return npos;
}

std::size_t TIniText::SectionEnd(std::size_t header) const {
    std::size_t end = header + 1;
    // A section without a successor runs to the end of the text.
    while (end < FLines.size() && !SectionName(FLines[end])) {
        ++end;
    }
    return end;
}

std::size_t TIniText::FindKey(std::size_t header, std::string_view key) const {
    const std::size_t end = SectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i) {
        const std::string_view content = Content(FLines[i]);
        const std::size_t equals = content.find('=');
        // Lines without "=" are passed over. The whole text before the "=" must match, so ";a=1"
        // is not taken for key "a".
        if (equals != npos && EqualIgnoringAsciiCase(TrimBlanks(content.substr(0, equals)), key)) {
            return i;
        }
    }
    return npos;
}

// Inserts a line with a CR LF ending; a last line without an ending gets one first, so
// that the new line does not run on from it. A last line that ends in CR is read as ending
// in CR LF already, so it only gets the LF: its value stays what it was.
void TIniText::InsertLine(std::size_t position, std::string content) {
    if (position > 0 && FLines[position - 1].back() != '\n') {
        std::string& last = FLines[position - 1];
        last += last.back() == '\r' ? kLineEnd.substr(1) : kLineEnd;
    }
    FLines.insert(FLines.begin() + static_cast<std::ptrdiff_t>(position),
                  std::move(content) + std::string(kLineEnd));
}
