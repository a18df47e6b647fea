/*
 * Steps through UTF-8 text character by character, to count characters, turn a character count
 * into a byte offset and check validity. Everything rests on Utf8CharLength, which gives 1 both
 * for ASCII and for a byte that starts no well-formed sequence. Walks over malformed text
 * therefore still move on and end.
 */
#include "base/utf8.h"

#include <cstdint>
#include <cstring>

namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The bounds of the second byte for a lead byte, which rule out overlong forms,
// surrogates and code points beyond U+10FFFF. Returns the sequence length, 1 when the
// byte cannot start a multi-byte sequence.
std::size_t SequenceLength(unsigned char lead, unsigned char& low, unsigned char& high) {
    low = 0x80;
    high = 0xBF;
    // 0xC0 and 0xC1 are left out, as they could only begin overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (lead == 0xE0) {
            low = 0xA0;
        } else if (lead == 0xED) {
            high = 0x9F;
        }
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (lead == 0xF0) {
            low = 0x90;
        } else if (lead == 0xF4) {
            high = 0x8F;
        }
        return 4;
    }
    return 1;
}

} // namespace

// The offset must lie inside the text, as its byte is read unchecked.
std::size_t Utf8CharLength(std::string_view text, std::size_t offset) {
    const auto lead = static_cast<unsigned char>(text[offset]);
    if (lead < 0x80) {
        return 1;
    }
    unsigned char low = 0;
    unsigned char high = 0;
    const std::size_t length = SequenceLength(lead, low, high);
    // A sequence cut off by the end of the text counts byte by byte: 0xE2 0x82 alone is two
    // characters of length 1.
    if (length == 1 || offset + length > text.size()) {
        return 1;
    }
    const auto second = static_cast<unsigned char>(text[offset + 1]);
    if (second < low || second > high) {
        return 1;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (!IsContinuation(static_cast<unsigned char>(text[offset + i]))) {
            return 1;
        }
    }
    return length;
}

std::size_t Utf8CharCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t offset = 0; offset < text.size(); offset += Utf8CharLength(text, offset)) {
        ++count;
    }
    return count;
}

// A count beyond the text's characters gives the text's size, so the result can be used as a cut
// position.
std::size_t Utf8ByteOffset(std::string_view text, std::size_t count) {
    std::size_t offset = 0;
    for (; count > 0 && offset < text.size(); --count) {
        offset += Utf8CharLength(text, offset);
    }
    return offset;
}

// ASCII runs, the common case in file names, are skipped eight bytes at a time.
bool IsValidUtf8(std::string_view text) {
    constexpr std::uint64_t highBits = 0x8080808080808080u;
    for (std::size_t offset = 0; offset < text.size();) {
        std::uint64_t word = 0;
        // Near the end fewer than eight bytes remain, and the single-byte steps below take over.
        if (offset + sizeof word <= text.size()) {
            std::memcpy(&word, text.data() + offset, sizeof word);
            if ((word & highBits) == 0) {
                offset += sizeof word;
                continue;
            }
        }
        if (static_cast<unsigned char>(text[offset]) < 0x80) {
            ++offset;
            continue;
        }
        const std::size_t length = Utf8CharLength(text, offset);
        // ASCII was dealt with above, so a length of 1 can only mean a malformed sequence here.
        if (length == 1) {
            return false;
        }
        offset += length;
    }
    return true;
}
