#include "renamer/folderwork.h"
#include "tests/support/tempfolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

class TToldChanges : public TRenamerObserver {
public:
    void EntryRenamed(std::size_t row, std::string_view oldName) override {
        Renamed.push_back(std::to_string(row) + ":" + std::string(oldName));
    }
    void EntryRestored(const TRestoredEntry& entry) override { Restored.push_back(entry.OldName); }

    std::vector<std::string> Renamed;
    std::vector<std::string> Restored;
};

// A list of a.txt (listed twice), b.txt and c.txt; a.txt and b.txt are given names, and
// a.txt also has a name given by hand.
class FolderWork : public ::testing::Test {
protected:
    static inline const TListLocale Locale{",", "%d/%m/%Y", "%H:%M:%S"};

    FolderWork() {
        for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
            WriteFile(Folder / name, name);
        }
        FillFileList(Entries, Path, "a.txt *.txt", Locale);
        Names.SetGiven({"a.txt", "b.txt"});
        Names.EditByHand("a.txt", "x.txt");
        Work.SetObserver(&Told);
    }

    // Renames the first listing of a.txt to x.txt and b.txt to y.txt.
    TRunOrder Order() {
        Entries[0].Selected = Entries[2].Selected = true;
        Entries[0].Preview = "x.txt";
        Entries[2].Preview = "y.txt";
        TRunOrder order;
        order.Plan = PlanRenames(Entries, {}, 255);
        order.Environment.Locale = Locale;
        order.Environment.JournalFolder = Journals.Path();
        return order;
    }

    std::vector<std::string> Listed() const {
        std::vector<std::string> names;
        for (const TListEntry& entry : Entries) {
            names.emplace_back(entry.Name);
        }
        return names;
    }

    void AwaitWork() {
        while (Work.Working()) {
            Work.Take();
        }
    }

    TTempFolder Folder;
    TTempFolder Journals;
    const std::string Path = Folder.Path();
    TListEntries Entries;
    TFollowedNames Names;
    TToldChanges Told;
    TListFolders Folders;
    TFolderWork Work{{Entries, Path, Names, Folders}};
};

// A run on its own thread gives the list each rename, and once it ends the other listing of
// a renamed name and the given names follow; its Undo gives the names back.
TEST_F(FolderWork, AStartedRunAndItsUndoAreFollowedInTheList) {
    ASSERT_EQ(Listed(), (std::vector<std::string>{"a.txt", "a.txt", "b.txt", "c.txt"}));
    Work.StartRun(Order());
    EXPECT_TRUE(Work.Running());
    AwaitWork();
    EXPECT_FALSE(Work.Running());
    EXPECT_EQ(Listed(), (std::vector<std::string>{"x.txt", "x.txt", "y.txt", "c.txt"}));
    EXPECT_EQ(Told.Renamed, (std::vector<std::string>{"0:a.txt", "2:b.txt"}));
    EXPECT_EQ(Names.Given(), (std::unordered_set<std::string>{"x.txt", "y.txt"}));
    EXPECT_EQ(Names.HandEditCount(), 0u);

    Work.StartUndo(*ReadLastRun(Journals.Path()));
    AwaitWork();
    EXPECT_EQ(Work.UndoResult().Restored.size(), 2u);
    EXPECT_EQ(Told.Restored.size(), 2u);
    EXPECT_EQ(SortedNames(Path), (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
    EXPECT_EQ(Names.Given(), (std::unordered_set<std::string>{"a.txt", "b.txt"}));
}

// An entry replaced since it was listed stops the run before anything is done, on either
// thread, and the plan comes back with the entries found.
TEST_F(FolderWork, AnEntryChangedSinceItWasListedGivesThePlanBack) {
    std::filesystem::rename(Folder / "c.txt", Folder / "b.txt");
    for (const bool onItsOwnThread : {false, true}) {
        try {
            if (onItsOwnThread) {
                Work.StartRun(Order());
                AwaitWork();
            } else {
                Work.Run(Order(), [](std::size_t) { return true; });
            }
            FAIL() << "the run went ahead";
        } catch (const TChangedSinceListed& found) {
            ASSERT_EQ(found.Changed.size(), 1u);
            EXPECT_EQ(found.Changed[0].Row, 2u);
            EXPECT_EQ(found.Plan.ChangeCount, 2u);
        }
        EXPECT_FALSE(Work.Running());
        EXPECT_EQ(SortedNames(Path), (std::vector<std::string>{"a.txt", "b.txt"}));
        EXPECT_EQ(Told.Renamed, std::vector<std::string>());
    }
}

} // namespace
