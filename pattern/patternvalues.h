#pragma once

#include "media/mediafields.h"

#include <cstdint>
#include <optional>
#include <string>

// What a file holds for the fields of a pattern, as the media readers give it, and the
// entry's last-write time. Every value is optional: a file that lacks one (an untagged
// song, a photo without EXIF dates, a text file) leaves it empty, and a field that asks for
// it puts its entry in conflict. Texts are kept as read; the pattern makes them safe for a
// name when it puts them in.

// The seconds of a wall clock as written, counted as if it were UTC; sub-seconds are not
// kept. For TTakenTime::Seconds of an EXIF time ("2024:07:01 14:03:22" is 2024, 7, 1, 14,
// 3, 22). Months and days out of range are not checked: the reader passes what it parsed.
std::int64_t WallClockSeconds(int year, int month, int day, int hour, int minute, int second);

// A version of a file: the same file (by its number in its file system) with the same size
// and last-write time, to the nanosecond, is taken to hold what it held before.
struct TFileVersion {
    std::uint64_t Inode = 0;
    std::int64_t Size = 0;
    std::int64_t ModifiedNanoseconds = 0;
    bool operator==(const TFileVersion&) const = default;
};

// The reader's Error is not the pattern's concern: an entry whose file cannot be read is in
// conflict before its pattern is applied.
struct TPatternValues : TMediaFields {
    // The last-write time, seconds since the epoch.
    std::optional<std::int64_t> Modified;
    // The version of the file the values were read from, as a value cache tells versions
    // apart; empty when the file could not be looked at.
    std::optional<TFileVersion> ReadFrom;
};
