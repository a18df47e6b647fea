/*
 * Checks the folder lookups against environment variables that the fixture points into a fresh
 * temporary folder, so the expected paths do not depend on who runs the tests.
 */
#include "settings/specialfolder.h"
#include "userfolders.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using SpecialFolder = UserFolders;

TEST_F(SpecialFolder, FollowsTheUsersFoldersWithoutATrailingSlash) {
    EXPECT_EQ(GetSpecialFolder(sfDesktop), FHome + "/Desktop");
    EXPECT_EQ(GetSpecialFolder(sfDocuments), FHome + "/Documents");
    EXPECT_EQ(GetSpecialFolder(sfApplicationData), FConfig);
    // The fixture sets TMPDIR with a slash at its end, so this fails unless the lookup cuts it
    // off.
    EXPECT_EQ(GetSpecialFolder(sfTemporary), FTemp);
    EXPECT_EQ(GetSpecialFolder(3), FConfig + "/autostart");
}

TEST_F(SpecialFolder, ApplicationDataFallsBackToTheHomeConfigurationFolder) {
    Set("XDG_CONFIG_HOME", std::nullopt);
    EXPECT_EQ(GetSpecialFolder(sfApplicationData), FHome + "/.config");
}

TEST_F(SpecialFolder, KindsWithoutAFolderHereGiveTheEmptyText) {
    for (const std::uint8_t kind : {1, 7, 17, 18, 20, 21, 26, 27, 255}) {
        // Widened to int, as a std::uint8_t would be printed as a character.
        EXPECT_EQ(GetSpecialFolder(kind), "") << "kind " << int{kind};
    }
}

// The user folders follow the desktop's list of them, and their usual names where it has
// none.
TEST_F(SpecialFolder, UserFoldersFollowTheDesktopsList) {
    EXPECT_EQ(GetUserFolder(TUserFolder::Home), FHome);
    EXPECT_EQ(GetUserFolder(TUserFolder::Music), FHome + "/Music");
    EXPECT_EQ(GetUserFolder(TUserFolder::Downloads), FHome + "/Downloads");
    std::filesystem::create_directories(FConfig);
    // The unnamed stream is closed at the end of this statement, so the list is complete before
    // the lookups below.
    std::ofstream(FConfig + "/user-dirs.dirs")
        << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\nXDG_VIDEOS_DIR=\"$HOME/Filme\"\n";
    // Lookups already ran without the list, so keeping their first reading would fail here.
    EXPECT_EQ(GetUserFolder(TUserFolder::Pictures), FHome + "/Bilder");
    EXPECT_EQ(GetUserFolder(TUserFolder::Videos), FHome + "/Filme");
}
