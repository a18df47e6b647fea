/*
 * Checks the number rule and the special rules, mostly by calling each rule directly on a name,
 * and through ComputePreview where the finished name or the order of the rules matters. A direct
 * call can leave a final dot on a name without an extension, which the preview calls here do not
 * show. The expected texts therefore depend on which of the two a test calls.
 */
#include "rules/rules.h"
#include "tests/rules/ruletesthelpers.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

TEST(NumberRule, PlacesThePaddedNumberByMode) {
    struct Case {
        int Mode, Start, Increment, Pad;
        const char* Name;
        int Ordinal;
        const char* Result;
    };
    // The number is the start plus the ordinal times the increment: start 10, increment 5 and
    // ordinal 2 give 20. The pad is a minimum count of digits, so 1998 stays whole at pad 3, and
    // the sign is not counted: -5 at pad 3 gives "-005".
    const Case cases[] = {
        {nmNamePrefix, 1, 1, 3, "a.txt", 0, "001a.txt"},
        {nmNamePrefix, 1, 1, 3, "b.txt", 1, "002b.txt"},
        {nmNamePrefix, 1, 1, 3, "c.txt", 2, "003c.txt"},
        {nmNameReplace, 10, 5, 2, "x.jpg", 0, "10.jpg"},
        {nmNameReplace, 10, 5, 2, "z.jpg", 2, "20.jpg"},
        {nmExtensionSuffix, 1, 1, 1, "readme", 0, "readme.1"},
        {nmExtensionSuffix, 1, 1, 1, "notes.txt", 9, "notes.txt10"},
        {nmExtensionPrefix, 7, 1, 2, "song.mp3", 0, "song.07mp3"},
        {nmExtensionPrefix, 7, 1, 2, ".htaccess", 0, ".07htaccess"},
        {nmExtensionReplace, 3, 1, 1, "a.txt", 0, "a.3"},
        {nmNameSuffix, 999, 999, 3, "a.txt", 1, "a1998.txt"},
        {nmNameSuffix, 1, 1, 1, "readme", 0, "readme1."},
        // Values only reachable while a box is being typed in.
        {nmNameSuffix, -5, 1, 3, "a", 0, "a-005."},
        {nmNameSuffix, 0, 1, 0, "a", 0, "a0."},
        {nmNameSuffix, 7, 1, 0, "a", 0, "a7."},
        {nmNameSuffix, 5, 0, 1, "a", 3, "a5."},
        {nmNameSuffix, 5, -2, 1, "a", 4, "a-3."},
        {nmNameSuffix, 1, 1, 9, "a", 0, "a000000001."},
        // 32-bit arithmetic wraps around as two's complement does.
        {nmNameSuffix, 999, 999, 3, "a", INT_MAX, "a-2147483648."},
        {nmNameSuffix, INT_MAX, 1, 1, "a", 1, "a-2147483648."},
        {nmNameSuffix, INT_MIN, -1, 12, "a", 0, "a-002147483648."},
        // Modes outside the list only split and join.
        {7, 1, 1, 1, "a.b", 0, "a.b"},
        {0, 1, 1, 1, "a", 0, "a"},
        {-1, 1, 1, 1, "a", 0, "a"},
    };
    for (const Case& c : cases) {
        const TRuleSet rules = NumberRule(c.Mode, c.Start, c.Increment, c.Pad);
        EXPECT_EQ(ApplyNumberRule(rules, c.Name, c.Ordinal), c.Result)
            << "mode " << c.Mode << " start " << c.Start << " inc " << c.Increment << " pad "
            << c.Pad << " on " << c.Name << " #" << c.Ordinal;
    }
}

// A pad typed near the top of the box's integer range asks for more digits than any file
// system takes in a name: the padding stops just past that limit, so the name comes out
// too long to be valid instead of gigabytes long.
TEST(NumberRule, APadBeyondTheLongestNameStopsJustPastIt) {
    const std::size_t longestName = 255;
    // From 256 up, the pad has no further effect: 255 zeros and the "1" make 256 characters, one
    // more than the longest name.
    for (const int pad : {256, 257, 100000, INT_MAX}) {
        const std::string name =
            ComputePreview(NumberRule(nmNameReplace, 1, 1, pad), "a", 0, false);
        EXPECT_EQ(name, std::string(longestName, '0') + "1") << pad;
    }
    // A pad of 255 is still honoured in full. The 3 further characters are the minus sign, the "a"
    // and the final dot of a direct call.
    EXPECT_EQ(ApplyNumberRule(NumberRule(nmNamePrefix, -7, 1, 255), "a", 0).size(),
              longestName + 3);
}

TEST(SpecialRules, UnderscoresAndBlankRunsPerPart) {
    struct Case {
        const char* Input;
        const char* UnderscoresOnly;
        const char* DuplicatedBlanksOnly;
        const char* Both;
    };
    // With both switches on, underscores must become spaces before runs are shortened: "a _ b"
    // first turns into three blanks, then into one. A run at the start shrinks to one blank but is
    // not trimmed away, and tabs do not count as blanks.
    const Case cases[] = {
        {"my__big___file.txt", "my  big   file.txt", "my__big___file.txt", "my big file.txt"},
        {"a   b.t  x", "a   b.t  x", "a b.t x", "a b.t x"},
        {"  lead .txt", "  lead .txt", " lead .txt", " lead .txt"},
        {"a _ b.txt", "a   b.txt", "a _ b.txt", "a b.txt"},
        {"a  .  b", "a  .  b", "a . b", "a . b"},
        {"x_\t\ty", "x \t\ty.", "x_\t\ty.", "x \t\ty."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ApplySpecialRules(SpecialRules(true, false), c.Input), c.UnderscoresOnly);
        EXPECT_EQ(ApplySpecialRules(SpecialRules(false, true), c.Input), c.DuplicatedBlanksOnly);
        EXPECT_EQ(ApplySpecialRules(SpecialRules(true, true), c.Input), c.Both);
    }
    // With both switches off the name comes back as it was, without the final dot that "x_\t\ty"
    // gains above.
    EXPECT_EQ(ApplySpecialRules(SpecialRules(false, false), "a__b"), "a__b");
}

// The special rules have to run after the name rule: the prefix first gives "new_photo.jpg", and
// its underscore is then replaced too.
TEST(SpecialRules, CleanWhatTheOtherRulesBroughtIn) {
    TRuleSet rules = NameRule(tmPrefix, "new_");
    rules.NonLettersNumbersToSpaces = true;
    EXPECT_EQ(ComputePreview(rules, "photo.jpg", 0, false), "new photo.jpg");
}

} // namespace
