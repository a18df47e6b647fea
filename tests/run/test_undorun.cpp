#include "run/datestamp.h"
#include "run/saferename.h"
#include "run/undorun.h"
#include "tests/run/journalfixture.h"
#include "tests/support/tempfolder.h"

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <thread>
#include <tuple>
#include <unistd.h>

void PrintTo(const TRestoredEntry& entry, std::ostream* out) {
    *out << entry.NewName << " -> " << entry.OldName;
}

namespace {

class UndoLastRun : public TJournalFixture {
protected:
    std::string LastJournalPath() const { return LastJournal(Journals).value_or(""); }

    TUndoResult Undo(const TRunProgress& afterStep = [](std::size_t) { return true; }) const {
        return UndoRun(LastJournalPath(), afterStep);
    }

    // Every name in the folder with its content.
    std::map<std::string, std::string> Contents() const {
        std::map<std::string, std::string> contents;
        for (const auto& entry : std::filesystem::directory_iterator(Folder.Path())) {
            contents[entry.path().filename().string()] = ReadFile(entry.path().string());
        }
        return contents;
    }

    // Makes new files until one gets the inode number, as a file system hands out the
    // numbers of deleted entries again, and gives it the path; the others go. Returns false
    // when none got it within a few hundred, or the file system keeps no birth times.
    static bool MakeFileWithInode(const std::string& path, ino_t inode) {
        std::vector<std::string> spares;
        bool made = false;
        for (int i = 0; i < 500 && !made; ++i) {
            spares.push_back(path + ".new" + std::to_string(i));
            WriteFile(spares.back(), "new");
            struct statx status {};
            made =
                statx(AT_FDCWD, spares.back().c_str(), 0, STATX_INO | STATX_BTIME, &status) == 0 &&
                status.stx_ino == inode && (status.stx_mask & STATX_BTIME) != 0;
        }
        if (made) {
            std::filesystem::rename(spares.back(), path);
            spares.pop_back();
        }
        for (const std::string& spare : spares) {
            std::filesystem::remove(spare);
        }
        return made;
    }

    std::map<std::string, std::string> Unchanged(std::initializer_list<std::string> names) const {
        std::map<std::string, std::string> contents;
        for (const std::string& name : names) {
            contents[name] = name;
        }
        return contents;
    }
};

// A swap through a temporary name, a shift and names that are no text: every entry gets
// its old name back, reported once from its name after the run as it reaches its old
// name, the swap's steps told as one, and Undo again does nothing.
TEST_F(UndoLastRun, PutsBackEveryNameOfACompletedRun) {
    const std::string strange = "new\nline \xff";
    MakeFiles({"a", "b", "f1", "f2", strange});
    const TSteps steps{{"a", "tmp"}, {"b", "a"},   {"tmp", "b"},
                       {"f2", "f3"}, {"f1", "f2"}, {strange, "plain"}};
    Run(steps, steps.size());
    const std::optional<TLastRun> before = ReadLastRun(Journals);
    ASSERT_TRUE(before.has_value());
    EXPECT_EQ(before->Folder, Folder.Path());
    EXPECT_EQ(before->StepCount, 6U);
    EXPECT_EQ(before->EntriesToRestore, 5U);
    EXPECT_FALSE(before->Undone);
    const TUndoResult preview = PreviewUndo(LastJournalPath());
    EXPECT_EQ(Contents().count("a"), 1U);

    std::vector<std::size_t> positions;
    const TUndoResult result = Undo([&](std::size_t position) {
        positions.push_back(position);
        return true;
    });

    EXPECT_EQ(Contents(), Unchanged({"a", "b", "f1", "f2", strange}));
    EXPECT_EQ(result.Restored,
              (std::vector<TRestoredEntry>{
                  {"plain", strange}, {"f2", "f1"}, {"f3", "f2"}, {"a", "b"}, {"b", "a"}}));
    EXPECT_EQ(preview.Restored, result.Restored);
    EXPECT_TRUE(result.Skipped.empty());
    EXPECT_EQ(positions, (std::vector<std::size_t>{1, 2, 3, 6}));
    EXPECT_TRUE(ReadLastRun(Journals)->Undone);
    EXPECT_EQ(ReadLastRun(Journals)->EntriesToRestore, 0U);

    const TUndoResult again = Undo();
    EXPECT_TRUE(again.AlreadyUndone);
    EXPECT_TRUE(again.Restored.empty());
    EXPECT_EQ(Contents(), Unchanged({"a", "b", "f1", "f2", strange}));
}

// A run that stopped, by a failure, a cancel or a crash, or whose journal was cut: the
// steps done are undone, the steps never done pass quietly, even inside a cycle that
// stopped at its temporary name.
TEST_F(UndoLastRun, UndoesTheStepsARunThatStoppedHadDone) {
    const TSteps steps{{"f2", "f3"}, {"f1", "f2"}, {"a", "tmp"}, {"b", "a"}, {"tmp", "b"}};
    for (std::size_t done = 0; done <= steps.size(); ++done) {
        MakeFiles({"a", "b", "f1", "f2"});
        Run(steps, done);
        const std::optional<TLastRun> lastRun = ReadLastRun(Journals);
        EXPECT_EQ(lastRun && !lastRun->Undone ? lastRun->EntriesToRestore : 0,
                  std::min<std::size_t>(done, 4U))
            << done;

        const TUndoResult result = Undo();

        EXPECT_EQ(Contents(), Unchanged({"a", "b", "f1", "f2"})) << done;
        EXPECT_TRUE(result.Skipped.empty()) << done;
        EXPECT_TRUE(ReadLastRun(Journals)->Undone) << done;
        std::filesystem::remove_all(Folder.Path());
        std::filesystem::create_directory(Folder.Path());
    }
}

// The steps after the stop that a run's end record tells are none of Undo's business: an
// entry of one that has moved on since is passed over quietly, and Undo of what the run
// did is complete. Without the record, Undo cannot tell, and reports the entry.
TEST_F(UndoLastRun, PassesOverTheStepsAfterTheRecordedStop) {
    for (const bool recorded : {false, true}) {
        MakeFiles({"a", "b", "c"});
        Run({{"a", "a1"}, {"b", "b1"}, {"c", "c1"}}, 1);
        if (recorded) {
            ASSERT_TRUE(RecordRunEnd(LastJournalPath(), {TRunOutcome::Cancelled, 1}));
        }
        std::filesystem::rename(Folder / "c", Folder / "c2");
        EXPECT_EQ(ReadLastRun(Journals)->StepCount, recorded ? 1U : 3U);

        const TUndoResult result = Undo();

        EXPECT_EQ(result.Restored, (std::vector<TRestoredEntry>{{"a1", "a"}})) << recorded;
        EXPECT_EQ(result.Skipped.size(), recorded ? 0U : 1U);
        EXPECT_EQ(ReadLastRun(Journals)->Undone, recorded);
        std::filesystem::remove_all(Folder.Path());
        std::filesystem::create_directory(Folder.Path());
    }
}

// A journal cut after its header or halfway through its steps undoes the steps it still
// names, counts the others unread and leaves them as they are.
TEST_F(UndoLastRun, UndoesWhatACutJournalStillNames) {
    for (const std::size_t kept : {0U, 2U}) {
        MakeFiles({"a", "b", "c", "d"});
        Run({{"a", "a1"}}, 0);
        const std::size_t oneStep = ReadFile(LastJournalPath()).size();
        Run({{"a", "a1"}, {"b", "b1"}, {"c", "c1"}, {"d", "d1"}}, 4);
        const std::string whole = ReadFile(LastJournalPath());
        const std::size_t stepSize = (whole.size() - oneStep) / 3;
        const std::size_t headerSize = oneStep - stepSize;
        WriteFile(LastJournalPath(), whole.substr(0, headerSize + kept * stepSize + stepSize / 2));

        EXPECT_EQ(ReadLastRun(Journals)->StepCount, kept);
        const TUndoResult result = Undo();
        EXPECT_TRUE(result.Skipped.empty());
        EXPECT_EQ(result.Unread, 4 - kept);

        const auto contents = Contents();
        EXPECT_EQ(contents.size(), 4U);
        for (std::size_t i = 0; i < 4; ++i) {
            const std::string name(1, "abcd"[i]);
            EXPECT_EQ(contents.count(i < kept ? name : name + "1"), 1U) << kept << name;
        }
        std::filesystem::remove_all(Folder.Path());
        std::filesystem::create_directory(Folder.Path());
    }
}

// A run that renamed nothing, killed before its first step, does not take the place of
// the run before it: that one is the last run to undo, counted or not.
TEST_F(UndoLastRun, PassesOverARunThatRenamedNothing) {
    MakeFiles({"a", "b", "c"});
    Run({{"a", "a1"}, {"c", "c1"}}, 2);
    const std::string renamedSomething = LastJournalPath();
    Run({{"b", "b1"}}, 0);

    const std::optional<TLastRun> uncounted = ReadLastRun(Journals, TRestoreCount::Uncounted);
    ASSERT_TRUE(uncounted.has_value());
    EXPECT_EQ(uncounted->JournalPath, renamedSomething);
    EXPECT_EQ(uncounted->StepCount, 2U);
    EXPECT_EQ(uncounted->EntriesToRestore, 0U);
    EXPECT_EQ(ReadRun(renamedSomething, TRestoreCount::Uncounted).StepCount, 2U);
    const std::optional<TLastRun> lastRun = ReadLastRun(Journals);

    ASSERT_TRUE(lastRun.has_value());
    EXPECT_EQ(lastRun->JournalPath, renamedSomething);
    EXPECT_EQ(lastRun->EntriesToRestore, 2U);
    EXPECT_EQ(UndoRun(lastRun->JournalPath, [](std::size_t) { return true; }).Restored,
              (std::vector<TRestoredEntry>{{"c1", "c"}, {"a1", "a"}}));
    EXPECT_EQ(Contents(), Unchanged({"a", "b", "c"}));
    EXPECT_TRUE(ReadLastRun(Journals)->Undone);
}

// A journal is whole on disk before the run renames anything, so bytes that differ from
// what it wrote are damage, not a crash: Undo refuses the journal and renames nothing. Only
// a journal cut short, at a record's end or inside a record, undoes the steps it holds.
TEST_F(UndoLastRun, RefusesADamagedJournalAndUndoesACutOne) {
    TSteps steps;
    for (char name = 'a'; name < 'k'; ++name) {
        steps.push_back({std::string(1, name), std::string(1, name) + "1"});
    }
    const std::string path = Journals + "/run-000000000001.journal";
    std::size_t stepsEnd = 0;
    {
        MakeFiles({"a"});
        Run({steps[0]}, 0);
        stepsEnd = ReadFile(path).size();
        std::filesystem::remove_all(Journals);
        std::filesystem::remove(Folder / "a");
    }
    struct TMutation {
        const char* What;
        std::function<void(std::string&)> Apply;
        // How many of the ten steps are undone; none when the journal is refused.
        std::size_t Restored;
    };
    const std::size_t stepLength = 37;
    const std::size_t fifthStep = stepsEnd + 3 * stepLength;
    const TMutation mutations[] = {
        {"a bit flipped in the middle", [&](std::string& b) { b[fifthStep + 20] ^= 0x08; }, 0},
        {"a bit flipped in a length", [&](std::string& b) { b[fifthStep] ^= 0x40; }, 0},
        {"a bit flipped in the last checksum", [](std::string& b) { b.back() ^= 0x01; }, 0},
        {"a bit flipped in the header", [](std::string& b) { b[20] ^= 0x10; }, 0},
        {"a changed state", [](std::string& b) { b[journalStateOffset] = 'X'; }, 0},
        {"a changed byte", [&](std::string& b) { b[fifthStep + stepLength - 6] = '/'; }, 0},
        {"zeroed bytes", [&](std::string& b) { std::fill_n(b.begin() + fifthStep, 9, '\0'); }, 0},
        {"a byte appended", [](std::string& b) { b.push_back('\0'); }, 0},
        {"a cut after four steps", [&](std::string& b) { b.resize(fifthStep); }, 4},
        {"a cut inside the fifth step", [&](std::string& b) { b.resize(fifthStep + 10); }, 4},
    };
    for (const TMutation& mutation : mutations) {
        SCOPED_TRACE(mutation.What);
        for (const auto& [name, renamed] : steps) {
            WriteFile(Folder / name, name);
        }
        Run(steps, steps.size());
        std::string bytes = ReadFile(path);
        mutation.Apply(bytes);
        WriteFile(path, bytes);

        if (mutation.Restored == 0) {
            EXPECT_THROW(ReadLastRun(Journals), TDamagedJournal);
            EXPECT_THROW(Undo(), TDamagedJournal);
        } else {
            const TUndoResult result = Undo();
            EXPECT_EQ(result.Restored.size(), mutation.Restored);
            EXPECT_TRUE(result.Skipped.empty());
            EXPECT_EQ(result.Unread, steps.size() - mutation.Restored);
        }
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const bool restored = i < mutation.Restored;
            EXPECT_EQ(ReadFile(Folder / (restored ? steps[i].first : steps[i].second)),
                      steps[i].first);
        }
        std::filesystem::remove_all(Folder.Path());
        std::filesystem::create_directory(Folder.Path());
        std::filesystem::remove_all(Journals);
    }
}

// An entry that has moved on since the run keeps where it is: its old name taken by a new
// file, renamed again, deleted. The others get their names back; the run is not marked
// undone, so that Undo can be tried again once the way is clear.
TEST_F(UndoLastRun, SkipsAndReportsEntriesThatMovedOn) {
    MakeFiles({"a", "b", "c", "d"});
    Run({{"a", "a1"}, {"b", "b1"}, {"c", "c1"}, {"d", "d1"}}, 4);
    WriteFile(Folder / "a", "newcomer");
    ASSERT_EQ(rename((Folder / "b1").c_str(), (Folder / "b2").c_str()), 0);
    ASSERT_EQ(unlink((Folder / "c1").c_str()), 0);
    const TUndoResult preview = PreviewUndo(LastJournalPath());

    const TUndoResult result = Undo();

    EXPECT_EQ(Contents(), (std::map<std::string, std::string>{
                              {"a", "newcomer"}, {"a1", "a"}, {"b2", "b"}, {"d", "d"}}));
    EXPECT_EQ(result.Restored, (std::vector<TRestoredEntry>{{"d1", "d"}}));
    ASSERT_EQ(result.Skipped.size(), 3U);
    const char* const reasons[][3] = {
        {"c1", "c", "it was renamed, moved or deleted since the run"},
        {"b1", "b", "it was renamed, moved or deleted since the run"},
        {"a1", "a", "its old name is taken"},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(result.Skipped[i].NewName, reasons[i][0]);
        EXPECT_EQ(result.Skipped[i].OldName, reasons[i][1]);
        EXPECT_EQ(result.Skipped[i].Reason, reasons[i][2]);
        EXPECT_EQ(preview.Skipped[i].Reason, reasons[i][2]);
    }
    EXPECT_EQ(preview.Restored, result.Restored);
    EXPECT_FALSE(ReadLastRun(Journals)->Undone);

    ASSERT_EQ(unlink((Folder / "a").c_str()), 0);
    EXPECT_EQ(Undo().Restored, (std::vector<TRestoredEntry>{{"a1", "a"}}));
    EXPECT_EQ(ReadFile(Folder / "a"), "a");
}

// An entry of a swap that has moved on is reported once, by the names the user knows,
// never by the temporary one; the other entry of the swap still gets its name back.
TEST_F(UndoLastRun, ReportsAnEntryOfACycleByItsOwnNames) {
    MakeFiles({"a", "b"});
    Run({{"a", "tmp"}, {"b", "a"}, {"tmp", "b"}}, 3);
    ASSERT_EQ(unlink((Folder / "b").c_str()), 0);

    const TUndoResult result = Undo();

    EXPECT_EQ(Contents(), Unchanged({"b"}));
    ASSERT_EQ(result.Skipped.size(), 1U);
    EXPECT_EQ(result.Skipped[0].NewName, "b");
    EXPECT_EQ(result.Skipped[0].OldName, "a");
}

// Undoing a change of letter case onto a hard link of the file under the old spelling
// would be reported done while both names stay: the old name counts as taken.
TEST_F(UndoLastRun, TakesAHardLinkUnderTheOldSpellingAsATakenName) {
    MakeFiles({"photo.jpg"});
    Run({{"photo.jpg", "Photo.jpg"}}, 1);
    ASSERT_EQ(link((Folder / "Photo.jpg").c_str(), (Folder / "photo.jpg").c_str()), 0);

    const TUndoResult result = Undo();

    EXPECT_TRUE(result.Restored.empty());
    ASSERT_EQ(result.Skipped.size(), 1U);
    EXPECT_EQ(result.Skipped[0].Reason, "its old name is taken");
    EXPECT_EQ(std::filesystem::hard_link_count(Folder / "Photo.jpg"), 2U);
}

// Two hard links of one file renamed by one run are two entries to Undo: each gets its own
// old name back, and one moved away by hand is named as skipped.
TEST_F(UndoLastRun, TellsHardLinksOfOneFileApart) {
    for (const bool movedAway : {false, true}) {
        SCOPED_TRACE(movedAway ? "one moved away" : "both there");
        MakeFiles({"a.dat"});
        ASSERT_EQ(link((Folder / "a.dat").c_str(), (Folder / "c.dat").c_str()), 0);
        Run({{"a.dat", "p_a.dat"}, {"c.dat", "p_c.dat"}}, 2);
        if (movedAway) {
            ASSERT_EQ(rename((Folder / "p_c.dat").c_str(), (State / "p_c.dat").c_str()), 0);
        }

        const TUndoResult result = Undo();

        if (movedAway) {
            EXPECT_EQ(result.Restored, (std::vector<TRestoredEntry>{{"p_a.dat", "a.dat"}}));
            ASSERT_EQ(result.Skipped.size(), 1U);
            EXPECT_EQ(result.Skipped[0].NewName, "p_c.dat");
            EXPECT_EQ(Contents(), Unchanged({"a.dat"}));
        } else {
            EXPECT_EQ(result.Restored,
                      (std::vector<TRestoredEntry>{{"p_c.dat", "c.dat"}, {"p_a.dat", "a.dat"}}));
            EXPECT_TRUE(result.Skipped.empty());
            EXPECT_EQ(Contents(),
                      (std::map<std::string, std::string>{{"a.dat", "a.dat"}, {"c.dat", "a.dat"}}));
        }
        std::filesystem::remove_all(Folder.Path());
        std::filesystem::create_directory(Folder.Path());
    }
}

// A cancel during the steps of a swap takes effect once the whole swap is undone; only
// entries back at their old names count as restored.
TEST_F(UndoLastRun, ACancelWaitsForTheWholeCycle) {
    MakeFiles({"a", "b", "f1", "f2"});
    Run({{"f2", "f3"}, {"f1", "f2"}, {"a", "tmp"}, {"b", "a"}, {"tmp", "b"}}, 5);
    std::vector<std::size_t> positions;

    const TUndoResult result = Undo([&](std::size_t position) {
        positions.push_back(position);
        return false;
    });

    EXPECT_TRUE(result.Cancelled);
    EXPECT_EQ(positions, (std::vector<std::size_t>{3}));
    EXPECT_EQ(result.Restored, (std::vector<TRestoredEntry>{{"a", "b"}, {"b", "a"}}));
    EXPECT_EQ(Contents(), (std::map<std::string, std::string>{
                              {"a", "a"}, {"b", "b"}, {"f2", "f1"}, {"f3", "f2"}}));
}

// When an entry of a swap cannot get its old name back, the swap's steps done are rolled
// back: nothing stays under the temporary name, and no entry of the swap counts as
// restored.
TEST_F(UndoLastRun, RollsBackACycleThatCannotFinish) {
    MakeFiles({"a", "b"});
    Run({{"a", "tmp"}, {"b", "a"}, {"tmp", "b"}}, 3);
    ASSERT_EQ(rename((Folder / "a").c_str(), (State / "b").c_str()), 0);
    WriteFile(Folder / "a", "newcomer");

    const TUndoResult result = Undo();

    EXPECT_TRUE(result.Restored.empty());
    EXPECT_EQ(Contents(), (std::map<std::string, std::string>{{"a", "newcomer"}, {"b", "a"}}));
    ASSERT_EQ(result.Skipped.size(), 2U);
    EXPECT_EQ(result.Skipped[0].OldName, "b");
    EXPECT_EQ(result.Skipped[0].Reason, "it was renamed, moved or deleted since the run");
    EXPECT_EQ(result.Skipped[1].OldName, "a");
    EXPECT_EQ(result.Skipped[1].Reason, "its old name is taken");
    EXPECT_FALSE(ReadLastRun(Journals)->Undone);
}

// A file system hands the inode of a deleted entry to the next file made: a new file under
// the run's new name with the identity of the run's entry is not that entry, as its birth
// after the run tells, and Undo leaves it alone, in the middle of a chain whose other
// entries it gives back, whether it knows the entries from the folder's listing or, for a
// run that stamped, from their status.
TEST_F(UndoLastRun, LeavesAFileThatTookTheInodeOfADeletedEntryAlone) {
    int tried = 0;
    for (const bool stamped : {false, true}) {
        std::filesystem::remove_all(Folder.Path());
        std::filesystem::create_directory(Folder.Path());
        MakeFiles({"f1", "f2", "report.txt", "z"});
        const std::optional<TTimeStamp> stamp =
            stamped ? std::optional(std::chrono::system_clock::from_time_t(1'700'000'000))
                    : std::nullopt;
        Run({{"f2", "f3"}, {"report.txt", "2024_report.txt"}, {"f1", "f2"}, {"z", "z1"}}, 4, stamp);
        const std::string renamed = Folder / "2024_report.txt";
        struct stat before {};
        ASSERT_EQ(lstat(renamed.c_str(), &before), 0);
        ASSERT_EQ(unlink(renamed.c_str()), 0);
        // Past the tick of the file system's clock in which the journal was written.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!MakeFileWithInode(renamed, before.st_ino)) {
            continue;
        }
        ++tried;

        const TUndoResult result = Undo();

        EXPECT_EQ(result.Restored,
                  (std::vector<TRestoredEntry>{{"z1", "z"}, {"f2", "f1"}, {"f3", "f2"}}))
            << stamped;
        ASSERT_EQ(result.Skipped.size(), 1U) << stamped;
        EXPECT_EQ(result.Skipped[0].Reason, "it was renamed, moved or deleted since the run");
        EXPECT_EQ(Contents(),
                  (std::map<std::string, std::string>{
                      {"2024_report.txt", "new"}, {"f1", "f1"}, {"f2", "f2"}, {"z", "z"}}))
            << stamped;
        std::filesystem::remove_all(Folder.Path());
        std::filesystem::create_directory(Folder.Path());
    }
}

// Stamped entries get back their times to the nanosecond, unless written since the run:
// then they keep their newer times and only get their names back.
TEST_F(UndoLastRun, PutsBackTheTimesOfStampedEntries) {
    MakeFiles({"a", "b", "same"});
    Folder.SetModified("a", 1'500'000'000, 111'111'111);
    Folder.SetModified("b", 1'500'000'000, 222'222'222);
    Folder.SetModified("same", 1'500'000'000, 333'333'333);
    const TTimeStamp stamp = std::chrono::system_clock::from_time_t(1'700'000'000);
    Run({{"a", "a1"}, {"b", "b1"}, {"same", "same"}}, 3, stamp);
    Folder.SetModified("b1", 1'750'000'000, 5);

    const TUndoResult result = Undo();

    EXPECT_TRUE(result.Skipped.empty());
    const std::tuple<const char*, std::time_t, long> expected[] = {
        {"a", 1'500'000'000, 111'111'111},
        {"b", 1'750'000'000, 5},
        {"same", 1'500'000'000, 333'333'333},
    };
    for (const auto& [name, seconds, nanoseconds] : expected) {
        struct stat status {};
        ASSERT_EQ(lstat((Folder / name).c_str(), &status), 0) << name;
        EXPECT_EQ(status.st_mtim.tv_sec, seconds) << name;
        EXPECT_EQ(status.st_mtim.tv_nsec, nanoseconds) << name;
        EXPECT_EQ(status.st_atim.tv_nsec, nanoseconds) << name;
    }
}

// A cancelled Undo leaves the run not undone; the next one finishes it quietly.
TEST_F(UndoLastRun, ACancelledUndoCanBeFinished) {
    MakeFiles({"a", "b", "c"});
    Run({{"a", "a1"}, {"b", "b1"}, {"c", "c1"}}, 3);

    const TUndoResult cancelled = Undo([](std::size_t position) { return position < 2; });

    EXPECT_TRUE(cancelled.Cancelled);
    EXPECT_EQ(cancelled.Restored, (std::vector<TRestoredEntry>{{"c1", "c"}, {"b1", "b"}}));
    EXPECT_EQ(ReadLastRun(Journals)->EntriesToRestore, 1U);
    const TUndoResult finished = Undo();
    EXPECT_FALSE(finished.Cancelled);
    EXPECT_TRUE(finished.Skipped.empty());
    EXPECT_EQ(Contents(), Unchanged({"a", "b", "c"}));
    EXPECT_TRUE(ReadLastRun(Journals)->Undone);
}

// Undo never works in another folder that took the run's folder's path.
TEST_F(UndoLastRun, RefusesAFolderThatIsNoLongerTheRunsOne) {
    MakeFiles({"a"});
    Run({{"a", "a1"}}, 1);
    ASSERT_EQ(rename(Folder.Path().c_str(), (State / "moved").c_str()), 0);
    ASSERT_EQ(mkdir(Folder.Path().c_str(), 0755), 0);
    WriteFile(Folder / "a1", "other");

    const std::string message =
        "The folder '" + Folder.Path() + "' of the last run is no longer there.";
    for (const auto& attempt : {std::function<void()>([&] { Undo(); }),
                                std::function<void()>([&] { ReadLastRun(Journals); })}) {
        try {
            attempt();
            ADD_FAILURE() << "no error";
        } catch (const TRunError& error) {
            EXPECT_EQ(error.what(), message);
        }
    }
    EXPECT_EQ(ReadFile(Folder / "a1"), "other");
    EXPECT_FALSE(ReadLastRun(State / "none").has_value());
}

TListEntry SelectedEntry(const std::string& name, const std::string& preview) {
    TListEntry entry;
    entry.Name = name;
    entry.Preview = preview;
    entry.Selected = true;
    return entry;
}

// The run writes its journal before it touches anything and records at its end how it
// ended and how many steps it took; whether it completed, stopped at a failure or was
// cancelled or interrupted, Undo gives every entry back its name and, to the nanosecond,
// its times.
TEST(UndoOfTheRenameRun, PutsBackWhatACompletedFailedOrCancelledRunDid) {
    struct TCase {
        const char* Ending;
        bool Taken;
        std::size_t CancelAfter;
        TRunOutcome StoppedAs;
        TRunEnd End;
    };
    const TCase cases[] = {
        {"completed", false, 99, TRunOutcome::Cancelled, {TRunOutcome::Complete, 4}},
        {"failed", true, 99, TRunOutcome::Cancelled, {TRunOutcome::Failed, 2}},
        {"cancelled", false, 2, TRunOutcome::Cancelled, {TRunOutcome::Cancelled, 2}},
        {"interrupted", false, 3, TRunOutcome::Interrupted, {TRunOutcome::Interrupted, 3}},
        {"stopped after its last entry",
         false,
         4,
         TRunOutcome::Cancelled,
         {TRunOutcome::Complete, 4}},
    };
    for (const TCase& test : cases) {
        const TTempFolder folder;
        const TTempFolder state;
        TListEntries entries;
        for (const char* name : {"a", "b", "c", "d"}) {
            WriteFile(folder / name, name);
            folder.SetModified(name, 1'500'000'000, 100 + name[0]);
            entries.push_back(SelectedEntry(name, name + std::string("1")));
        }
        if (test.Taken) {
            WriteFile(folder / "c1", "taken");
        }
        TRunEnvironment environment;
        environment.Clock = [] { return std::chrono::system_clock::from_time_t(1'700'000'000); };
        environment.JournalFolder = state / "quorvel";
        environment.StoppedAs = test.StoppedAs;
        try {
            RenameSelected(
                entries, folder.Path(), true,
                [&](std::size_t position) { return position < test.CancelAfter; }, environment);
        } catch (const TRunError& error) {
            EXPECT_EQ(std::string(error.what()), "Could not rename 'c' to 'c1'. File exists.");
        }
        EXPECT_EQ(ReadRunJournal(*LastJournal(state / "quorvel")).End, test.End) << test.Ending;

        const TUndoResult result =
            UndoRun(*LastJournal(state / "quorvel"), [](std::size_t) { return true; });

        EXPECT_TRUE(result.Skipped.empty()) << test.Ending;
        for (const char* name : {"a", "b", "c", "d"}) {
            struct stat status {};
            ASSERT_EQ(lstat((folder / name).c_str(), &status), 0) << test.Ending << name;
            EXPECT_EQ(status.st_mtim.tv_sec, 1'500'000'000) << test.Ending << name;
            EXPECT_EQ(status.st_mtim.tv_nsec, 100 + name[0]) << test.Ending << name;
            EXPECT_EQ(ReadFile(folder / name), name);
        }
        EXPECT_EQ(ReadFile(folder / "c1"), test.Taken ? "taken" : "");
    }
}

// The run renames a swap through a temporary name and a shift from its free end; the
// journal holds those steps, and Undo walks them back.
TEST(UndoOfTheRenameRun, PutsBackASwapAndAShift) {
    const TTempFolder folder;
    const TTempFolder state;
    const std::pair<const char*, const char*> renames[] = {
        {"a", "b"}, {"b", "a"}, {"f1", "f2"}, {"f2", "f3"}, {"f3", "f4"}};
    TListEntries entries;
    for (const auto& [name, preview] : renames) {
        WriteFile(folder / name, name);
        entries.push_back(SelectedEntry(name, preview));
    }
    TRunEnvironment environment;
    environment.JournalFolder = state / "quorvel";
    RenameSelected(
        entries, folder.Path(), false, [](std::size_t) { return true; }, environment);
    ASSERT_EQ(ReadFile(folder / "b"), "a");
    ASSERT_EQ(ReadFile(folder / "f4"), "f3");

    const TUndoResult result =
        UndoRun(*LastJournal(state / "quorvel"), [](std::size_t) { return true; });

    EXPECT_TRUE(result.Skipped.empty());
    EXPECT_EQ(result.Restored.size(), 5U);
    for (const auto& [name, preview] : renames) {
        EXPECT_EQ(ReadFile(folder / name), name);
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "f4"));
}

// In a folder that ignores letter case a rename in case alone goes through a temporary
// name, each such entry a cycle of its own: here in a folder that keeps case, the plan told
// that it ignores it. The run journals both steps of each, tells of each and stamps it once
// it is done, and Undo gives back the names and the times.
TEST(UndoOfTheRenameRun, PutsBackCaseOnlyRenamesMadeThroughATemporaryName) {
    const TTempFolder folder;
    const TTempFolder state;
    const std::pair<const char*, const char*> renames[] = {
        {"IMG_0001.JPG", "img_0001.jpg"}, {"keep", "keep"}, {"Été.txt", "été.txt"}};
    TListEntries entries;
    std::map<std::string, std::string> before;
    for (const auto& [name, preview] : renames) {
        WriteFile(folder / name, name);
        folder.SetModified(name, 1'500'000'000, 7);
        entries.push_back(SelectedEntry(name, preview));
        before[name] = name;
    }
    entries[1].Selected = false;
    TRunEnvironment environment;
    environment.Clock = [] { return std::chrono::system_clock::from_time_t(1'700'000'000); };
    environment.JournalFolder = state / "quorvel";
    std::vector<std::string> told;
    environment.AfterRename = [&](std::size_t position, std::string_view oldName) {
        told.push_back(std::string(oldName).append(">").append(entries[position].Name));
    };
    std::vector<std::size_t> positions;
    const auto disk = [&] {
        std::map<std::string, std::string> contents;
        for (const auto& found : std::filesystem::directory_iterator(folder.Path())) {
            contents[found.path().filename().string()] = ReadFile(found.path().string());
        }
        return contents;
    };
    const auto modified = [&](const std::string& name) {
        struct stat status {};
        EXPECT_EQ(lstat((folder / name).c_str(), &status), 0) << name;
        return std::pair(status.st_mtim.tv_sec, status.st_mtim.tv_nsec);
    };

    RenameSelected(
        entries, folder.Path(), true, PlanRenames(entries, {}, 255, true),
        [&](std::size_t position) {
            positions.push_back(position);
            return true;
        },
        environment);

    EXPECT_EQ(positions, (std::vector<std::size_t>{1, 2, 3}));
    EXPECT_EQ(told, (std::vector<std::string>{"IMG_0001.JPG>img_0001.jpg", "Été.txt>été.txt"}));
    EXPECT_EQ(disk(),
              (std::map<std::string, std::string>{
                  {"img_0001.jpg", "IMG_0001.JPG"}, {"keep", "keep"}, {"été.txt", "Été.txt"}}));
    EXPECT_EQ(modified("img_0001.jpg"), std::pair(std::time_t{1'700'000'000}, 0L));
    const TRunJournal journal = ReadRunJournal(*LastJournal(state / "quorvel"));
    ASSERT_EQ(journal.Steps.size(), 4U);
    EXPECT_EQ(journal.Steps[0].OldName, "IMG_0001.JPG");
    EXPECT_EQ(journal.Steps[0].NewName.rfind(".quorvel-cycle-", 0), 0U);
    EXPECT_EQ(journal.Steps[1].OldName, journal.Steps[0].NewName);
    EXPECT_EQ(journal.Steps[1].NewName, "img_0001.jpg");

    const TUndoResult result =
        UndoRun(*LastJournal(state / "quorvel"), [](std::size_t) { return true; });

    EXPECT_TRUE(result.Skipped.empty());
    EXPECT_EQ(result.Restored, (std::vector<TRestoredEntry>{{"été.txt", "Été.txt"},
                                                            {"img_0001.jpg", "IMG_0001.JPG"}}));
    EXPECT_EQ(disk(), before);
    for (const auto& [name, preview] : renames) {
        EXPECT_EQ(modified(name), std::pair(std::time_t{1'500'000'000}, 7L)) << name;
    }
}

// A swap goes through a temporary name of its run's own, journaled as taken: leftovers of
// earlier runs killed mid-cycle (a process of the same PID included) are left alone, and
// after a crash in the middle of the swap Undo finds its entry under the journaled name.
TEST(UndoOfTheRenameRun, JournalsTheTemporaryNameThatACycleTakes) {
    const TTempFolder folder;
    const TTempFolder state;
    const std::string leftover = ".quorvel-cycle-" + std::to_string(getpid()) + "-0";
    WriteFile(folder / leftover, "leftover");
    WriteFile(folder / "a", "a");
    WriteFile(folder / "b", "b");
    TRunEnvironment environment;
    environment.JournalFolder = state / "quorvel";
    std::vector<TJournalStep> cycles;
    for (int run = 0; run < 2; ++run) {
        TListEntries entries{SelectedEntry("a", "b"), SelectedEntry("b", "a")};
        RenameSelected(
            entries, folder.Path(), false, [](std::size_t) { return true; }, environment);
        const TRunJournal journal = ReadRunJournal(*LastJournal(state / "quorvel"));
        ASSERT_EQ(journal.Steps.size(), 3U);
        cycles.push_back(journal.Steps[0]);
    }
    EXPECT_NE(cycles[0].NewName, cycles[1].NewName);
    EXPECT_NE(cycles[1].NewName, leftover);
    EXPECT_EQ(ReadFile(folder / leftover), "leftover");

    // The second run as a kill after its first step leaves it: one entry under the
    // temporary name, the other not moved yet.
    const std::string& temporary = cycles[1].NewName;
    const std::string& first = cycles[1].OldName;
    const std::string second = first == "a" ? "b" : "a";
    const TFolderHandle handle(folder.Path());
    ASSERT_TRUE(RenameNoReplace(handle.Get(), second.c_str(), temporary.c_str(),
                                TWithoutNoReplace::CheckFirst));
    ASSERT_TRUE(RenameNoReplace(handle.Get(), first.c_str(), second.c_str(),
                                TWithoutNoReplace::CheckFirst));
    const TUndoResult result =
        UndoRun(*LastJournal(state / "quorvel"), [](std::size_t) { return true; });

    EXPECT_EQ(result.Restored, (std::vector<TRestoredEntry>{{temporary, first}}));
    EXPECT_TRUE(result.Skipped.empty());
    EXPECT_EQ(ReadFile(folder / "a"), "b");
    EXPECT_EQ(ReadFile(folder / "b"), "a");
    EXPECT_FALSE(std::filesystem::exists(folder / temporary));
}

// A run whose first rename fails renamed nothing: it drops its journal, and Undo still
// finds the run before it.
TEST(UndoOfTheRenameRun, ARunThatRenamedNothingLeavesNoJournal) {
    const TTempFolder folder;
    const TTempFolder state;
    WriteFile(folder / "a", "a");
    WriteFile(folder / "b", "b");
    WriteFile(folder / "taken", "taken");
    TRunEnvironment environment;
    environment.JournalFolder = state / "quorvel";
    TListEntries first{SelectedEntry("a", "a1")};
    RenameSelected(
        first, folder.Path(), false, [](std::size_t) { return true; }, environment);
    const std::string firstJournal = *LastJournal(state / "quorvel");
    TListEntries failing{SelectedEntry("b", "taken")};

    EXPECT_THROW(RenameSelected(
                     failing, folder.Path(), false, [](std::size_t) { return true; }, environment),
                 TRunError);

    EXPECT_EQ(LastJournal(state / "quorvel"), firstJournal);
    EXPECT_EQ(ReadLastRun(state / "quorvel")->EntriesToRestore, 1U);
}

// A journal that cannot be written stops the run before it renames anything; a folder
// below a regular file cannot be made, whoever runs the test.
TEST(UndoOfTheRenameRun, ARunWhoseJournalCannotBeWrittenDoesNotStart) {
    const TTempFolder folder;
    WriteFile(folder / "a", "a");
    WriteFile(folder / "file", "");
    TListEntries entries{SelectedEntry("a", "a1")};
    TRunEnvironment environment;
    environment.JournalFolder = folder / "file/quorvel";

    EXPECT_THROW(RenameSelected(
                     entries, folder.Path(), false, [](std::size_t) { return true; }, environment),
                 TRunError);

    EXPECT_EQ(ReadFile(folder / "a"), "a");
    EXPECT_EQ(entries[0].Name, "a");
}

} // namespace
