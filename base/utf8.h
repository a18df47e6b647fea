#pragma once

#include <cstddef>
#include <string_view>

// Character counting over UTF-8 bytes, so that the transforms never cut a multi-byte
// character in half. A byte that does not start a valid sequence counts as one character.

// The byte length of the character that starts at text[offset] (1 to 4).
std::size_t Utf8CharLength(std::string_view text, std::size_t offset);

// The number of characters in the text.
std::size_t Utf8CharCount(std::string_view text);

// The byte offset after the first `count` characters; the text's size when it has fewer.
std::size_t Utf8ByteOffset(std::string_view text, std::size_t count);

// Whether every byte of the text belongs to a valid UTF-8 sequence.
bool IsValidUtf8(std::string_view text);
