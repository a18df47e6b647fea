/*
 * Parses a number box's text by hand, with the box's minimum as the answer to unusable text, and
 * clamps values as a separate step.
 */
#include "rules/numberbox.h"

#include <algorithm>
#include <cstdint>
#include <limits>

int ReadNumberBox(std::string_view text, int minimum) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return minimum;
    }
    // One more than the largest int, since "-2147483648" is valid; the same magnitude without the
    // minus is refused after the loop.
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<int>::max()} + 1;
    std::int64_t magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return minimum;
        }
        magnitude = magnitude * 10 + (c - '0');
        // Tested at each digit, so a long text cannot overflow the 64-bit magnitude.
        if (magnitude > limit) {
            return minimum;
        }
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<int>::max()) {
        return minimum;
    }
    return static_cast<int>(value);
}

int ClampToBox(int value, int minimum, int maximum) {
    return std::clamp(value, minimum, maximum);
}
