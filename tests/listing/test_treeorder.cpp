#include "listing/treeorder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A tree whose folders were entered in another order than their names': b, then a, then
// a's c.
class TreeOrder : public ::testing::Test {
protected:
    TreeOrder() {
        const std::uint32_t b = Folders.Add({.Parent = 0, .Depth = 1, .Name = "b"});
        const std::uint32_t a = Folders.Add({.Parent = 0, .Depth = 1, .Name = "a"});
        const std::uint32_t c = Folders.Add({.Parent = a, .Depth = 2, .Name = "c"});
        Add(c, "z", 5);
        Add(b, "y", 1);
        Add(0, "top", 9);
        Add(a, "x", 3);
        Add(0, "b", 0, true);
        Add(a, "c", 0, true);
        Add(0, "a", 0, true);
    }

    void Add(std::uint32_t folder, const char* name, std::uint64_t size, bool isFolder = false) {
        TListEntry& entry = Entries.emplace_back();
        entry.Name = entry.Preview = name;
        entry.Folder = folder;
        entry.Kind = isFolder ? TEntryKind::Folder : TEntryKind::File;
        isFolder ? SetFolderSize(entry) : SetFileSize(entry, size);
    }

    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const TListEntry& entry : Entries) {
            paths.push_back(Folders.RelativePath(entry.Folder, entry.Name));
        }
        return paths;
    }

    TListFolders Folders;
    TListEntries Entries;
};

// By name folder by folder, the folders in the order of their names, depth first, each
// folder's entries in the designed order; descending all reversed but folders first; by
// size across the tree. The followed entry is found again.
TEST_F(TreeOrder, ByNameFolderByFolderAndByOtherKeysAcrossTheTree) {
    EXPECT_EQ(SortTree(Entries, Folders, {.Key = 1}, 3), std::optional<std::size_t>(4));
    EXPECT_EQ(Paths(), (std::vector<std::string>{"a", "b", "top", "a/c", "a/x", "a/c/z", "b/y"}));
    EXPECT_EQ(SortTree(Entries, Folders, {.Key = -1}), std::nullopt);
    EXPECT_EQ(Paths(), (std::vector<std::string>{"b/y", "a/c/z", "a/c", "a/x", "b", "a", "top"}));
    SortTree(Entries, Folders, {.Key = 3});
    EXPECT_EQ(Paths(), (std::vector<std::string>{"a", "b", "a/c", "b/y", "a/x", "a/c/z", "top"}));
}

} // namespace
