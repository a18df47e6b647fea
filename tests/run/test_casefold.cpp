#include "run/casefold.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct TFoldCase {
    const char* A;
    const char* B;
    bool Equal;
};

// ASCII and Unicode letters fold, full folding lengthens "ß", and bytes that are no UTF-8
// are compared as they are.
TEST(CaseFold, FoldsNamesAsAFolderThatIgnoresCase) {
    const TFoldCase cases[] = {
        {"IMG_0001.JPG", "img_0001.jpg", true},
        {"a.jpg", "b.jpg", false},
        {"a.jpg", "a.jpg.", false},
        {"É.jpg", "é.JPG", true},
        {"É.jpg", "e.jpg", false},
        {"Straße.txt", "STRASSE.TXT", true},
        {"\u212A.txt", "k.txt", true}, // the Kelvin sign, one name with an ASCII letter
        {"A\xFF\xC3.txt", "a\xFF\xC3.TXT", true},
        {"a\xFF.txt", "a\xFE.txt", false},
    };
    for (const TFoldCase& c : cases) {
        EXPECT_EQ(EqualIgnoringCase(c.A, c.B), c.Equal) << c.A << " " << c.B;
        std::string a;
        std::string b;
        FoldCase(c.A, a);
        FoldCase(c.B, b);
        EXPECT_EQ(a == b, c.Equal) << c.A << " " << c.B;
    }
    // "ΐ" folds to three times its bytes, more than the room first offered; the buffer is
    // reused.
    std::string folded = "reused";
    std::string name;
    std::string expected;
    for (int i = 0; i < 100; ++i) {
        name += "ΐ";
        expected += "\u03B9\u0308\u0301";
    }
    FoldCase(name, folded);
    EXPECT_EQ(folded, expected);
}

} // namespace
