#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Which of a file's contents a read looks at. A read opens only the libraries it is asked
// for, so a template that needs audio tags never parses a photo's EXIF.
enum class TMediaParts : std::uint8_t {
    None = 0,
    Photo = 1,
    Audio = 2,
    Video = 4,
    All = 7,
};

constexpr TMediaParts operator|(TMediaParts left, TMediaParts right) {
    return static_cast<TMediaParts>(static_cast<std::uint8_t>(left) |
                                    static_cast<std::uint8_t>(right));
}

constexpr TMediaParts operator&(TMediaParts left, TMediaParts right) {
    return static_cast<TMediaParts>(static_cast<std::uint8_t>(left) &
                                    static_cast<std::uint8_t>(right));
}

// True when every part of wanted is in parts.
constexpr bool HasParts(TMediaParts parts, TMediaParts wanted) {
    return (parts & wanted) == wanted;
}

// Where a date taken came from, which also says how its seconds count.
enum class TTakenSource : std::uint8_t {
    // The camera's wall clock as the EXIF text writes it, with no time zone: the seconds
    // are counted as if that clock showed UTC (timegm), so gmtime gives the text back.
    ExifOriginal,
    ExifDigitized,
    // A video container's creation time: true seconds since the epoch (UTC).
    VideoCreation,
};

struct TTakenTime {
    std::int64_t Seconds = 0;
    TTakenSource Source = TTakenSource::ExifOriginal;

    bool operator==(const TTakenTime&) const = default;
};

// What one read found in a file. A field the file lacks is empty (std::nullopt), and so is
// a text tag that is present but empty. Texts are returned exactly as the file holds them
// (control characters and "/" included): making a name of them is the caller's job.
struct TMediaFields {
    std::optional<TTakenTime> Taken;
    std::optional<std::string> Make;
    std::optional<std::string> Model;
    std::optional<std::uint32_t> Width;
    std::optional<std::uint32_t> Height;

    std::optional<std::string> Artist;
    std::optional<std::string> Album;
    std::optional<std::string> Title;
    std::optional<std::string> Genre;
    std::optional<std::uint32_t> Year;
    std::optional<std::uint32_t> Track;
    std::optional<std::uint32_t> Disc;

    // The reason, in words, when the file could not be read (no permission, corrupt or
    // truncated); empty when it was read, even if it held none of the fields.
    std::string Error;

    bool operator==(const TMediaFields&) const = default;
};
