/*
 * Checks two readers of names from text: one takes a new name per line, the other pairs of old and
 * new names. Both refuse the whole text on an error, returning no names along with a message and,
 * for text in lines, the line to show.
 */
#include "renamer/editednames.h"

#include <gtest/gtest.h>

namespace {

// Line N is the new name of entry N: a line deleted, added, emptied or made a path refuses
// the whole text and points at the line.
TEST(EditedNames, TakesOneNameALineAndRefusesAnyLineOutOfStep) {
    // A final newline ends the last line and doesn't start an empty third one.
    EXPECT_EQ(ReadEditedNames("a\nb c\n", 2).Names, (std::vector<std::string>{"a", "b c"}));
    EXPECT_EQ(ReadEditedNames("a\nb c", 2).Names, (std::vector<std::string>{"a", "b c"}));
    struct Case {
        const char* Text;
        std::size_t Entries;
        const char* Error;
        std::size_t Line;
    };
    // A wrong count points at the first line missing or left over: 2 for one line of two, 3 for
    // three.
    const Case cases[] = {
        {"a\n", 2, "The text has 1 line for 2 entries.", 2},
        {"a\nb\nc\n", 2, "The text has 3 lines for 2 entries.", 3},
        {"a\n\nc\n", 3, "Line 2 is empty.", 2},
        {"a\nsub/b\n", 2, "Line 2 holds \"/\".", 2},
        {"", 1, "The text has 0 lines for 1 entry.", 1},
    };
    for (const Case& c : cases) {
        const TEditedNames edited = ReadEditedNames(c.Text, c.Entries);
        EXPECT_EQ(edited.Error.Text(), c.Error) << c.Text;
        EXPECT_EQ(edited.ErrorLine, c.Line) << c.Text;
        EXPECT_TRUE(edited.Names.empty()) << c.Text;
    }
}

TEST(NameList, ReadsTabbedLinesOrNulSeparatedPairs) {
    // The carriage return and the blank line are dropped, and only the first tab splits, so a new
    // name may hold tabs.
    const TNameList tabbed = ReadNameList("a.txt\tb.txt\r\n\nold name\tnew\tname\n", false);
    EXPECT_EQ(tabbed.Error, "");
    EXPECT_EQ(tabbed.Changes, (std::vector<std::pair<std::string, std::string>>{
                                  {"a.txt", "b.txt"}, {"old name", "new\tname"}}));
    // The length is given because the constructor would otherwise stop at the first NUL.
    const std::string pairs("a\nb\0c\0d\0e\0", 10);
    EXPECT_EQ(ReadNameList(pairs, true).Changes,
              (std::vector<std::pair<std::string, std::string>>{{"a\nb", "c"}, {"d", "e"}}));

    const TNameList noTab = ReadNameList("a\tb\nc d\n", false);
    EXPECT_EQ(noTab.Error, "Line 2 has no tab between the old and the new name.");
    EXPECT_EQ(noTab.ErrorLine, 2u);
    EXPECT_TRUE(noTab.Changes.empty());
    // Three names leave "c" without a partner.
    EXPECT_NE(ReadNameList(std::string("a\0b\0c", 5), true).Error, "");
}

} // namespace
