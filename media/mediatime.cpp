/*
 * Turns fixed-width date texts into seconds since the epoch. Both public functions share one
 * parser and differ only in the separators they pass to it. It checks the punctuation first, then
 * the digits, then the ranges, and gives an empty result at the first mismatch.
 */
#include "media/mediatime.h"

#include <charconv>
#include <ctime>

namespace {

struct TDateLayout {
    char DateSeparator;
    char Middle;
};

// Reads digits count digits from text at position into value.
bool ReadNumber(std::string_view text, std::size_t position, std::size_t digits, int& value) {
    if (position + digits > text.size()) {
        return false;
    }
    // from_chars skips no spaces and stops at the first character that is no digit, so "7 " ends
    // one short and is refused, as is a blank field.
    const char* first = text.data() + position;
    const auto [end, error] = std::from_chars(first, first + digits, value);
    return error == std::errc() && end == first + digits;
}

std::optional<std::int64_t> ParseTime(std::string_view text, TDateLayout layout) {
    // YYYY?MM?DD?HH:MM:SS, where ? is the layout's date separator and middle.
    static constexpr std::size_t Length = 19;
    if (text.size() < Length || text[7] != text[4] || text[13] != ':' || text[16] != ':' ||
        text[10] != layout.Middle) {
        return std::nullopt;
    }
    if (text[4] != layout.DateSeparator && text[4] != '-') {
        return std::nullopt;
    }
    std::tm time{};
    if (!ReadNumber(text, 0, 4, time.tm_year) || !ReadNumber(text, 5, 2, time.tm_mon) ||
        !ReadNumber(text, 8, 2, time.tm_mday) || !ReadNumber(text, 11, 2, time.tm_hour) ||
        !ReadNumber(text, 14, 2, time.tm_min) || !ReadNumber(text, 17, 2, time.tm_sec)) {
        return std::nullopt;
    }
    // A zero date, "0000:00:00 00:00:00", has the right shape and is refused here. Second 60 is
    // let through for a leap second, which timegm carries into the next minute.
    if (time.tm_year == 0 || time.tm_mon < 1 || time.tm_mon > 12 || time.tm_mday < 1 ||
        time.tm_mday > 31 || time.tm_hour > 23 || time.tm_min > 59 || time.tm_sec > 60) {
        return std::nullopt;
    }
    // std::tm counts years from 1900 and months from 0: July 2024 becomes 124 and 6.
    time.tm_year -= 1900;
    time.tm_mon -= 1;
    return static_cast<std::int64_t>(timegm(&time));
}

} // namespace

std::optional<std::int64_t> ParseExifTime(std::string_view text) {
    return ParseTime(text, {':', ' '});
}

std::optional<std::int64_t> ParseUtcTime(std::string_view text) {
    return ParseTime(text, {'-', 'T'});
}
