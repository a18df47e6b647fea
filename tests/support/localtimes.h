#pragma once

#include <ctime>

// A broken-down date and time, as the local-time functions give them.
inline std::tm BrokenDownTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm time{};
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    return time;
}

// The time_t of a local date and time.
inline std::time_t LocalTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm local = BrokenDownTime(year, month, day, hour, minute, second);
    local.tm_isdst = -1;
    return std::mktime(&local);
}
