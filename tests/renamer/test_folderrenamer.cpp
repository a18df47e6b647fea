#include "renamer/folderrenamer.h"
#include "renamer/runmessages.h"
#include "tests/renamer/renamerfixture.h"
#include "tests/support/exfatcard.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

// Keeps what the renamer tells, in order.
class TNoticeLog : public TRenamerObserver {
public:
    void ListAboutToRefill() override { Notices.push_back("refill..."); }
    void ListRefilled() override { Notices.push_back("refilled"); }
    void OrderAboutToChange() override { Notices.push_back("sort..."); }
    void OrderChanged(std::optional<std::size_t> followed,
                      std::optional<std::size_t> now) override {
        std::string notice = "sorted ";
        notice += followed ? std::to_string(*followed) : std::string("-");
        notice += '>';
        notice += now ? std::to_string(*now) : std::string("-");
        Notices.push_back(notice);
    }
    void PreviewsChanged(const TChangedRows& rows) override {
        Notices.push_back("previews " + std::to_string(rows.First) + "-" +
                          std::to_string(rows.Last));
    }
    void PlanChanged() override { Notices.push_back("plan"); }
    void EntryRenamed(std::size_t row, std::string_view oldName) override {
        Notices.push_back("renamed " + std::to_string(row) + " " + std::string(oldName));
    }
    void EntryRestored(const TRestoredEntry& entry) override {
        Notices.push_back("restored " + entry.NewName + " " + entry.OldName);
    }

    std::vector<std::string> Notices;
};

class FolderRenamer : public TRenamerFixture {
protected:
    FolderRenamer() { Renamer.SetObserver(&Log); }

    void MakeFiles(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            WriteFile(Folder / name, name);
        }
    }

    void Refill(std::string_view masks = "") { Renamer.Refill(Folder.Path(), masks); }

    // Selects every entry and gives each the name prefix.
    void Prefix(const std::string& text) {
        Renamer.SelectAll();
        Rules.NameMode = tmPrefix;
        Rules.NameValueStr = text;
        Renamer.Preview(TPreparedRules(Rules));
    }

    TNoticeLog Log;
};

// Refill, preview and run in the order both front ends call them, each told to the
// observer; a run renames exactly what the plan shows.
TEST_F(FolderRenamer, ListsPreviewsAndRunsThePlanItShows) {
    MakeFiles({"b.txt", "a.txt"});
    Renamer.Sort(-1);
    Refill();
    EXPECT_EQ(Names(), (std::vector<std::string>{"b.txt", "a.txt"}));
    Prefix("x_");
    Run();

    EXPECT_EQ(NamesOnDisk(), (std::vector<std::string>{"x_a.txt", "x_b.txt"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"x_b.txt", "x_a.txt"}));
    EXPECT_EQ(Log.Notices, (std::vector<std::string>{"sort...", "sorted ->-", "refill...",
                                                     "refilled", "previews 0-1", "plan",
                                                     "renamed 0 b.txt", "renamed 1 a.txt"}));
}

// A name held by a file that the masks hide is a conflict of the plan, and a run of a plan
// with any conflict renames nothing; its message names the conflicts.
TEST_F(FolderRenamer, ARunOfAPlanInConflictRenamesNothing) {
    MakeFiles({"a.txt", "b.txt", "x_b.txt"});
    Refill("?.txt");
    Prefix("x_");
    EXPECT_EQ(Renamer.CurrentPlan().ConflictCount, 1u);
    EXPECT_EQ(Renamer.Conflict(1), rcTaken);

    try {
        Run();
        FAIL() << "the run went ahead";
    } catch (const TRunError& error) {
        EXPECT_STREQ(error.what(), "1 selected entry is in conflict, so nothing was renamed:\n"
                                   "'b.txt' to 'x_b.txt': taken by an existing file");
    }
    EXPECT_EQ(NamesOnDisk(), (std::vector<std::string>{"a.txt", "b.txt", "x_b.txt"}));
}

// A name that two masks list is renamed once; its other listing is no conflict and takes
// the new name after the run.
TEST_F(FolderRenamer, RenamesANameListedTwiceOnce) {
    MakeFiles({"a.txt", "b.txt"});
    Refill("a.txt *.txt");
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.txt", "a.txt", "b.txt"}));
    Prefix("x_");
    EXPECT_EQ(Renamer.CurrentPlan().ConflictCount, 0u);
    EXPECT_EQ(Renamer.Conflict(1), rcListedTwice);
    Run();

    EXPECT_EQ(NamesOnDisk(), (std::vector<std::string>{"x_a.txt", "x_b.txt"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"x_a.txt", "x_a.txt", "x_b.txt"}));
}

// A refill while the run waits between two entries ends the run: its entries are gone
// from the list. Nothing is sorted while the run goes on.
TEST_F(FolderRenamer, ARefillDuringTheRunEndsIt) {
    MakeFiles({"a.txt", "b.txt", "c.txt"});
    Refill();
    Prefix("x_");
    Renamer.StartRun(false, Environment());
    Renamer.Refill(Folder.Path(), "*");
    EXPECT_FALSE(Renamer.Working());
    EXPECT_FALSE(Renamer.Running());
    // However far the run came, the list is the folder as the refill found it.
    EXPECT_EQ(Names(), NamesOnDisk());
    EXPECT_EQ(Renamer.SelectedCount(), 0u);
}

// A run and an Undo started on their own thread do what Run and Undo do, told to the
// observer and followed by the given names as they are taken.
TEST_F(FolderRenamer, StartedRunAndUndoDoWhatRunAndUndoDo) {
    using TNameSet = std::unordered_set<std::string>;
    MakeFiles({"1.txt", "2.txt", "a.txt"});
    Renamer.Sort(-1);
    Renamer.RefillWith(Folder.Path(), {"a.txt", "2.txt", "1.txt"});
    Renamer.SelectAll();
    Rules.NumberMode = nmNameReplace;
    Renamer.Preview(TPreparedRules(Rules));
    Log.Notices.clear();

    Renamer.StartRun(false, Environment());
    EXPECT_TRUE(Renamer.Running());
    // Nothing moves while the run goes.
    EXPECT_EQ(Renamer.Sort(1, 0), std::optional<std::size_t>(0));
    EXPECT_EQ(Renamer.SortKey(), 1);
    AwaitWork();

    EXPECT_FALSE(Renamer.Running());
    EXPECT_EQ(Names(), (std::vector<std::string>{"1.txt", "2.txt", "3.txt"}));
    EXPECT_EQ(ReadFile(Folder / "1.txt"), "a.txt");
    EXPECT_EQ(Log.Notices, (std::vector<std::string>{"renamed 2 1.txt", "renamed 0 a.txt"}));
    EXPECT_EQ(Renamer.GivenNames(), (TNameSet{"1.txt", "2.txt", "3.txt"}));

    const std::optional<TLastRun> lastRun = ReadLastRun(Journals.Path());
    ASSERT_TRUE(lastRun.has_value());
    Log.Notices.clear();
    Renamer.StartUndo(*lastRun);
    AwaitWork();
    EXPECT_EQ(Renamer.UndoResult().Restored.size(), 2u);
    EXPECT_EQ(ReadFile(Folder / "a.txt"), "a.txt");
    EXPECT_EQ(Renamer.GivenNames(), (TNameSet{"1.txt", "2.txt", "a.txt"}));
}

// A run started stops at its next step when asked, and one that fails throws its failure
// where its end is taken, with what it renamed before kept in the list.
TEST_F(FolderRenamer, StartedRunStopsAndFailsAsRunDoes) {
    MakeFiles({"a.txt", "b.txt"});
    Refill();
    Prefix("x_");
    MakeFiles({"x_b.txt"});
    Renamer.StartRun(false, Environment());
    EXPECT_THROW(AwaitWork(), TRunError);
    EXPECT_FALSE(Renamer.Working());
    EXPECT_EQ(Names(), (std::vector<std::string>{"x_a.txt", "b.txt"}));

    std::filesystem::remove(Folder / "b.txt");
    std::filesystem::rename(Folder / "x_b.txt", Folder / "c.txt");
    Refill();
    Prefix("y_");
    Renamer.StartRun(false, Environment());
    Renamer.StopWork();
    AwaitWork();
    // The stop comes before the run's next step, so at most the first entry is renamed.
    const std::vector<std::string> disk = NamesOnDisk();
    EXPECT_TRUE(disk == (std::vector<std::string>{"c.txt", "x_a.txt"}) ||
                disk == (std::vector<std::string>{"x_a.txt", "y_c.txt"}))
        << disk[0];
    std::vector<std::string> listed = Names();
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, disk);
}

// A sort follows the given row, and the plan follows the rows.
TEST_F(FolderRenamer, SortFollowsARowAndPlansAgain) {
    MakeFiles({"a.txt", "b.txt", "x_b.txt"});
    Refill("?.txt");
    Prefix("x_");
    EXPECT_EQ(Renamer.Conflict(1), rcTaken);
    EXPECT_EQ(Renamer.Sort(-1, 1), std::optional<std::size_t>(0));
    EXPECT_EQ(Names(), (std::vector<std::string>{"b.txt", "a.txt"}));
    EXPECT_EQ(Renamer.Conflict(0), rcTaken);
    EXPECT_EQ(Renamer.Conflict(1), rcNone);
}

// Told that its folder ignores letter case, the renamer plans again at once: a new name
// held in other case by a file the masks hide is taken. A rename in case alone goes through
// a temporary name, here in a folder that keeps case.
TEST_F(FolderRenamer, PlansAsAFolderThatIgnoresCaseOnceTold) {
    MakeFiles({"a.txt", "b.txt", "X_B.TXT"});
    Refill("?.txt");
    Prefix("x_");
    EXPECT_EQ(Renamer.CurrentPlan().ConflictCount, 0u);
    Log.Notices.clear();

    Renamer.SetFolderIgnoresCase(true);
    EXPECT_TRUE(Renamer.FolderIgnoresCase());
    EXPECT_EQ(Log.Notices, (std::vector<std::string>{"plan"}));
    EXPECT_EQ(Renamer.Conflict(1), rcTaken);

    Rules.NameMode = tmUpperCase;
    Renamer.Preview(TPreparedRules(Rules));
    EXPECT_EQ(Renamer.CurrentPlan().ConflictCount, 0u);
    const std::vector<TRenameStep>& steps = Renamer.CurrentPlan().Steps;
    EXPECT_EQ(std::count_if(steps.begin(), steps.end(),
                            [](const TRenameStep& step) { return step.Kind == rsToTemporary; }),
              2);
    Run();

    EXPECT_EQ(NamesOnDisk(), (std::vector<std::string>{"A.txt", "B.txt", "X_B.TXT"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"A.txt", "B.txt"}));
}

// Undo tells the observer of each entry as it gets its old name back: the entries of a
// swap one by one, the one that went through the temporary name once it is home.
TEST_F(FolderRenamer, UndoTellsEachEntryAsItIsRestored) {
    MakeFiles({"1.txt", "2.txt", "3.txt"});
    Renamer.Sort(-1);
    Refill();
    Renamer.SelectAll();
    Rules.NumberMode = nmNameReplace;
    Renamer.Preview(TPreparedRules(Rules));
    const TTempFolder journals;
    TRunEnvironment environment;
    environment.Locale = TestLocale;
    environment.JournalFolder = journals.Path();
    Renamer.Run(false, environment, [](std::size_t) { return true; });
    ASSERT_EQ(ReadFile(Folder / "1.txt"), "3.txt");
    const std::optional<TLastRun> lastRun = ReadLastRun(journals.Path());
    ASSERT_TRUE(lastRun.has_value());
    Log.Notices.clear();

    const TUndoResult result = Renamer.Undo(*lastRun, [](std::size_t) { return true; });

    EXPECT_EQ(ReadFile(Folder / "1.txt"), "1.txt");
    EXPECT_EQ(result.Restored.size(), 2u);
    EXPECT_EQ(Log.Notices,
              (std::vector<std::string>{"restored 3.txt 1.txt", "restored 1.txt 3.txt"}));
}

// Given names stay the listed ones through a run that renames them, a chain included, and
// through its Undo; a refill by masks forgets them.
TEST_F(FolderRenamer, GivenNamesFollowTheirEntriesThroughRunAndUndo) {
    using TNameSet = std::unordered_set<std::string>;
    MakeFiles({"1.txt", "2.txt", "a.txt", "b.txt"});
    Renamer.Sort(-1);
    Renamer.RefillWith(Folder.Path(), {"a.txt", "2.txt", "1.txt", "gone.txt"});
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.txt", "2.txt", "1.txt"}));
    EXPECT_TRUE(Renamer.Unlisted().Contains("b.txt"));
    Renamer.SelectAll();
    Rules.NumberMode = nmNameReplace;
    Renamer.Preview(TPreparedRules(Rules));
    Run();
    ASSERT_EQ(NamesOnDisk(), (std::vector<std::string>{"1.txt", "2.txt", "3.txt", "b.txt"}));
    EXPECT_EQ(Renamer.GivenNames(), (TNameSet{"1.txt", "2.txt", "3.txt"}));

    const std::optional<TLastRun> lastRun = ReadLastRun(Journals.Path());
    ASSERT_TRUE(lastRun.has_value());
    Renamer.Undo(*lastRun, [](std::size_t) { return true; });
    EXPECT_EQ(Renamer.GivenNames(), (TNameSet{"1.txt", "2.txt", "a.txt"}));

    Refill();
    EXPECT_TRUE(Renamer.GivenNames().empty());
    EXPECT_EQ(Names().size(), 4u);
}

// One call lists the folder in the order of the key asked for, selects every entry and
// previews it, the values a template reads included, so that the plan is whole; or lists
// the names given, which are kept as such.
TEST_F(FolderRenamer, ListAndPreviewGivesTheWholePlanAtOnce) {
    MakeFiles({"b.txt", "a.txt", "c.md"});
    Rules.NameMode = tmNamePattern;
    Rules.NameValueStr = "{date:%Y}";
    Rules.NumberMode = nmNameSuffix;
    TListRequest request;
    request.Folder = Folder.Path();
    request.Masks = "*.txt *.md";
    request.SortKey = -1;
    Renamer.ListAndPreview(request, TPreparedRules(Rules));
    EXPECT_EQ(Names(), (std::vector<std::string>{"c.md", "b.txt", "a.txt"}));
    EXPECT_EQ(Renamer.SortKey(), -1);
    EXPECT_FALSE(Renamer.Reading());
    EXPECT_EQ(Renamer.WaitingCount(), 0U);
    EXPECT_EQ(Renamer.CurrentPlan().ChangeCount, 3U);
    EXPECT_EQ(Renamer.CurrentPlan().ConflictCount, 0U);

    request.Names = {"a.txt", "gone.txt"};
    Renamer.List(request);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.txt"}));
    EXPECT_EQ(Renamer.GivenNames(), (std::unordered_set<std::string>{"a.txt"}));
    EXPECT_EQ(Renamer.SelectedCount(), 0U);
}

TEST(RunMessages, NamesTheFirstConflictsAndCountsTheRest) {
    TListEntries entries(8);
    TRenamePlan plan;
    plan.Conflicts.assign(entries.size(), rcSameNewName);
    plan.Conflicts[0] = rcListedTwice;
    plan.ConflictCount = 7;
    for (std::size_t row = 0; row < entries.size(); ++row) {
        entries[row].Name = std::string(1, 'f').append(std::to_string(row));
        entries[row].Preview = "same";
    }
    EXPECT_EQ(ConflictsMessage(entries, plan).Text(),
              "7 selected entries are in conflict, so nothing was renamed:\n"
              "'f1' to 'same': the same new name as another entry\n"
              "'f2' to 'same': the same new name as another entry\n"
              "'f3' to 'same': the same new name as another entry\n"
              "'f4' to 'same': the same new name as another entry\n"
              "'f5' to 'same': the same new name as another entry\n"
              "and 2 more.");
}

// A template is filled in one pass: a name holding "%2" stays as it is, and a "%" that no
// digit follows is kept.
TEST(RunMessages, FillTheirTemplatesOnce) {
    EXPECT_EQ(UndoQuestion("/a %2 b", 3).Text(),
              "Undo the last run in /a %2 b? 3 entries get their old names back.");
    EXPECT_EQ(UndoneAlreadyMessage("/x", false).Text(), "The run in /x was undone already.");
    EXPECT_EQ(RenameQuestion().Text(), "Are you sure to rename selected files?");
    EXPECT_EQ(FilledTemplate("100% of %1%", {"b"}), "100% of b%");
}

// The counts before a run: a swap is two renames, though its first entry takes two steps;
// an entry in conflict counts in neither; with stamps, the entries that keep their names
// are stamped too, and an unselected entry is not.
TEST(RunMessages, CountWhatTheRunWillDo) {
    const auto entry = [](const char* name, const char* preview, bool selected) {
        TListEntry listed;
        listed.Name = name;
        listed.Preview = preview;
        listed.Selected = selected;
        return listed;
    };
    const TListEntries entries = {entry("a", "b", true), entry("b", "a", true),
                                  entry("c", "x", true), entry("d", "d", true),
                                  entry("e", "f", false)};
    const TRenamePlan plan = PlanRenames(entries, TUnlistedNames{{"x"}}, 255);
    ASSERT_EQ(plan.ConflictCount, 1u);
    const TRunCounts plain = PlannedRunCounts(plan, false);
    EXPECT_EQ(plain.Renamed, 2u);
    EXPECT_EQ(plain.Stamped, 0u);
    EXPECT_EQ(RunCountsMessage(plain).Text(), "2 entries will be renamed.");
    const TRunCounts stamped = PlannedRunCounts(plan, true);
    EXPECT_EQ(stamped.Stamped, 3u);
    EXPECT_EQ(RunCountsMessage(stamped).Text(), "2 entries will be renamed, 3 stamped.");
    EXPECT_TRUE(
        PlannedRunCounts(PlanRenames({entry("d", "d", true)}, {}, 255), false).ChangesNothing());
}

// A file replaced under its name after the listing, or deleted, is not what the user saw:
// the run renames nothing and marks it; the replaced entry is read again, so that a second
// run renames it.
TEST_F(FolderRenamer, ARunRefusesFilesReplacedOrGoneSinceTheListing) {
    // On the caller's thread, and on a thread of its own, which looks for them there.
    const std::function<void()> runs[] = {[this] { Run(); },
                                          [this] {
                                              Renamer.StartRun(false, Environment());
                                              AwaitWork();
                                          }};
    for (const std::function<void()>& run : runs) {
        std::filesystem::remove_all(Folder.Path());
        std::filesystem::create_directory(Folder.Path());
        MakeFiles({"a.txt", "b.txt", "c.txt"});
        Refill();
        Prefix("x_");
        WriteFile(Folder / "new", "replaced");
        std::filesystem::rename(Folder / "new", Folder / "b.txt");
        std::filesystem::remove(Folder / "c.txt");

        try {
            run();
            FAIL() << "the run renamed changed files";
        } catch (const TRunError& error) {
            EXPECT_NE(std::string(error.what()).find("changed since it was listed"),
                      std::string::npos);
        }
        EXPECT_EQ(NamesOnDisk(), (std::vector<std::string>{"a.txt", "b.txt"}));
        EXPECT_EQ(Renamer.Conflict(0), rcNone);
        EXPECT_EQ(Renamer.Conflict(1), rcChanged);
        EXPECT_EQ(Renamer.Conflict(2), rcChanged);
        EXPECT_EQ(Renamer.Entries()[1].Size, 8u);
        EXPECT_FALSE(Renamer.Running());

        Renamer.SetSelected(2, 2, false);
        Renamer.Preview(TPreparedRules(Rules));
        run();
        EXPECT_EQ(NamesOnDisk(), (std::vector<std::string>{"x_a.txt", "x_b.txt"}));
    }
}

// A folder moved aside and replaced by another of the same names is not renamed in.
TEST_F(FolderRenamer, ARunRefusesAFolderSwappedSinceTheListing) {
    MakeFiles({"a.txt"});
    Refill();
    Prefix("x_");
    const std::string aside = Folder.Path() + "-aside";
    std::filesystem::rename(Folder.Path(), aside);
    std::filesystem::create_directory(Folder.Path());
    MakeFiles({"a.txt"});

    EXPECT_THROW(Run(), TFolderChangedError);
    EXPECT_EQ(NamesOnDisk(), (std::vector<std::string>{"a.txt"}));
    EXPECT_EQ(SortedNames(aside), (std::vector<std::string>{"a.txt"}));
    std::filesystem::remove_all(aside);
}

// A camera card ignores letter case, which its listing tells: "Lower Case" of a photo goes
// through a temporary name, a new name that a name on the card holds in other case is
// taken before Process, and Undo gives the old spellings back.
TEST_F(FolderRenamer, ACardThatIgnoresCaseIsPlannedAndRenamedAsItComparesNames) {
    const TExfatCard card;
    if (!card.SkipReason().empty()) {
        GTEST_SKIP() << card.SkipReason();
    }
    for (const char* name : {"IMG_0001.JPG", "a.jpg", "B.JPG"}) {
        WriteFile(card.Path() + "/" + name, name);
    }
    Renamer.Refill(card.Path(), "");
    EXPECT_TRUE(Renamer.FolderIgnoresCase());
    ASSERT_EQ(Names(), (std::vector<std::string>{"a.jpg", "B.JPG", "IMG_0001.JPG"}));
    Renamer.SetSelected(0, 0, true);
    Rules.NameMode = tmReplace;
    Rules.NameValueStr = "b";
    Renamer.Preview(TPreparedRules(Rules));
    EXPECT_EQ(Renamer.Conflict(0), rcTaken);

    Rules.NameMode = tmLowerCase;
    Rules.ExtensionMode = tmLowerCase;
    Renamer.SetSelected(0, 0, false);
    Renamer.SetSelected(1, 2, true);
    Renamer.Preview(TPreparedRules(Rules));
    ASSERT_EQ(Renamer.CurrentPlan().ConflictCount, 0u);
    TRunEnvironment environment;
    environment.Locale = TestLocale;
    environment.JournalFolder = Journals.Path();
    environment.AllowUnsafeRenames = true;
    Renamer.Run(false, environment, [](std::size_t) { return true; });
    EXPECT_EQ(SortedNames(card.Path()),
              (std::vector<std::string>{"a.jpg", "b.jpg", "img_0001.jpg"}));

    const std::optional<TLastRun> last = ReadLastRun(Journals.Path());
    ASSERT_TRUE(last);
    EXPECT_TRUE(Renamer.Undo(*last, [](std::size_t) { return true; }).Skipped.empty());
    EXPECT_EQ(SortedNames(card.Path()),
              (std::vector<std::string>{"B.JPG", "IMG_0001.JPG", "a.jpg"}));
}

} // namespace

// Under a folder renamed in the same run an entry's new path takes the folder's Preview at
// every level where that folder's entry is selected and renamed; an entry with no renamed
// folder above it has none.
TEST_F(FolderRenamer, NewRelativePathTakesThePreviewsOfTheRenamedFoldersAbove) {
    std::filesystem::create_directories(Folder.Path() + "/a/b");
    MakeFiles({"top.txt", "a/b/c.txt"});
    Renamer.SetLook({.Recursive = true});
    Refill();
    const auto rowOf = [this](const std::string& path) {
        for (std::size_t row = 0; row < Renamer.Entries().size(); ++row) {
            if (Renamer.RelativePath(row) == path) {
                return row;
            }
        }
        ADD_FAILURE() << path << " not listed";
        return std::size_t{0};
    };
    const std::size_t file = rowOf("a/b/c.txt");
    EXPECT_EQ(Renamer.NewRelativePath(file), std::nullopt);
    Prefix("x_");
    EXPECT_EQ(Renamer.NewRelativePath(file), "x_a/x_b/x_c.txt");
    EXPECT_EQ(Renamer.NewRelativePath(rowOf("a/b")), "x_a/x_b");
    EXPECT_EQ(Renamer.NewRelativePath(rowOf("top.txt")), std::nullopt);
    EXPECT_EQ(Renamer.NewRelativePath(rowOf("a")), std::nullopt);

    const std::size_t a = rowOf("a");
    Renamer.SetSelected(a, a, false);
    Renamer.Preview(TPreparedRules(Rules));
    EXPECT_EQ(Renamer.NewRelativePath(file), "a/x_b/x_c.txt");
    const std::size_t b = rowOf("a/b");
    Renamer.SetSelected(b, b, false);
    Renamer.Preview(TPreparedRules(Rules));
    EXPECT_EQ(Renamer.NewRelativePath(file), std::nullopt);
}
