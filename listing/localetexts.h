#pragma once

#include "listing/listlocale.h"

#include <cstdint>
#include <ctime>
#include <string>

// The texts of the Size and Modified columns, written by the user's conventions, and the
// date-time value a Modified text reads back to.

// A local wall-clock date-time in whole seconds counted from 1970-01-01 00:00, with no
// zone applied; comparing two of them compares the dates and times the texts show.
using TLocalSeconds = std::int64_t;

// What a text that does not read back as a date-time counts as: earlier than any date.
inline constexpr TLocalSeconds UnreadableDateTime = INT64_MIN;

// A byte count as a whole number with its digits grouped by threes from the right and
// the thousand separator between the groups: 1234567 gives "1,234,567" with ",".
std::string FormatSize(std::uint64_t bytes, const TListLocale& locale);

// The short date, one blank and the long time of a broken-down local time; at exactly
// midnight the blank and the time are left out.
std::string FormatDateTime(const std::tm& localTime, const TListLocale& locale);

// Reads a text made by FormatDateTime back with the same formats; a text holding only the
// date means midnight. The value shows only what the text shows: a format without seconds
// reads back the seconds as 0. Gives UnreadableDateTime when the text does not fit.
TLocalSeconds ReadDateTime(const std::string& text, const TListLocale& locale);
