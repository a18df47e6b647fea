/*
 * Runs ReadSubFolders on real folders, made in a temporary folder that each test gets afresh, and
 * checks which entries count as folders, the order of their names and the error for a path that
 * cannot be read. Link adds symbolic links to that tree, and ErrorReading turns a thrown
 * std::runtime_error into text the tests can search.
 */
#include "listing/subfolders.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <unistd.h>

namespace {

using TNames = std::vector<std::string>;

class SubFolders : public ::testing::Test {
protected:
    void Link(const std::string& target, const std::string& name) const {
        ASSERT_EQ(symlink(target.c_str(), (Folder / name).c_str()), 0) << name;
    }

    // The message of the error that reading the folder throws, or "" when it throws none.
    static std::string ErrorReading(const std::string& path) {
        try {
            ReadSubFolders(path);
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        return "";
    }

    TTempFolder Folder;
};

TEST_F(SubFolders, FoldersAndLinksToFoldersInNameOrder) {
    for (const char* name : {"b", "_under", "A", "a", ".hidden", "Zeta"}) {
        Folder.AddFolder(name);
    }
    Folder.AddFile("file.txt");
    Link(Folder / "A", "link to A");
    Link("A", "relative link to A");
    // Following these three ends at a file, at nothing and in an endless loop, so none is listed,
    // and none may make the whole read throw.
    Link(Folder / "file.txt", "link to file");
    Link(Folder / "missing", "broken link");
    Link("loop", "loop");
    // Letters compare as capitals, so "_" (after "Z") follows every letter; names equal but
    // for case come in byte order.
    EXPECT_EQ(ReadSubFolders(Folder.Path()), (TNames{".hidden", "A", "a", "b", "link to A",
                                                     "relative link to A", "Zeta", "_under"}));
}

TEST_F(SubFolders, EmptyFolderAndRootRead) {
    EXPECT_TRUE(ReadSubFolders(Folder.Path()).empty());
    Folder.AddFolder("sub");
    // A final "/" on the path makes no difference to the names read.
    EXPECT_EQ(ReadSubFolders(Folder.Path() + "/"), (TNames{"sub"}));
    EXPECT_FALSE(ReadSubFolders("/").empty());
}

TEST_F(SubFolders, FolderThatCannotBeReadThrowsNamingIt) {
    Folder.AddFile("file");
    Folder.AddFolder("locked");
    for (const std::string& path : {Folder / "missing", Folder / "file", std::string()}) {
        EXPECT_NE(ErrorReading(path).find("\"" + path + "\""), std::string::npos) << path;
    }
    EXPECT_NE(ErrorReading(Folder / "missing").find("No such file"), std::string::npos);
    // Mode 0 does not keep root from reading a folder, so this check is made for other users only.
    if (geteuid() != 0) {
        ASSERT_EQ(chmod((Folder / "locked").c_str(), 0), 0);
        EXPECT_NE(ErrorReading(Folder / "locked"), "");
    }
}

} // namespace
