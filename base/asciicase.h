#pragma once

#include <algorithm>
#include <string_view>

// Letter case of the ASCII letters alone: every other byte, including each byte of a
// multi-byte UTF-8 character, stays as it is. Inline, as sorting and matching 100,000
// names calls these for nearly every byte they compare.

constexpr char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char AsciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Whether the two texts are the same but for the letter case of ASCII letters.
constexpr bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}
