/*
 * Checks the two halves of mask handling: splitting a typed text into a list of masks, and
 * matching one name against one mask. Both are plain tables of cases, and a failure prints the
 * text, or the name and mask, in brackets so that blanks show.
 */
#include "listing/masks.h"

#include <gtest/gtest.h>

namespace {

struct TSplitCase {
    std::string Text;
    TMaskList Masks;
};

// An empty text means all entries, but a blank one gives no masks at all. Blanks and commas
// separate, and runs of them add no empty masks; a semicolon does not separate. Quotes protect
// separators, yet the quoted text is still trimmed, and dropped if empty. An unclosed quote runs
// to the end.
TEST(MaskList, SplitsLikeCommaText) {
    const TSplitCase cases[] = {
        {"", {"*.*"}},
        {"   ", {}},
        {"*.txt *.doc", {"*.txt", "*.doc"}},
        {"*.txt,*.doc", {"*.txt", "*.doc"}},
        {" *.txt , *.doc ", {"*.txt", "*.doc"}},
        {"*.txt\t\n*.doc", {"*.txt", "*.doc"}},
        {"*.txt;*.doc", {"*.txt;*.doc"}},
        {"a,,,b,", {"a", "b"}},
        {"\"my file*\",x", {"my file*", "x"}},
        {"\"a,b\"", {"a,b"}},
        {"\" padded \"", {"padded"}},
        {"\"\",a", {"a"}},
        {"\"open ended, still", {"open ended, still"}},
        {"\"a b\"c", {"a b", "c"}},
        {"*.txt *.txt", {"*.txt", "*.txt"}},
        {"\xC3\xA9*", {"\xC3\xA9*"}},
    };
    for (const TSplitCase& c : cases) {
        EXPECT_EQ(BuildMaskList(c.Text), c.Masks) << "text: [" << c.Text << "]";
    }
}

struct TMatchCase {
    std::string Name;
    std::string Mask;
    bool Matches;
};

// A final ".*" also accepts a name without a dot, so "READ*.*" matches "README". Square brackets
// and semicolons stand for themselves. A star may have to give up a first partial match: in
// "abcabd" the mask "*abd" fails at the first "ab" and succeeds at the second.
TEST(MaskMatch, WildcardsCaseAndFinalDotStar) {
    const TMatchCase cases[] = {
        {"a.txt", "*.*", true},
        {"README", "*.*", true},
        {".bashrc", "*.*", true},
        {"archive.tar.gz", "*.*", true},
        {"README", "READ*.*", true},
        {"notes", "*.txt", false},
        {"a.TXT", "*.txt", true},
        {"A.txt", "a.TXT", true},
        {"a.txt", "?.txt", true},
        {"ab.txt", "?.txt", false},
        {"\xC3\xA9.txt", "?.txt", true},         // one two-byte character
        {"\xE2\x82\xAC", "*??", false},          // one three-byte character is not two
        {"\xFF.txt", "?.txt", true},             // a stray byte counts as one character
        {"\xC3\xA9.txt", "\xC3\x89.txt", false}, // only ASCII letters ignore case
        {"[a].txt", "[a].txt", true},
        {"a.txt", "[a].txt", false},
        {"a.txt;b.doc", "*.txt;*.doc", true},
        {"a.txt", "*.txt;*.doc", false},
        {"abcabd", "*abd", true},
        {"abcab", "*abd", false},
        {"", "*", true},
        {"x", "", false},
        {"my file.txt", "my file*", true},
    };
    for (const TMatchCase& c : cases) {
        EXPECT_EQ(MatchesMask(c.Name, c.Mask), c.Matches)
            << "name [" << c.Name << "] mask [" << c.Mask << "]";
    }
}

} // namespace
