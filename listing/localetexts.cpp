/*
 * Writes sizes and date-times as column texts and parses date-times back into seconds.
 * FormatDateTime and ReadDateTime must agree on one layout, the date and then, except at midnight,
 * a blank and the time. A change to one needs the same change in the other, or the values read
 * back no longer match the texts.
 */
#include "listing/localetexts.h"

#include <array>
#include <chrono>

namespace {

// Seconds from 1970-01-01 00:00 to the date and time of a broken-down time, read as a
// wall-clock reading (no zone). A day of 0 counts as the last day of the month before,
// as strptime leaves it when the format has no day.
TLocalSeconds WallClockSeconds(const std::tm& time) {
    using namespace std::chrono;
    // A tm counts years from 1900 and months from 0: 124 and 6 give July 2024.
    const year_month_day date{year{time.tm_year + 1900},
                              month{static_cast<unsigned>(time.tm_mon + 1)},
                              day{static_cast<unsigned>(time.tm_mday)}};
    const sys_seconds moment =
        sys_days{date} + hours{time.tm_hour} + minutes{time.tm_min} + seconds{time.tm_sec};
    return moment.time_since_epoch().count();
}

} // namespace

std::string FormatSize(std::uint64_t bytes, const TListLocale& locale) {
    std::array<char, 20> digits{};
    std::size_t count = 0;
    // Runs at least once, so 0 gives the digit "0" and count - 1 below cannot wrap.
    do {
        digits[count++] = static_cast<char>('0' + bytes % 10);
        bytes /= 10;
    } while (bytes != 0);

    std::string text;
    text.reserve(count + (count - 1) / 3 * locale.ThousandSeparator.size());
    for (std::size_t i = count; i-- > 0;) {
        text.push_back(digits[i]);
        // Here i digits are still to come: in 1234567 a separator follows the 1 (i = 6) and the 4
        // (i = 3).
        if (i != 0 && i % 3 == 0) {
            text += locale.ThousandSeparator;
        }
    }
    return text;
}

std::string FormatDateTime(const std::tm& localTime, const TListLocale& locale) {
    std::array<char, 256> buffer{};
    std::size_t length =
        std::strftime(buffer.data(), buffer.size(), locale.ShortDateFormat.c_str(), &localTime);
    const bool midnight = localTime.tm_hour == 0 && localTime.tm_min == 0 && localTime.tm_sec == 0;
    if (!midnight && length + 1 < buffer.size()) {
        buffer[length++] = ' ';
        length += std::strftime(buffer.data() + length, buffer.size() - length,
                                locale.LongTimeFormat.c_str(), &localTime);
    }
    return std::string(buffer.data(), length);
}

TLocalSeconds ReadDateTime(const std::string& text, const TListLocale& locale) {
    std::tm time{};
    const char* rest = strptime(text.c_str(), locale.ShortDateFormat.c_str(), &time);
    // Without a blank the time fields keep the zeros they were initialized with, which is
    // midnight.
    if (rest != nullptr && *rest == ' ') {
        rest = strptime(rest + 1, locale.LongTimeFormat.c_str(), &time);
    }
    // Text left over after the last format counts as unreadable, just like a failed parse.
    if (rest == nullptr || *rest != '\0') {
        return UnreadableDateTime;
    }
    return WallClockSeconds(time);
}
