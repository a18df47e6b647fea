#include "tests/renamer/renamerfixture.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

// A folder renamer over a folder tree: a folder A holding a folder B, a file in each, and a
// file of the same name in both.
class TreeRenamer : public TRenamerFixture {
protected:
    void SetUp() override {
        Folder.AddFolder("A");
        Folder.AddFolder("A/B");
        for (const char* name : {"t", "A/x", "A/same", "A/B/z", "A/B/same"}) {
            WriteFile(Folder / name, name);
        }
        Renamer.SetLook({.Recursive = true});
    }

    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (std::size_t row = 0; row < Renamer.Entries().size(); ++row) {
            paths.push_back(Renamer.RelativePath(row));
        }
        return paths;
    }

    std::set<std::string> PathsOnDisk() const {
        std::set<std::string> paths;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Folder.Path())) {
            paths.insert(std::filesystem::relative(entry.path(), Folder.Path()).string());
        }
        return paths;
    }

    std::size_t RowOf(const std::string& path) const {
        const std::vector<std::string> paths = Paths();
        return static_cast<std::size_t>(std::find(paths.begin(), paths.end(), path) -
                                        paths.begin());
    }
};

// Listed on its own thread folder by folder, numbered per folder, a name given by hand to one
// of two entries of the same name, the folders renamed in the same run as their contents;
// Undo gives every name back.
TEST_F(TreeRenamer, ListsNumbersPerFolderRunsAndUndoesAcrossTheTree) {
    Renamer.StartRefill(Folder.Path(), "");
    Renamer.WaitForList();
    EXPECT_EQ(Paths(),
              (std::vector<std::string>{"A", "t", "A/B", "A/same", "A/x", "A/B/same", "A/B/z"}));
    Renamer.SelectAll();
    Rules.NumberMode = nmNamePrefix;
    Rules.NumberPerFolder = true;
    Renamer.Preview(TPreparedRules(Rules));
    Renamer.EditByHand({{RowOf("A/B/same"), "mine"}});
    EXPECT_EQ(Previews(),
              (std::vector<std::string>{"1A", "2t", "1B", "2same", "3x", "mine", "2z"}));
    EXPECT_EQ(Renamer.CurrentPlan().ConflictCount, 0u);

    Renamer.StartRun(false, Environment());
    AwaitWork();
    const std::set<std::string> renamed{"1A",       "1A/1B", "1A/1B/mine", "1A/1B/2z",
                                        "1A/2same", "1A/3x", "2t"};
    EXPECT_EQ(PathsOnDisk(), renamed);
    EXPECT_EQ(Paths(), (std::vector<std::string>{"1A", "2t", "1A/1B", "1A/2same", "1A/3x",
                                                 "1A/1B/mine", "1A/1B/2z"}));
    EXPECT_EQ(ReadFile(Folder / "1A/1B/mine"), "A/B/same");

    const std::optional<TLastRun> lastRun = ReadLastRun(Journals.Path());
    ASSERT_TRUE(lastRun.has_value());
    const TUndoResult undone = Renamer.Undo(*lastRun, [](std::size_t) { return true; });
    EXPECT_EQ(undone.Restored.size(), 7u);
    EXPECT_TRUE(undone.Skipped.empty());
    EXPECT_EQ(PathsOnDisk(),
              (std::set<std::string>{"A", "A/B", "A/B/same", "A/B/z", "A/same", "A/x", "t"}));
}

// Conflicts belong to one folder: a new name held in its own folder is one, the same new
// name in another folder none; a refill by the designed look lists the folder alone again.
TEST_F(TreeRenamer, ConflictsArePerFolderAndTheDesignedLookListsOneFolder) {
    Renamer.Refill(Folder.Path(), "x z");
    EXPECT_EQ(Paths(), (std::vector<std::string>{"A/x", "A/B/z"}));
    Renamer.SelectAll();
    Rules.NameMode = tmReplace;
    const auto conflicts = [&](const char* newName) {
        Rules.NameValueStr = newName;
        Renamer.Preview(TPreparedRules(Rules));
        return std::vector<int>{Renamer.Conflict(0), Renamer.Conflict(1)};
    };
    EXPECT_EQ(conflicts("new"), (std::vector<int>{rcNone, rcNone}));
    // Each folder holds an unlisted "same".
    EXPECT_EQ(conflicts("same"), (std::vector<int>{rcTaken, rcTaken}));

    Renamer.SetLook({});
    Renamer.Refill(Folder.Path(), "");
    EXPECT_EQ(Paths(), (std::vector<std::string>{"A", "t"}));
    EXPECT_FALSE(Renamer.Folders().IsTree());
}

} // namespace
