#include "renamer/folderlisting.h"
#include "renamer/folderrenamer.h"
#include "tests/renamer/renamerfixture.h"

#include <condition_variable>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Holds a scan at each of the steps given, in their order, the first time it reaches each,
// until released, so that a test can look at a list that is not complete.
class TScanHold {
public:
    explicit TScanHold(std::vector<TScanStep> steps) : FSteps(std::move(steps)) {}

    void AtStep(TScanStep step) {
        std::unique_lock lock(FMutex);
        if (FAllReleased || FNext == FSteps.size() || FSteps[FNext] != step) {
            return;
        }
        ++FNext;
        FHeld = true;
        FChanged.notify_all();
        FChanged.wait(lock, [this] { return !FHeld; });
    }
    void WaitUntilHeld() {
        std::unique_lock lock(FMutex);
        FChanged.wait(lock, [this] { return FHeld; });
    }
    void Release() {
        const std::lock_guard lock(FMutex);
        FHeld = false;
        FChanged.notify_all();
    }
    void ReleaseAll() {
        const std::lock_guard lock(FMutex);
        FAllReleased = true;
        FHeld = false;
        FChanged.notify_all();
    }

private:
    const std::vector<TScanStep> FSteps;
    std::mutex FMutex;
    std::condition_variable FChanged;
    std::size_t FNext = 0;
    bool FHeld = false;
    bool FAllReleased = false;
};

// Follows the renamer's notices as a view of its rows would, checking that each fits the
// rows as they are, and keeps them in order (the details once per call).
class TRowsFollower : public TRenamerObserver {
public:
    explicit TRowsFollower(const TFolderRenamer& renamer) : FRenamer(renamer) {}

    void ListAboutToRefill() override { Notices.push_back("refill..."); }
    void ListRefilled() override {
        Rows = FRenamer.Entries().size();
        Notices.push_back("refilled " + std::to_string(Rows));
    }
    void RowsAboutToBeAppended(std::size_t first, std::size_t last) override {
        EXPECT_EQ(first, Rows);
        Rows = last + 1;
    }
    void RowsAppended() override {
        EXPECT_EQ(Rows, FRenamer.Entries().size());
        Notices.push_back("appended");
    }
    void DetailsChanged(std::size_t first, std::size_t last) override {
        EXPECT_LE(first, last);
        EXPECT_LT(last, Rows);
        if (Notices.back() != "details") {
            Notices.push_back("details");
        }
    }
    void OrderAboutToChange() override { Notices.push_back("sort..."); }
    void OrderChanged(std::optional<std::size_t>, std::optional<std::size_t>) override {
        EXPECT_EQ(Rows, FRenamer.Entries().size());
        Notices.push_back("sorted");
    }
    void PreviewsChanged(const TChangedRows&) override { Notices.push_back("previews"); }
    void PlanChanged() override { Notices.push_back("plan"); }

    std::size_t Rows = 0;
    std::vector<std::string> Notices;

private:
    const TFolderRenamer& FRenamer;
};

class RefillStarted : public TRenamerFixture {
protected:
    RefillStarted() { Renamer.SetObserver(&Rows); }

    // Holds the scans started from now on at the steps.
    std::shared_ptr<TScanHold> HoldAt(std::vector<TScanStep> steps) {
        auto hold = std::make_shared<TScanHold>(std::move(steps));
        Renamer.SetScanStepHook([hold](TScanStep reached) { hold->AtStep(reached); });
        Holds.push_back(hold);
        return hold;
    }
    ~RefillStarted() override {
        for (const auto& hold : Holds) {
            hold->ReleaseAll();
        }
    }

    // Files whose sizes order them against their names: "f00000" is the largest.
    void MakeFiles(int count) {
        for (int i = 0; i < count; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "f%05d", i);
            Folder.AddFile(name, count - i);
        }
    }

    // Every entry as the list shows it.
    static std::vector<std::string> Shown(const TListEntries& entries) {
        std::vector<std::string> rows;
        for (const TListEntry& entry : entries) {
            rows.push_back(entry.Name + " " + std::to_string(entry.Size) + " " +
                           std::to_string(entry.LastWrite) + " " +
                           std::to_string(static_cast<int>(entry.Kind)) +
                           (entry.Selected ? " selected" : ""));
        }
        return rows;
    }

    // The list a refill in one go gives for the same folder and masks.
    std::vector<std::string> ListedAtOnce(std::string_view masks, int key) {
        TFolderRenamer renamer(TestLocale);
        renamer.Sort(key);
        renamer.Refill(Folder.Path(), masks);
        return Shown(renamer.Entries());
    }

    TRowsFollower Rows{Renamer};
    std::vector<std::shared_ptr<TScanHold>> Holds;
};

// A large folder shows its first names in the listing's order, then every entry by name,
// then the details, and ends sorted by the key as a refill in one go lists it.
TEST_F(RefillStarted, ShowsTheFirstNamesThenEveryNameThenTheDetails) {
    const int count = static_cast<int>(TFolderScan::FirstNamesLimit) + 500;
    MakeFiles(count);
    Folder.AddFolder("sub");
    Renamer.Sort(3);
    Rows.Notices.clear();
    const auto hold = HoldAt({TScanStep::NamesListed, TScanStep::DetailsRead});
    Renamer.StartRefill(Folder.Path(), "");
    hold->WaitUntilHeld();

    EXPECT_TRUE(Renamer.TakeListed(std::chrono::milliseconds(0)));
    EXPECT_EQ(Renamer.Entries().size(), TFolderScan::FirstNamesLimit);
    EXPECT_FALSE(Renamer.Entries().front().Sized);

    hold->Release();
    hold->WaitUntilHeld();
    EXPECT_TRUE(Renamer.TakeListed(std::chrono::milliseconds(0)));
    ASSERT_EQ(Renamer.Entries().size(), static_cast<std::size_t>(count + 1));
    EXPECT_EQ(Renamer.Entries().front().Name, "sub");
    EXPECT_EQ(Renamer.Entries().back().Name, "f0" + std::to_string(count - 1));
    EXPECT_FALSE(Renamer.Entries().back().Sized);

    hold->Release();
    Renamer.WaitForList();
    EXPECT_FALSE(Renamer.Listing());
    EXPECT_EQ(Shown(Renamer.Entries()), ListedAtOnce("", 3));
    EXPECT_EQ(Rows.Notices, (std::vector<std::string>{"refill...", "refilled 4096", "refill...",
                                                      "refilled " + std::to_string(count + 1),
                                                      "details", "sort...", "sorted"}));
}

// A scan that ends within the first wait is one refill, listing what a refill in one go
// lists, with the names the masks leave out and the names given.
TEST_F(RefillStarted, AScanThatHasEndedIsOneRefill) {
    for (const char* name : {"b.txt", "a.md", "c.jpg", "A.txt"}) {
        Folder.AddFile(name);
    }
    Renamer.StartRefill(Folder.Path(), "*.txt *.md a*");
    Renamer.AwaitScan(std::chrono::minutes(1));
    EXPECT_FALSE(Renamer.TakeListed(std::chrono::milliseconds(0)));
    EXPECT_EQ(Rows.Notices, (std::vector<std::string>{"refill...", "refilled 5"}));
    EXPECT_EQ(Shown(Renamer.Entries()), ListedAtOnce("*.txt *.md a*", 1));
    EXPECT_EQ(Renamer.Unlisted().Names, (std::vector<std::string>{"c.jpg"}));

    Renamer.StartRefillWith(Folder.Path(), {"c.jpg", "gone.txt", "b.txt"});
    Renamer.WaitForList();
    EXPECT_EQ(Names(), (std::vector<std::string>{"b.txt", "c.jpg"}));
    EXPECT_EQ(Renamer.GivenNames(), (std::unordered_set<std::string>{"b.txt", "c.jpg"}));
    EXPECT_EQ(Renamer.Unlisted().Names, (std::vector<std::string>{"A.txt", "a.md"}));
}

// A refill started while another lists ends that one: only the new folder's entries come.
TEST_F(RefillStarted, ARefillStartedMeanwhileEndsTheOneBefore) {
    MakeFiles(50);
    TTempFolder other;
    other.AddFile("only.txt");
    const auto names = HoldAt({TScanStep::NamesListed});
    Renamer.StartRefill(Folder.Path(), "");
    names->WaitUntilHeld();
    EXPECT_TRUE(Renamer.TakeListed(std::chrono::milliseconds(0)));

    Renamer.StartRefill(other.Path(), "");
    Renamer.WaitForList();
    EXPECT_EQ(Names(), (std::vector<std::string>{"only.txt"}));
    EXPECT_EQ(Renamer.Folder(), other.Path());
}

// What the user does while the list fills waits for it: the selection made among the first
// names (Select All selecting what is still to come), the preview, which numbers the
// entries in their final order, and the run, which refuses until then.
TEST_F(RefillStarted, PreviewSelectionAndRunWaitForTheList) {
    Folder.AddFile("c", 1);
    Folder.AddFile("a", 3);
    Folder.AddFile("b", 2);
    Renamer.Sort(-3);
    const auto names = HoldAt({TScanStep::NamesListed});
    Renamer.StartRefill(Folder.Path(), "");
    names->WaitUntilHeld();
    Renamer.TakeListed(std::chrono::milliseconds(0));
    Renamer.SelectAll();
    Rules.NumberMode = nmNamePrefix;
    Renamer.Preview(TPreparedRules(Rules));
    EXPECT_EQ(Previews(), Names());
    EXPECT_THROW(Run(), TRunError);

    names->Release();
    Renamer.WaitForList();
    EXPECT_EQ(Renamer.SelectedCount(), 3U);
    EXPECT_EQ(Previews(), (std::vector<std::string>{"1a", "2b", "3c"}));
    Run();
    EXPECT_EQ(NamesOnDisk(), (std::vector<std::string>{"1a", "2b", "3c"}));
}

// The list takes the order of each key as a refill in one go lists it: equal sizes and dates
// by name, names equal but for letter case in the listing's order, folders first, with an
// entry gone before its details; and by the key chosen while the list filled.
TEST_F(RefillStarted, EndsInTheOrderOfTheKeyAsARefillInOneGo) {
    const struct {
        int KeyAtStart;
        int Key;
    } cases[] = {{-1, -1}, {3, 3}, {-3, -3}, {4, 4}, {-4, -4}, {3, -4}, {-4, 1}};
    const char* names[] = {"b", "B", "a", "c", "D", "d", "e", "gone"};
    for (std::size_t i = 0; i < std::size(names); ++i) {
        Folder.AddFile(names[i], static_cast<off_t>(i % 3));
        Folder.SetModified(names[i], 1600000000 + static_cast<std::time_t>(i % 4) * 86400);
    }
    Folder.AddFolder("sub");
    Folder.AddFolder("Sub2");
    for (const auto& test : cases) {
        SCOPED_TRACE(std::to_string(test.KeyAtStart) + " then " + std::to_string(test.Key));
        Folder.AddFile("gone");
        Renamer.Sort(test.KeyAtStart);
        const auto hold = HoldAt({TScanStep::NamesListed});
        Renamer.StartRefill(Folder.Path(), "");
        hold->WaitUntilHeld();
        Renamer.TakeListed(std::chrono::milliseconds(0));
        std::filesystem::remove(Folder / "gone");
        Renamer.Sort(test.Key);
        hold->Release();
        Renamer.WaitForList();
        EXPECT_EQ(Shown(Renamer.Entries()), ListedAtOnce("", test.Key));
    }
}

// An entry gone between the listing and the reading of its details is left out.
TEST_F(RefillStarted, LeavesOutAnEntryGoneBeforeItsDetails) {
    Folder.AddFile("a");
    Folder.AddFile("b");
    const auto names = HoldAt({TScanStep::NamesListed});
    Renamer.StartRefill(Folder.Path(), "");
    names->WaitUntilHeld();
    Renamer.TakeListed(std::chrono::milliseconds(0));
    std::filesystem::remove(Folder / "a");
    names->Release();
    Renamer.WaitForList();
    EXPECT_EQ(Names(), (std::vector<std::string>{"b"}));
    EXPECT_EQ(Rows.Rows, 1U);
}

// The listing on its own, filling a list of its own, sorted as a renamer between runs sorts.
class FolderListing : public ::testing::Test {
protected:
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const TListEntry& entry : Entries) {
            names.push_back(entry.Name + (entry.Selected ? "*" : ""));
        }
        return names;
    }

    // Starts listing the folder, its scan held once every name is listed.
    std::shared_ptr<TScanHold> StartHeld() {
        auto hold = std::make_shared<TScanHold>(std::vector<TScanStep>{TScanStep::NamesListed});
        Listing.SetScanStepHook([hold](TScanStep step) { hold->AtStep(step); });
        TScanRequest request;
        request.Folder = Folder.Path();
        Listing.Start(std::move(request));
        hold->WaitUntilHeld();
        return hold;
    }

    void WaitForList() {
        while (Listing.Take(1, std::chrono::milliseconds(100))) {
            Listing.AwaitScan(std::chrono::milliseconds(100));
        }
    }

    TTempFolder Folder;
    TListEntries Entries;
    TUnlistedNames Unlisted;
    std::size_t SelectedCount = 0;
    TListFolders Folders;
    std::vector<TUnlistedNames> FolderUnlisted;
    TUnreadableFolders Unreadable;
    TFolderListing Listing{{Entries, Unlisted, SelectedCount, Folders, FolderUnlisted, Unreadable},
                           {",", "%d/%m/%Y", "%H:%M:%S"}};
};

// A list filled in one go takes the order of its key as it is once filled, a folder first.
// Names given list only what the folder holds, every other name unlisted.
TEST_F(FolderListing, FillsInOneGoInTheOrderOfTheKey) {
    Folder.AddFile("b");
    Folder.AddFile("a");
    Folder.AddFolder("c");
    Listing.FillAtOnce(Folder.Path(), "", nullptr, TScanDetail::Full, 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"c", "a", "b"}));

    const std::unordered_set<std::string> given{"b", "gone"};
    Listing.FillAtOnce(Folder.Path(), "", &given, TScanDetail::Full, 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"b"}));
    EXPECT_EQ(Unlisted.Names, (std::vector<std::string>{"a", "c"}));
}

// Select All while the list fills selects what is still to come, until a deselection: from
// then on only the names selected stay selected when every entry comes by name.
TEST_F(FolderListing, SelectAllWhileListingHoldsUntilADeselection) {
    for (const char* name : {"a", "b", "c"}) {
        Folder.AddFile(name);
    }
    for (const bool deselect : {false, true}) {
        SCOPED_TRACE(deselect ? "deselected" : "all selected");
        const auto hold = StartHeld();
        EXPECT_TRUE(Listing.Take(1, std::chrono::milliseconds(0)));
        ASSERT_FALSE(Entries.empty());
        Listing.SelectAll();
        const std::string deselected(Entries.front().Name);
        if (deselect) {
            Listing.SetSelected(0, 0, false);
        }
        hold->ReleaseAll();
        WaitForList();
        EXPECT_EQ(SelectedCount, deselect ? 2U : 3U);
        for (const TListEntry& entry : Entries) {
            EXPECT_EQ(entry.Selected, !deselect || entry.Name != deselected) << entry.Name;
        }
    }
}

// A sort follows a row among entries that compare equal, and moves nothing while a refill
// lists.
TEST_F(FolderListing, SortFollowsARowAndWaitsForTheList) {
    Folder.AddFile("a", 2);
    Folder.AddFile("b", 1);
    Folder.AddFile("c", 2);
    Listing.FillAtOnce(Folder.Path(), "", nullptr, TScanDetail::Full, 1);
    EXPECT_EQ(Listing.Sort(3, 2), 2U);
    EXPECT_EQ(Names(), (std::vector<std::string>{"b", "a", "c"}));

    const auto hold = StartHeld();
    Listing.Take(1, std::chrono::milliseconds(0));
    const std::vector<std::string> shown = Names();
    EXPECT_EQ(Listing.Sort(-1, 0), 0U);
    EXPECT_EQ(Names(), shown);
    hold->ReleaseAll();
    WaitForList();
}

} // namespace
