#include "run/filedate.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

std::tm Local(int year, int month, int day, int hour, int minute, int second) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    return local;
}

} // namespace

TEST(FileDate, PacksTheFieldsAndCoversTheYears1980To2107) {
    struct Case {
        std::tm Local;
        TFileDate Expected;
    };
    const Case cases[] = {
        {Local(1979, 12, 31, 23, 59, 59), 0},          {Local(1980, 1, 1, 0, 0, 0), 0x00210000},
        {Local(2024, 6, 15, 12, 0, 1), 0x58CF6000},    {Local(2024, 6, 15, 12, 34, 57), 0x58CF645C},
        {Local(2107, 12, 31, 23, 59, 59), 0xFF9FBF7D}, {Local(2108, 1, 1, 0, 0, 0), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateTimeToFileDate(c.Local), c.Expected)
            << "year " << c.Local.tm_year + 1900 << " second " << c.Local.tm_sec;
    }
}

// In the hour that the change back from summer time repeats, each of the two moments
// keeps its own offset: passing through the file date, which holds no offset, must not
// move a stamp by an hour.
TEST(FileDate, KeepsTheOffsetOfAStampInARepeatedHour) {
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    using namespace std::chrono;
    const sys_days day = 2024y / October / 27;
    const TTimeStamp summer = day + 30min + 1s + 250ms; // 02:30:01 CEST
    const TTimeStamp winter = day + 1h + 30min + 1s;    // 02:30:01 CET
    EXPECT_EQ(DateTimeToUtcFileTime(summer), TTimeStamp(day + 30min));
    EXPECT_EQ(DateTimeToUtcFileTime(winter), TTimeStamp(day + 1h + 30min));
}
