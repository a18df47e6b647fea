/*
 * Appends a date to a string by walking a format of % conversions. AppendDate copies literal
 * characters and hands each conversion, with the std::tm, to AppendConversion, which writes
 * numbers through AppendNumber and leaves the rest to strftime through AppendName. The text is
 * only added to, so what the caller put there before stays.
 */
#include "pattern/datetext.h"

#include <charconv>

namespace {

void AppendNumber(std::string& text, long value, int width, char pad = '0') {
    // Room for the 20 characters of the longest 64-bit long with its sign, so to_chars cannot run
    // out of space.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const auto length = static_cast<int>(end - digits);
    if (length < width) {
        text.append(static_cast<std::size_t>(width - length), pad);
    }
    text.append(digits, end);
}

void AppendName(std::string& text, const std::tm& time, char conversion) {
    const char format[] = {'%', conversion, '\0'};
    char name[128];
    // The length is 0 when the locale has no text for the conversion, as some have none for %p,
    // and then nothing is appended.
    const std::size_t length = std::strftime(name, sizeof name, format, &time);
    text.append(name, length);
}

void AppendConversion(std::string& text, const std::tm& time, char conversion) {
    const long year = time.tm_year + 1900L;
    switch (conversion) {
    case 'Y':
        return AppendNumber(text, year, 1);
    case 'y':
        // The remainder of a negative year is negative, so 100 is added: -5 gives 95, while 2024
        // still gives 24.
        return AppendNumber(text, (year % 100 + 100) % 100, 2);
    case 'm':
        return AppendNumber(text, time.tm_mon + 1, 2);
    case 'd':
        return AppendNumber(text, time.tm_mday, 2);
    case 'e':
        return AppendNumber(text, time.tm_mday, 2, ' ');
    case 'H':
        return AppendNumber(text, time.tm_hour, 2);
    case 'I':
        // Hours 0 and 12 both become 12, and 13 becomes 01.
        return AppendNumber(text, time.tm_hour % 12 == 0 ? 12 : time.tm_hour % 12, 2);
    case 'M':
        return AppendNumber(text, time.tm_min, 2);
    case 'S':
        return AppendNumber(text, time.tm_sec, 2);
    case 'j':
        return AppendNumber(text, time.tm_yday + 1, 3);
    case 'u':
        return AppendNumber(text, time.tm_wday == 0 ? 7 : time.tm_wday, 1);
    case 'w':
        return AppendNumber(text, time.tm_wday, 1);
    case 'F':
        AppendNumber(text, year, 4);
        text.push_back('-');
        AppendNumber(text, time.tm_mon + 1, 2);
        text.push_back('-');
        return AppendNumber(text, time.tm_mday, 2);
    case 'T':
        AppendNumber(text, time.tm_hour, 2);
        text.push_back(':');
        AppendNumber(text, time.tm_min, 2);
        text.push_back(':');
        return AppendNumber(text, time.tm_sec, 2);
    case '%':
        text.push_back('%');
        return;
    default:
        return AppendName(text, time, conversion);
    }
}

} // namespace

void AppendDate(std::string& text, const std::tm& time, std::string_view format) {
    for (std::size_t i = 0; i < format.size(); ++i) {
        // A % that ends the format has no conversion after it and is copied as text.
        if (format[i] == '%' && i + 1 < format.size()) {
            AppendConversion(text, time, format[++i]);
        } else {
            text.push_back(format[i]);
        }
    }
}
