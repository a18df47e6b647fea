#pragma once

#include <ctime>
#include <string>
#include <string_view>

// Appends a broken-down time written in a date format that the template accepted (the
// conversions TPatternTemplate lists, and literal text). Numbers are written here, names of
// days and months (%a %A %b %B %p) by strftime in the C library's current locale, so that
// a pass formats without allocating.
void AppendDate(std::string& text, const std::tm& time, std::string_view format);
