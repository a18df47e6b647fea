/*
 * Runs each transform mode over one part of a file name and compares the rejoined name with a
 * table or a literal. ApplyNameRule and ApplyExtensionRule split at the last dot, change their own
 * part and join the two again, so an expected result covers the untouched part as well. The
 * helpers NameRule and ExtensionRule take the mode, then the text operand, then the count or
 * position. ProperCase is also called directly, without a split.
 */
#include "rules/rules.h"
#include "tests/rules/ruletesthelpers.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

// Every mode on the part abcdef with the text "-", for counts from the "0 or less" column
// to the "7 or more" column. The name and extension rules are twins: both are checked.
TEST(TransformModes, AbcdefTableForEveryModeAndCount) {
    // Each count is paired by index with the result column it must give: 2 uses column 2, while 7,
    // 255 and INT_MAX share column 5. The two arrays must stay equally long. The extreme values
    // also catch count arithmetic that overflows.
    const int counts[] = {INT_MIN, -3, 0, 1, 2, 5, 6, 7, 255, INT_MAX};
    const int column[] = {0, 0, 0, 1, 2, 3, 4, 5, 5, 5};
    struct Row {
        int Mode;
        const char* Results[6]; // N <= 0, 1, 2, 5, 6, >= 7
    };
    // Infix positions start at 1: N = 2 puts the text before the second character, "a-bcdef", and
    // 7 puts it after the last. Swap moves the first N characters to the end, so 2 gives "cdefab",
    // and 6 or more changes nothing.
    const Row rows[] = {
        {tmPrefix, {"-abcdef", "-abcdef", "-abcdef", "-abcdef", "-abcdef", "-abcdef"}},
        {tmInfix, {"-abcdef", "-abcdef", "a-bcdef", "abcd-ef", "abcde-f", "abcdef-"}},
        {tmSuffix, {"abcdef-", "abcdef-", "abcdef-", "abcdef-", "abcdef-", "abcdef-"}},
        {tmReplace, {"-", "-", "-", "-", "-", "-"}},
        {tmLeft, {"", "a", "ab", "abcde", "abcdef", "abcdef"}},
        {tmRight, {"", "f", "ef", "bcdef", "abcdef", "abcdef"}},
        {tmLeftTrim, {"abcdef", "bcdef", "cdef", "f", "", ""}},
        {tmRightTrim, {"abcdef", "abcde", "abcd", "a", "", ""}},
        {tmSwap, {"abcdef", "bcdefa", "cdefab", "fabcde", "abcdef", "abcdef"}},
        {tmReverse, {"fedcba", "fedcba", "fedcba", "fedcba", "fedcba", "fedcba"}},
        {tmUpperCase, {"ABCDEF", "ABCDEF", "ABCDEF", "ABCDEF", "ABCDEF", "ABCDEF"}},
        {tmLowerCase, {"abcdef", "abcdef", "abcdef", "abcdef", "abcdef", "abcdef"}},
        {tmProperCase, {"Abcdef", "Abcdef", "Abcdef", "Abcdef", "Abcdef", "Abcdef"}},
    };
    for (const Row& row : rows) {
        for (std::size_t i = 0; i < std::size(counts); ++i) {
            const std::string expected = row.Results[column[i]];
            EXPECT_EQ(ApplyNameRule(NameRule(row.Mode, "-", counts[i]), "abcdef.x"),
                      expected + ".x")
                << "name mode " << row.Mode << ", N " << counts[i];
            EXPECT_EQ(ApplyExtensionRule(ExtensionRule(row.Mode, "-", counts[i]), "n.abcdef"),
                      "n." + expected)
                << "extension mode " << row.Mode << ", N " << counts[i];
        }
    }
}

TEST(TransformModes, WorkOnTheirPartAlone) {
    EXPECT_EQ(ApplyNameRule(NameRule(tmUpperCase), "photo.jpg"), "PHOTO.jpg");
    EXPECT_EQ(ApplyExtensionRule(ExtensionRule(tmProperCase), "photo.jpg"), "photo.Jpg");
    EXPECT_EQ(ApplyNameRule(NameRule(tmReplace), "photo.jpg"), ".jpg");
    // An emptied extension still leaves the dot of the join. The same join gives "readme." below,
    // where the name had no dot at all.
    EXPECT_EQ(ApplyExtensionRule(ExtensionRule(tmReplace), "photo.jpg"), "photo.");
    EXPECT_EQ(ApplyExtensionRule(ExtensionRule(tmSuffix, "txt"), "readme"), "readme.txt");
    EXPECT_EQ(ApplyExtensionRule(ExtensionRule(tmUpperCase), "readme"), "readme.");
    EXPECT_EQ(ApplyNameRule(NameRule(tmInfix, "", 3), "abc.x"), "abc.x");
    // Text operands are inserted unaltered, separators included.
    EXPECT_EQ(ApplyNameRule(NameRule(tmPrefix, "a.b\\c:"), "x.y"), "a.b\\c:x.y");
}

TEST(TransformModes, EmptyNamePartOfADotFile) {
    // The only dot comes first, so the name part is empty. Modes that take, drop or reorder
    // characters must cope with a count of 2 on no characters.
    for (const int mode : {tmUpperCase, tmLeft, tmRightTrim, tmSwap, tmReverse}) {
        EXPECT_EQ(ApplyNameRule(NameRule(mode, "x", 2), ".htaccess"), ".htaccess") << mode;
    }
    for (const int mode : {tmPrefix, tmSuffix, tmReplace}) {
        EXPECT_EQ(ApplyNameRule(NameRule(mode, "x"), ".htaccess"), "x.htaccess") << mode;
    }
    // In an empty part the start and the end coincide, so every position, negative or too large,
    // inserts at the same place.
    for (const int position : {-1, 0, 1, 2, 14, 255}) {
        EXPECT_EQ(ApplyNameRule(NameRule(tmInfix, "x", position), ".htaccess"), "x.htaccess")
            << position;
    }
}

TEST(TransformModes, ModesOutsideTheListChangeNothingButTheJoin) {
    for (const int mode : {14, 15, 1000}) {
        EXPECT_EQ(ApplyExtensionRule(ExtensionRule(mode, "x", 2), "a.b"), "a.b");
    }
    // An unknown mode still splits and joins, which is why "readme" gains a dot while "a.b" above
    // comes back unchanged.
    for (const int mode : {14, 16, 1000}) {
        EXPECT_EQ(ApplyNameRule(NameRule(mode, "x", 2), "readme"), "readme.");
    }
}

// Counts and positions are in characters; case changes touch ASCII letters only.
TEST(TransformModes, CountUtf8Characters) {
    struct Case {
        int Mode;
        int Count;
        const char* Part;
        const char* Result;
    };
    // The characters of "a€𝄞b" take 1, 3, 4 and 1 bytes, so reversing by bytes would break them.
    // In "a\xe2\x82" the sequence is cut short, so each of its bytes counts alone and the last one
    // is "\x82". Some literals are split in two because a hex escape would otherwise swallow a
    // following a or b as another digit.
    const Case cases[] = {
        {tmReverse, 1, "café", "éfac"},
        {tmReverse, 1, "a€𝄞b", "b𝄞€a"},
        {tmLeft, 1, "élan", "é"},
        {tmRight, 2, "naïve", "ve"},
        {tmRight, 4, "naïve", "aïve"},
        {tmLeftTrim, 1, "élan", "lan"},
        {tmRightTrim, 1, "café", "caf"},
        {tmSwap, 1, "éa", "aé"},
        {tmInfix, 2, "éa", "é-a"},
        {tmUpperCase, 1, "élan", "éLAN"},
        {tmProperCase, 1, "élan ÉTÉ", "élan ÉtÉ"},
        // Bytes that are not UTF-8 count one each and stay intact.
        {tmLeft, 1,
         "\xff\xfe"
         "ab",
         "\xff"},
        {tmReverse, 1,
         "a\xff"
         "b",
         "b\xff"
         "a"},
        {tmReverse, 1,
         "\xc3"
         "a",
         "a\xc3"},
        {tmRight, 1, "a\xe2\x82", "\x82"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            ApplyExtensionRule(ExtensionRule(c.Mode, "-", c.Count), std::string("n.") + c.Part),
            std::string("n.") + c.Result)
            << "mode " << c.Mode << " on " << c.Part;
    }
}

TEST(ProperCase, OnlyTheBlankStartsAWord) {
    // A digit uses up the start of a word, so "1st" keeps its small s. A tab, a hyphen, an
    // apostrophe and an underscore start no word.
    const std::pair<const char*, const char*> cases[] = {
        {"hELLO wORLD", "Hello World"},
        {"mary-ann o'neil", "Mary-ann O'neil"},
        {" lead", " Lead"},
        {"two  blanks", "Two  Blanks"},
        {"1st place_winner", "1st Place_winner"},
        {"", ""},
        {"a\tb", "A\tb"},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(ProperCase(input), expected) << input;
    }
}

} // namespace
