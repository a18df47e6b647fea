#include "run/filedate.h"
#include "tests/support/localtimes.h"

#include <cstdlib>
#include <gtest/gtest.h>

TEST(FileDate, PacksTheFieldsAndCoversTheYears1980To2107) {
    struct Case {
        std::tm Local;
        TFileDate Expected;
    };
    const Case cases[] = {
        {BrokenDownTime(1979, 12, 31, 23, 59, 59), 0},
        {BrokenDownTime(1980, 1, 1, 0, 0, 0), 0x00210000},
        {BrokenDownTime(2024, 6, 15, 12, 0, 1), 0x58CF6000},
        {BrokenDownTime(2024, 6, 15, 12, 34, 57), 0x58CF645C},
        {BrokenDownTime(2107, 12, 31, 23, 59, 59), 0xFF9FBF7D},
        {BrokenDownTime(2108, 1, 1, 0, 0, 0), 0},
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
