#include "settings/windowplacement.h"

#include <gtest/gtest.h>

namespace {

std::string Text(const TIniText& text) {
    return text.Text();
}

} // namespace

// The section written comes back as it was; a second save replaces it and keeps the rest.
TEST(WindowPlacement, ComesBackAsSavedAndReplacesItsSection) {
    TIniText text("[Look]\nMask=*.jpg\n");
    SaveWindowPlacement(text, {.Left = -20,
                               .Top = 40,
                               .Width = 900,
                               .Height = 600,
                               .Maximized = true,
                               .ColumnWidths = {200, 180, 65, 130}});
    SaveWindowPlacement(text, {.Left = 10,
                               .Top = 20,
                               .Width = 800,
                               .Height = 500,
                               .Maximized = false,
                               .ColumnWidths = {1, 2, 3, 4}});
    EXPECT_EQ(text.FindValue("Look", "Mask"), "*.jpg");
    EXPECT_EQ(Text(text).find("[Window]"), Text(text).rfind("[Window]"));
    const std::optional<TWindowPlacement> placement =
        LoadWindowPlacement(TIniValues(Text(text)), 4);
    ASSERT_TRUE(placement.has_value());
    EXPECT_EQ(placement->Left, 10);
    EXPECT_EQ(placement->Top, 20);
    EXPECT_EQ(placement->Width, 800);
    EXPECT_EQ(placement->Height, 500);
    EXPECT_FALSE(placement->Maximized);
    EXPECT_EQ(placement->ColumnWidths, std::vector<int>({1, 2, 3, 4}));
}

// Without a positive size there is no placement (the designed size stays); column widths
// that are not so many positive integers are dropped, the size kept.
TEST(WindowPlacement, ASizeOrWidthsThatDoNotFitAreLeftOut) {
    for (const char* size : {"", "Width=800\n", "Width=0\nHeight=500\n", "Width=x\nHeight=500\n"}) {
        EXPECT_FALSE(LoadWindowPlacement(TIniValues(std::string("[Window]\n") + size), 4)) << size;
    }
    for (const char* columns : {"", "1,2,3", "1,2,3,4,5", "1,2,,4", "1,2,3,0", "1,2,3,-4",
                                "1,2,3,4,", "a,b,c,d", "1,2,3,4x"}) {
        const std::optional<TWindowPlacement> placement = LoadWindowPlacement(
            TIniValues(std::string("[Window]\nWidth=800\nHeight=500\nColumns=") + columns), 4);
        ASSERT_TRUE(placement.has_value()) << columns;
        EXPECT_EQ(placement->Width, 800);
        EXPECT_TRUE(placement->ColumnWidths.empty()) << columns;
    }
}
