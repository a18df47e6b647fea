#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What a file holds for the fields of a pattern, as the readers found it. Every value is
// optional: a file that lacks one (an untagged song, a photo without EXIF dates, a text
// file) leaves it empty, and a field that asks for it puts its entry in conflict. Texts are
// kept as read; the pattern makes them safe for a name when it puts them in.

// Where a date taken comes from, which decides how its time is shown.
enum class TTakenSource : std::uint8_t {
    // The camera's wall clock from EXIF: shown as written, whatever the local zone.
    Exif,
    // A video container's creation time, a moment in UTC: shown in the local zone.
    Video,
};

struct TDateTaken {
    TTakenSource Source = TTakenSource::Exif;
    // For EXIF, the wall clock as written counted as if it were UTC, so that breaking it
    // down in UTC gives the written fields back; for a video, seconds since the epoch.
    std::int64_t Seconds = 0;
};

// The seconds of a wall clock as written, counted as if it were UTC; sub-seconds are not
// kept. For TDateTaken::Seconds of an EXIF time ("2024:07:01 14:03:22" is 2024, 7, 1, 14,
// 3, 22). Months and days out of range are not checked: the reader passes what it parsed.
std::int64_t WallClockSeconds(int year, int month, int day, int hour, int minute, int second);

struct TPatternValues {
    std::optional<TDateTaken> DateTaken;
    // The last-write time, seconds since the epoch.
    std::optional<std::int64_t> Modified;
    std::optional<std::string> CameraMake;
    std::optional<std::string> CameraModel;
    std::optional<std::uint32_t> Width;
    std::optional<std::uint32_t> Height;
    std::optional<std::string> Artist;
    std::optional<std::string> Album;
    std::optional<std::string> Title;
    std::optional<std::string> Genre;
    std::optional<std::uint32_t> Year;
    std::optional<std::uint32_t> Track;
    std::optional<std::uint32_t> Disc;
};
