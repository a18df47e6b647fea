/*
 * Checks how EXIF and video time texts become seconds since 1970, and which texts are refused.
 */
#include "media/mediatime.h"

#include <gtest/gtest.h>

TEST(MediaTime, ReadsTheWallClockAndRefusesWhatIsNoDate) {
    // Fractions and zone offsets after the seconds are ignored: "14:03:22.123+02:00" gives
    // 1719842602, as without them, not the 1719835402 of 12:03:22 UTC.
    const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
        {"2024:07:01 14:03:22", 1719842602},
        {"2024-07-01 14:03:22", 1719842602},
        {"2024:07:01 14:03:22.123+02:00", 1719842602},
        {"1970:01:01 00:00:00", 0},
        {"0000:00:00 00:00:00", std::nullopt},
        {"    :  :     :  :  ", std::nullopt},
        {"2024:13:01 14:03:22", std::nullopt},
        {"2024:07:01T14:03:22", std::nullopt},
        {"2024:07:01 14:03", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(ParseExifTime(text), expected) << text;
    }
}

TEST(MediaTime, ReadsAVideosUtcCreationTime) {
    EXPECT_EQ(ParseUtcTime("2024-07-01T14:03:22.000000Z"), 1719842602);
    EXPECT_EQ(ParseUtcTime("2024-07-01 14:03:22"), std::nullopt);
}
