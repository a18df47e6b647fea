/*
 * Runs MakeSafe on the end of a string, from a given offset on, and checks what becomes of
 * slashes, control characters and outer spaces there.
 */
#include "pattern/safetext.h"

#include <gtest/gtest.h>

namespace {

TEST(SafeText, MakesTheTailASafePieceOfAName) {
    struct Case {
        std::string Value;
        const char* Expected;
    };
    const Case cases[] = {
        {"AC/DC", "AC_DC"},
        {"../..", ".._.."},
        {"  Artist  ", "Artist"},
        {std::string("a\0b", 3), "ab"},
        {"a\tb\nc\x7F"
         "d\x1B",
         "abcd"},
        {" \x01 x \x02 ", "x"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
        {"a\xC2\x85"
         "b\xC2\xA0",
         "ab\xC2\xA0"},
        {"   ", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        // The prefix ends in a space that trimming must not reach: the value "   " leaves "keep "
        // whole.
        std::string name = "keep ";
        name += c.Value;
        MakeSafe(name, 5);
        EXPECT_EQ(name, std::string("keep ") + c.Expected);
    }
}

} // namespace
