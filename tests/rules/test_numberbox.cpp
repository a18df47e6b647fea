/*
 * Checks the two steps for a number box separately: reading its text as a whole int or not at all,
 * and bringing a number into the box's range.
 */
#include "rules/numberbox.h"

#include <climits>
#include <gtest/gtest.h>

TEST(NumberBox, ReadsSignedDigitsAndFallsBackToTheMinimum) {
    struct Case {
        const char* Text;
        int Expected;
    };
    const Case cases[] = {
        {"5", 5},
        {"+7", 7},
        {"-99", -99},
        {"000", 0},
        {"999", 999},
        {"", 3},
        {"-", 3},
        {"+", 3},
        {"1.5", 3},
        {"1,5", 3},
        {"abc", 3},
        {" 5", 3},
        {"5 ", 3},
        {"+-5", 3},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", 3},
        {"99999999999999999999", 3},
    };
    // No accepted row expects 3, so a 3 shows that the fallback was taken. The minimum is no lower
    // bound here: "-99" is still read as -99.
    for (const Case& c : cases) {
        EXPECT_EQ(ReadNumberBox(c.Text, 3), c.Expected) << "text \"" << c.Text << '"';
    }
}

TEST(NumberBox, ClampsIntoTheBoxRange) {
    EXPECT_EQ(ClampToBox(0, 1, 255), 1);
    EXPECT_EQ(ClampToBox(300, 1, 255), 255);
    EXPECT_EQ(ClampToBox(42, 1, 255), 42);
}
