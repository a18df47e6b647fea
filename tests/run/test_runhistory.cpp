#include "files/textmessage.h"
#include "run/journalstore.h"
#include "run/runhistory.h"
#include "run/undorun.h"
#include "tests/run/journalfixture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class RunHistory : public TJournalFixture {
protected:
    // The runs' ids, folders, entry counts and states, newest first, as --history writes them.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const TRunRecord& run : ReadRunHistory(Journals)) {
            const std::string folder = run.Folder == Folder.Path()  ? "A"
                                       : run.Folder == Other.Path() ? "B"
                                                                    : run.Folder;
            lines.push_back(
                std::to_string(run.Id) + " " + folder + " " + std::to_string(run.Entries) + " " +
                FilledTemplate(RunStateText(run),
                               {std::to_string(run.Entries), std::to_string(run.PlannedEntries)}));
        }
        return lines;
    }

    TUndoResult Undo(
        std::uint64_t id, const TRunProgress& afterStep = [](std::size_t) { return true; }) const {
        return UndoRun(JournalOfRun(Journals, id).value(), afterStep);
    }

    // A run that did all its steps and recorded so.
    void RunWhole(const TSteps& steps) const { RunWholeIn(Folder, steps); }

    void RunWholeIn(const TTempFolder& folder, const TSteps& steps) const {
        RunIn(folder, steps, steps.size());
        ASSERT_TRUE(
            RecordRunEnd(LastJournal(Journals).value(), {TRunOutcome::Complete, steps.size()}));
    }

    TTempFolder Other;
};

// Three runs in two folders: the oldest cannot be undone once the newest renamed its entry
// again; undoing the middle one leaves the others as they are.
TEST_F(RunHistory, ListsTheRunsOfTwoFoldersWithTheirStates) {
    EXPECT_TRUE(ReadRunHistory(Journals).empty());
    MakeFiles({"a", "b"});
    MakeFilesIn(Other, {"x"});
    RunWhole({{"a", "a1"}, {"b", "tmp"}, {"tmp", "b1"}});
    RunWholeIn(Other, {{"x", "x1"}});
    RunWhole({{"a1", "a2"}, {"b1", "b2"}});
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"3 A 2 done", "2 B 1 done", "1 A 2 cannot be undone"}));
    const std::vector<TRunRecord> history = ReadRunHistory(Journals);
    ASSERT_TRUE(history[0].Started.has_value());
    EXPECT_GE(history[0].Started->Seconds, history[2].Started->Seconds);

    EXPECT_EQ(Undo(2).Restored.size(), 1u);
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"3 A 2 done", "2 B 1 undone", "1 A 2 cannot be undone"}));
    EXPECT_TRUE(Undo(2).AlreadyUndone);
    EXPECT_EQ(JournalOfRun(Journals, 4), std::nullopt);
}

// Undo of an older run skips, and names, the entries a later run renamed again, and gives
// the others back; a cancelled Undo leaves the run partly undone, and another finishes it.
TEST_F(RunHistory, UndoOfAnOlderRunSkipsWhatALaterRunMovedOn) {
    MakeFiles({"a", "b", "c"});
    RunWhole({{"a", "a1"}, {"b", "b1"}, {"c", "c1"}});
    RunWhole({{"b1", "b2"}});
    const TUndoResult older = Undo(1);
    ASSERT_EQ(older.Skipped.size(), 1u);
    EXPECT_EQ(older.Skipped[0].NewName, "b1");
    EXPECT_NE(older.Skipped[0].Reason, "");
    EXPECT_EQ(older.Restored.size(), 2u);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"2 A 1 done", "1 A 3 partly undone"}));
    EXPECT_TRUE(std::filesystem::exists(Folder / "a"));
    EXPECT_TRUE(std::filesystem::exists(Folder / "b2"));

    RunWhole({{"a", "a3"}, {"c", "c3"}});
    EXPECT_TRUE(Undo(3, [](std::size_t) { return false; }).Cancelled);
    EXPECT_EQ(Lines().front(), "3 A 2 partly undone");
    EXPECT_EQ(Undo(3).Restored.size(), 1u);
    EXPECT_EQ(Lines().front(), "3 A 2 undone");
}

// A damaged journal lists as unreadable; a run whose folder is gone cannot be undone.
TEST_F(RunHistory, DamagedJournalsAndGoneFolders) {
    MakeFilesIn(Other, {"x"});
    RunIn(Other, {{"x", "x1"}}, 1);
    MakeFiles({"a"});
    RunWhole({{"a", "a1"}});
    const std::string damaged = JournalOfRun(Journals, 2).value();
    std::string bytes = ReadFile(damaged);
    bytes[bytes.size() - 3] ^= 0x10;
    WriteFile(damaged, bytes);
    std::filesystem::remove_all(Other.Path());
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"2  0 unreadable journal",
                                        "1 B 1 ended without a record, cannot be undone"}));
}

} // namespace
