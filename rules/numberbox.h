#pragma once

#include <string_view>

// Reads the text of a number box: an optional "+" or "-" followed by decimal digits gives
// that number; anything else (empty, a lone sign, letters, a value beyond 32 bits) gives
// the box's minimum. The value is not brought into the box's range.
int ReadNumberBox(std::string_view text, int minimum);

// Brings a value into a box's range, as the box does when it loses the focus.
int ClampToBox(int value, int minimum, int maximum);
