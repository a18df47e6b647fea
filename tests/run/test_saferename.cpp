/*
 * Holds two rename functions to the same rules: every test body runs once with RenameNoReplace and
 * once with RenameNoReplaceWithoutFlag, which reach it as the suite's parameter. The fixture opens
 * its temporary folder anew for each rename and passes bare names, so both functions work relative
 * to that folder. The tests check the disk as well as the returned bool, because a refused rename
 * must also leave both entries as they were.
 */
#include "run/saferename.h"
#include "tests/support/tempfolder.h"

#include <cerrno>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using TRename = std::function<bool(int, const char*, const char*)>;

// Both the atomic rename and the method for file systems without it must keep these.
class SafeRename : public ::testing::TestWithParam<TRename> {
protected:
    // Renames within the folder, by names, as a run does.
    bool Rename(const std::string& oldName, const std::string& newName) const {
        // The handle must stay a named local: it lives until the call below has returned, so the
        // folder is still open while the rename uses it.
        const TFolderHandle folder(Folder.Path());
        return GetParam()(folder.Get(), oldName.c_str(), newName.c_str());
    }

    TTempFolder Folder;
};

TEST_P(SafeRename, MovesFilesAndFoldersToAFreeName) {
    WriteFile(Folder / "a.txt", "A");
    std::filesystem::create_directory(Folder / "dir");
    WriteFile(Folder / "dir/inner", "I");

    ASSERT_TRUE(Rename("a.txt", "b.txt"));
    ASSERT_TRUE(Rename("dir", "folder"));

    EXPECT_FALSE(std::filesystem::exists(Folder / "a.txt"));
    EXPECT_EQ(ReadFile(Folder / "b.txt"), "A");
    EXPECT_EQ(ReadFile(Folder / "folder/inner"), "I");
}

TEST_P(SafeRename, NeverReplacesATakenName) {
    WriteFile(Folder / "a.txt", "A");
    WriteFile(Folder / "b.txt", "B");
    std::filesystem::create_directory(Folder / "dir");
    std::filesystem::create_directory(Folder / "empty");

    EXPECT_FALSE(Rename("a.txt", "b.txt"));
    // A plain POSIX rename replaces an empty folder with another folder and reports success, so
    // this pair fails only if the function refuses a taken name itself.
    EXPECT_FALSE(Rename("dir", "empty"));
    EXPECT_FALSE(Rename("dir", "b.txt"));

    EXPECT_EQ(ReadFile(Folder / "a.txt"), "A");
    EXPECT_EQ(ReadFile(Folder / "b.txt"), "B");
    EXPECT_TRUE(std::filesystem::is_directory(Folder / "dir"));
    EXPECT_TRUE(std::filesystem::is_directory(Folder / "empty"));
}

TEST_P(SafeRename, RenamesASymbolicLinkItself) {
    WriteFile(Folder / "target", "T");
    std::filesystem::create_symlink("target", Folder / "link");

    ASSERT_TRUE(Rename("link", "moved"));

    // is_symlink looks at the entry itself; a rename that followed the link would have moved the
    // regular file "target" here instead.
    EXPECT_TRUE(std::filesystem::is_symlink(Folder / "moved"));
    EXPECT_EQ(ReadFile(Folder / "target"), "T");
}

TEST_P(SafeRename, FailsForAMissingEntry) {
    EXPECT_FALSE(Rename("missing", "new"));
    EXPECT_FALSE(std::filesystem::exists(Folder / "new"));
}

// Two hard links of one file are two entries, also when their names differ in letter case
// alone: the system would report the rename done and keep both names.
TEST_P(SafeRename, TakesAnotherHardLinkOfTheFileAsATakenName) {
    const std::pair<std::string, std::string> cases[] = {{"a", "b"}, {"Photo.jpg", "photo.jpg"}};
    for (const auto& [oldName, newName] : cases) {
        WriteFile(Folder / oldName, "A");
        std::filesystem::create_hard_link(Folder / oldName, Folder / newName);

        EXPECT_FALSE(Rename(oldName, newName)) << newName;
        // Read errno before any further file call, which could overwrite it.
        EXPECT_EQ(errno, EEXIST) << newName;

        EXPECT_EQ(ReadFile(Folder / oldName), "A");
        // Two links mean both names survived; dropping either would leave a count of 1.
        EXPECT_EQ(std::filesystem::hard_link_count(Folder / newName), 2u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    AtomicAndFallback, SafeRename,
    ::testing::Values(TRename([](int folder, const char* from, const char* to) {
                          // The lambda fixes the fourth argument, so the call fits the
                          // three-argument TRename.
                          return RenameNoReplace(folder, from, to, TWithoutNoReplace::Fail);
                      }),
                      TRename(RenameNoReplaceWithoutFlag)));

} // namespace
