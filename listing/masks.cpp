/*
 * Splits a masks text into single masks and matches names against them. BuildMaskList moves one
 * position through the text, which SkipBlanks and ReadItem advance in turn, and trims each item
 * before keeping it. MatchesMask runs the wildcard matcher on the whole mask first, and a second
 * time without the ending only for names that have no dot.
 */
#include "listing/masks.h"

#include "base/asciicase.h"
#include "base/utf8.h"

#include <algorithm>

namespace {

bool IsSeparator(char c) {
    const auto code = static_cast<unsigned char>(c);
    // Byte 0 does not separate items, though Trim takes it off their ends.
    return c == ',' || (code >= 1 && code <= 32);
}

bool IsTrimmed(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsTrimmed(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsTrimmed(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

void SkipBlanks(std::string_view text, std::size_t& pos) {
    while (pos < text.size() && IsSeparator(text[pos]) && text[pos] != ',') {
        ++pos;
    }
}

// Reads the item at pos and leaves pos after it: after the closing quote of a quoted
// item, else at the first separator.
std::string_view ReadItem(std::string_view text, std::size_t& pos) {
    // The caller ensures pos is inside the text. A quote counts only as the item's first
    // character; later ones are ordinary bytes.
    if (text[pos] == '"') {
        const std::size_t begin = pos + 1;
        // With no closing quote, find gives npos, which is cut to the text's end so that pos never
        // passes it.
        const std::size_t close = std::min(text.find('"', begin), text.size());
        pos = std::min(close + 1, text.size());
        return text.substr(begin, close - begin);
    }
    const std::size_t begin = pos;
    while (pos < text.size() && !IsSeparator(text[pos])) {
        ++pos;
    }
    return text.substr(begin, pos - begin);
}

// Matches with one remembered "*": on a mismatch the last "*" takes one more character
// and the rest of the mask is tried again from there.
bool MatchesWildcards(std::string_view name, std::string_view mask) {
    std::size_t n = 0;
    std::size_t m = 0;
    std::size_t starMask = std::string_view::npos;
    std::size_t starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == '*') {
            // Remembers where to resume, with "*" taking nothing at first. For "aab" and "*ab",
            // the "b" fails against the second "a", so "*" takes the first "a" and "ab" then
            // matches.
            starMask = ++m;
            starName = n;
        } else if (m < mask.size() && mask[m] == '?') {
            n += Utf8CharLength(name, n);
            ++m;
        } else if (m < mask.size() && AsciiLower(mask[m]) == AsciiLower(name[n])) {
            ++n;
            ++m;
        } else if (starMask != std::string_view::npos) {
            starName += Utf8CharLength(name, starName);
            n = starName;
            m = starMask;
        } else {
            return false;
        }
    }
    // The name is used up, so only stars, which can match nothing, may remain.
    while (m < mask.size() && mask[m] == '*') {
        ++m;
    }
    return m == mask.size();
}

} // namespace

TMaskList BuildMaskList(std::string_view masksText) {
    if (masksText.empty()) {
        return {"*.*"};
    }
    TMaskList masks;
    std::size_t pos = 0;
    SkipBlanks(masksText, pos);
    while (pos < masksText.size()) {
        const std::string_view item = Trim(ReadItem(masksText, pos));
        if (!item.empty()) {
            masks.emplace_back(item);
        }
        SkipBlanks(masksText, pos);
        // At a comma ReadItem returns an empty item without moving, so this step is what carries
        // the loop past ",,".
        if (pos < masksText.size() && masksText[pos] == ',') {
            ++pos;
            SkipBlanks(masksText, pos);
        }
    }
    return masks;
}

bool MatchesMask(std::string_view name, std::string_view mask) {
    if (MatchesWildcards(name, mask)) {
        return true;
    }
    // "README" fails against "*.*" for want of a dot, but matches the "*" left without the ending.
    return mask.ends_with(".*") && name.find('.') == std::string_view::npos &&
           MatchesWildcards(name, mask.substr(0, mask.size() - 2));
}
