#pragma once

#include "run/clock.h"

#include <cstdint>
#include <ctime>
#include <optional>

// The MS-DOS date and time in one 32-bit file date: the date in the high 16 bits (bits 0-4
// day 1-31, bits 5-8 month 1-12, bits 9-15 years since 1980), the time in the low 16 bits
// (bits 0-4 seconds divided by 2, bits 5-10 minutes, bits 11-15 hours). It covers the
// years 1980 to 2107 at two-second resolution; 0 is no date.
using TFileDate = std::uint32_t;

// The file date of a local date-time, its odd second dropped; 0 when the year lies
// outside 1980 to 2107.
TFileDate DateTimeToFileDate(const std::tm& local);

// The instant that a stamp is written as: the stamp's local date-time passed through its
// file date, so cut down to the even second below. Empty when the stamp has no file date.
std::optional<TTimeStamp> DateTimeToUtcFileTime(TTimeStamp stamp);
