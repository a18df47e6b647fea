/*
 * Checks that a missing folder is made together with its parents, each open to its owner alone,
 * and that a file in the way makes the call fail.
 */
#include "files/privatefolder.h"
#include "tests/support/tempfolder.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

TEST(PrivateFolder, MakesMissingFoldersPrivate) {
    const TTempFolder root;
    EXPECT_TRUE(MakePrivateFolder(root / "a/b/c"));
    // Repeating the call on a folder that already exists must succeed too.
    EXPECT_TRUE(MakePrivateFolder(root / "a/b/c"));
    for (const char* folder : {"a", "a/b", "a/b/c"}) {
        struct stat status {};
        ASSERT_EQ(stat((root / folder).c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0700U) << folder;
    }
    WriteFile(root / "file", "");
    EXPECT_FALSE(MakePrivateFolder(root / "file"));
    EXPECT_EQ(errno, ENOTDIR);
    EXPECT_FALSE(MakePrivateFolder(root / "file/sub"));
}

} // namespace
