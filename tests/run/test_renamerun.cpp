#include "run/renameplan.h"
#include "run/renamerun.h"
#include "tests/support/localtimes.h"
#include "tests/support/tempfolder.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>
#include <sys/stat.h>
#include <vector>

namespace {

const TListLocale testLocale{",", "%d/%m/%Y", "%H:%M:%S"};

class RenameRun : public ::testing::Test {
protected:
    // A folder holding one file per name, each with its name as content, and a list entry
    // for each, unselected, in that order.
    void MakeFiles(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            WriteFile(Folder / name, name);
            TListEntry entry;
            entry.Name = entry.Preview = name;
            SetLastWrite(entry, LocalTime(2020, 1, 1, 10, 0, 0), testLocale);
            Entries.push_back(entry);
        }
    }

    void Select(std::size_t position, const std::string& preview) {
        Entries[position].Selected = true;
        Entries[position].Preview = preview;
    }

    // Runs with the clock fixed at 2024-06-15 12:00:01.700 local time.
    void Run(
        bool setDateToNow, const TRunProgress& afterEntry = [](std::size_t) { return true; },
        const TRenameNotice& afterRename = {}) {
        TRunEnvironment environment;
        environment.Clock = [this] { return Stamp + std::chrono::milliseconds(1700); };
        environment.Locale = testLocale;
        environment.AfterRename = afterRename;
        RenameSelected(Entries, Folder.Path(), setDateToNow, afterEntry, environment);
    }

    std::string RunError(bool setDateToNow = false) {
        try {
            Run(setDateToNow);
        } catch (const TRunError& error) {
            return error.what();
        }
        return "no error";
    }

    std::vector<std::string> EntryNames() const {
        std::vector<std::string> names;
        for (const TListEntry& entry : Entries) {
            names.emplace_back(entry.Name);
        }
        return names;
    }

    bool OnDisk(const std::string& name) const {
        return std::filesystem::exists(std::filesystem::symlink_status(Folder / name));
    }

    // Every name in the folder with its file's content, in name order.
    std::map<std::string, std::string> Disk() const {
        std::map<std::string, std::string> contents;
        for (const auto& found : std::filesystem::directory_iterator(Folder.Path())) {
            contents[found.path().filename().string()] = ReadFile(found.path().string());
        }
        return contents;
    }

    // In the zone the test runs in, whatever an earlier test set.
    const TTimeStamp Stamp =
        std::chrono::system_clock::from_time_t(LocalTime(2024, 6, 15, 12, 0, 0));

    TTempFolder Folder;
    TListEntries Entries;
};

TEST_F(RenameRun, RenamesTheSelectedEntriesAndReportsEveryPosition) {
    MakeFiles({"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"});
    Select(0, "A.txt");
    Select(2, "x.txt");
    Select(3, "d.txt");
    Entries[4].Preview = "ignored.txt";
    std::vector<std::size_t> positions;

    Run(false, [&](std::size_t position) {
        positions.push_back(position);
        return true;
    });

    EXPECT_EQ(EntryNames(),
              (std::vector<std::string>{"A.txt", "b.txt", "x.txt", "d.txt", "e.txt"}));
    EXPECT_EQ(positions, (std::vector<std::size_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(ReadFile(Folder / "A.txt"), "a.txt");
    EXPECT_EQ(ReadFile(Folder / "x.txt"), "c.txt");
    EXPECT_FALSE(OnDisk("a.txt"));
    EXPECT_FALSE(OnDisk("ignored.txt"));
    EXPECT_EQ(ModifiedText(Entries[0], testLocale), "01/01/2020 10:00:00");
}

TEST_F(RenameRun, ATakenNameStopsTheRunAndKeepsWhatWasDone) {
    MakeFiles({"a.txt", "b.txt", "c.txt", "taken.txt"});
    Select(0, "a2.txt");
    Select(1, "taken.txt");
    Select(2, "c2.txt");

    EXPECT_EQ(RunError(), "Could not rename 'b.txt' to 'taken.txt'. Taken by an existing file.");

    EXPECT_EQ(EntryNames(), (std::vector<std::string>{"a2.txt", "b.txt", "c.txt", "taken.txt"}));
    EXPECT_EQ(ReadFile(Folder / "a2.txt"), "a.txt");
    EXPECT_EQ(ReadFile(Folder / "b.txt"), "b.txt");
    EXPECT_EQ(ReadFile(Folder / "taken.txt"), "taken.txt");
    EXPECT_TRUE(OnDisk("c.txt"));
}

// A failure on disk names the system's reason after the message.
TEST_F(RenameRun, AFailureOnDiskSaysWhy) {
    MakeFiles({"a.txt", "gone.txt"});
    std::filesystem::remove(Folder / "gone.txt");
    Select(1, "b.txt");
    EXPECT_EQ(RunError(), "Could not rename 'gone.txt' to 'b.txt'. No such file or directory.");
}

// New names that would leave the folder or name no entry never reach the file system.
TEST_F(RenameRun, RefusesPreviewsThatAreNoPlainName) {
    // The message of a name holding a NUL byte ends at that byte.
    const std::pair<std::string, const char*> cases[] = {
        {"", "Could not rename 'a.txt' to ''. Not a valid name."},
        {".", "Could not rename 'a.txt' to '.'. Not a valid name."},
        {"..", "Could not rename 'a.txt' to '..'. Not a valid name."},
        {"sub/a.txt", "Could not rename 'a.txt' to 'sub/a.txt'. Not a valid name."},
        {"../a.txt", "Could not rename 'a.txt' to '../a.txt'. Not a valid name."},
        {std::string("b\0c", 3), "Could not rename 'a.txt' to 'b"},
    };
    MakeFiles({"a.txt"});
    Folder.AddFolder("sub");
    for (const auto& [preview, message] : cases) {
        Select(0, preview);
        EXPECT_EQ(RunError(), message);
        EXPECT_EQ(Entries[0].Name, "a.txt");
        EXPECT_EQ(ReadFile(Folder / "a.txt"), "a.txt");
        EXPECT_FALSE(OnDisk("sub/a.txt"));
    }
}

TEST_F(RenameRun, DoublesQuotesInTheMessage) {
    MakeFiles({"it's.txt", "o'k.txt"});
    Select(0, "o'k.txt");
    EXPECT_EQ(RunError(), "Could not rename 'it''s.txt' to 'o''k.txt'. Taken by an existing file.");
    EXPECT_EQ(QuotedStr(""), "''");
    EXPECT_EQ(QuotedStr("''"), "''''''");
}

TEST_F(RenameRun, ACancelStopsBeforeTheNextEntry) {
    MakeFiles({"a", "b", "c"});
    Select(0, "a1");
    Select(1, "b1");
    Select(2, "c1");

    Run(false, [](std::size_t position) { return position < 2; });

    EXPECT_EQ(EntryNames(), (std::vector<std::string>{"a1", "b1", "c"}));
    EXPECT_TRUE(OnDisk("c"));
}

// The run keeps to the selection and the Previews confirmed at its start.
TEST_F(RenameRun, WorksOnWhatWasConfirmedAtTheStart) {
    MakeFiles({"a", "b", "c", "d"});
    Select(0, "a1");
    Select(2, "c1");
    Run(false, [&](std::size_t position) {
        if (position == 1) {
            Entries[1].Selected = true;
            Entries[1].Preview = "b1";
            Entries[2].Preview = "changed";
        }
        return true;
    });
    EXPECT_EQ(EntryNames(), (std::vector<std::string>{"a1", "b", "c1", "d"}));
}

TEST_F(RenameRun, StampsEverySelectedEntryRenamedOrNot) {
    MakeFiles({"a.txt", "b.txt", "c.txt"});
    Folder.AddFolder("dir");
    Entries.push_back(Entries[0]);
    Entries.back().Name = Entries.back().Preview = "dir";
    Select(0, "new.txt");
    Select(1, "b.txt");
    Select(3, "folder");

    Run(true);

    const std::time_t evenSecond = std::chrono::system_clock::to_time_t(Stamp);
    for (const char* name : {"new.txt", "b.txt", "folder"}) {
        struct stat status {};
        ASSERT_EQ(lstat((Folder / name).c_str(), &status), 0) << name;
        EXPECT_EQ(status.st_mtim.tv_sec, evenSecond) << name;
    }
    EXPECT_EQ(ModifiedText(Entries[0], testLocale), "15/06/2024 12:00:01");
    EXPECT_EQ(ModifiedText(Entries[1], testLocale), "15/06/2024 12:00:01");
    EXPECT_EQ(Entries[1].ModifiedValue, Entries[0].ModifiedValue);
    EXPECT_EQ(ModifiedText(Entries[2], testLocale), "01/01/2020 10:00:00");
    EXPECT_EQ(Entries[3].Name, "folder");
}

// The stamps go to the folder the run renames in, also when another folder takes its path
// during the run: the other folder's files of the same names keep their times.
TEST_F(RenameRun, StampsInItsFolderWhenAnotherTakesItsPath) {
    MakeFiles({"a", "b", "c"});
    Select(0, "a1");
    Select(1, "b1");
    Select(2, "c1");
    const TTempFolder elsewhere;
    const std::string moved = elsewhere / "moved";
    const auto swapFolders = [&](std::size_t position) {
        if (position == 1) {
            std::filesystem::rename(Folder.Path(), moved);
            std::filesystem::create_directory(Folder.Path());
            for (const char* name : {"a1", "b1", "c1"}) {
                Folder.AddFile(name);
                Folder.SetModified(name, 1'000'000'000);
            }
        }
        return true;
    };

    Run(true, swapFolders);

    const auto modified = [](const std::string& path) {
        struct stat status {};
        EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
        return status.st_mtim.tv_sec;
    };
    for (const char* name : {"a1", "b1", "c1"}) {
        EXPECT_EQ(modified(moved + "/" + name), std::chrono::system_clock::to_time_t(Stamp))
            << name;
        EXPECT_EQ(modified(Folder / name), 1'000'000'000) << name;
    }
}

// A failed stamp leaves the entry renamed but with its old Modified text.
TEST_F(RenameRun, AFailedStampStopsTheRunAfterTheRename) {
    MakeFiles({"a.txt", "locked.txt", "c.txt"});
    ASSERT_EQ(chmod((Folder / "locked.txt").c_str(), 0444), 0);
    Select(0, "a1.txt");
    Select(1, "new.txt");
    Select(2, "c1.txt");

    EXPECT_EQ(RunError(true), "Could not update 'new.txt' date to now.");

    EXPECT_EQ(EntryNames(), (std::vector<std::string>{"a1.txt", "new.txt", "c.txt"}));
    EXPECT_EQ(ModifiedText(Entries[0], testLocale), "15/06/2024 12:00:01");
    EXPECT_EQ(ModifiedText(Entries[1], testLocale), "01/01/2020 10:00:00");
    EXPECT_TRUE(OnDisk("new.txt"));
    EXPECT_TRUE(OnDisk("c.txt"));
}

// Each rename is told as soon as it is on disk: before the progress of its step and before
// its stamp (which fails here), the entries of a cycle once the whole cycle is done.
TEST_F(RenameRun, TellsOfEachRenameAsSoonAsItIsOnDisk) {
    MakeFiles({"a", "x", "y", "locked"});
    ASSERT_EQ(chmod((Folder / "locked").c_str(), 0444), 0);
    Select(0, "a1");
    Select(1, "y");
    Select(2, "x");
    Select(3, "l1");
    std::size_t handled = 0;
    std::vector<std::string> told;

    EXPECT_THROW(Run(
                     true,
                     [&](std::size_t position) {
                         handled = position;
                         return true;
                     },
                     [&](std::size_t position, std::string_view oldName) {
                         const std::string newName(Entries[position].Name);
                         told.push_back(std::to_string(handled) + ": " + std::string(oldName) +
                                        " -> " + newName + " holding " +
                                        ReadFile(Folder / newName));
                     }),
                 TRunError);

    EXPECT_EQ(told,
              (std::vector<std::string>{"0: a -> a1 holding a", "1: y -> x holding y",
                                        "1: x -> y holding x", "3: locked -> l1 holding locked"}));
}

// Numbered files each moved to the next number: the run starts from the free end.
TEST_F(RenameRun, ShiftsNumberedFilesByOne) {
    const auto number = [](int n) {
        const std::string digits = std::to_string(n);
        return "file" + std::string(4 - digits.size(), '0') + digits;
    };
    for (int n = 0; n < 1000; ++n) {
        MakeFiles({number(n).c_str()});
        Select(static_cast<std::size_t>(n), number(n + 1));
    }
    std::vector<std::size_t> positions;

    Run(false, [&](std::size_t position) {
        positions.push_back(position);
        return true;
    });

    ASSERT_EQ(positions.size(), 1000u);
    EXPECT_EQ(positions.back(), 1000u);
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
    const auto disk = Disk();
    ASSERT_EQ(disk.size(), 1000u);
    for (int n = 0; n < 1000; ++n) {
        EXPECT_EQ(Entries[static_cast<std::size_t>(n)].Name, number(n + 1));
        EXPECT_EQ(disk.at(number(n + 1)), number(n));
    }
}

// A swap and a three-cycle, one after the other in a list, each stamped once.
TEST_F(RenameRun, RenamesCyclesThroughATemporaryName) {
    MakeFiles({"a", "b", "keep", "x", "y", "z"});
    Select(0, "b");
    Select(1, "a");
    Select(3, "y");
    Select(4, "z");
    Select(5, "x");
    std::vector<std::size_t> positions;

    Run(true, [&](std::size_t position) {
        positions.push_back(position);
        return true;
    });

    EXPECT_EQ(positions, (std::vector<std::size_t>{2, 3, 6}));
    EXPECT_EQ(EntryNames(), (std::vector<std::string>{"b", "a", "keep", "y", "z", "x"}));
    EXPECT_EQ(Disk(),
              (std::map<std::string, std::string>{
                  {"a", "b"}, {"b", "a"}, {"keep", "keep"}, {"x", "z"}, {"y", "x"}, {"z", "y"}}));
    for (const std::size_t position : {0, 1, 3, 4, 5}) {
        EXPECT_EQ(ModifiedText(Entries[position], testLocale), "15/06/2024 12:00:01") << position;
    }
}

// A cycle broken by an entry that has gone from the disk: what was done is undone, and
// no entry is left under the temporary name.
TEST_F(RenameRun, ACycleThatFailsIsRolledBack) {
    const std::pair<const char*, const char*> cases[] = {
        {"a", "Could not rename 'a' to 'b'. No such file or directory."},
        {"b", "Could not rename 'b' to 'c'. No such file or directory."},
        {"c", "Could not rename 'c' to 'a'. No such file or directory."},
    };
    for (const auto& [gone, message] : cases) {
        Entries.clear();
        std::filesystem::remove_all(Folder.Path());
        std::filesystem::create_directory(Folder.Path());
        MakeFiles({"a", "b", "c"});
        Select(0, "b");
        Select(1, "c");
        Select(2, "a");
        std::filesystem::remove(Folder / gone);

        EXPECT_EQ(RunError(), message);

        EXPECT_EQ(EntryNames(), (std::vector<std::string>{"a", "b", "c"})) << gone;
        auto expected = std::map<std::string, std::string>{{"a", "a"}, {"b", "b"}, {"c", "c"}};
        expected.erase(gone);
        EXPECT_EQ(Disk(), expected) << gone;
    }
}

// A chain stopped partway, by a name taken behind the run's back or by a cancel: the
// entries renamed so far keep their new names and the rest their old ones.
TEST_F(RenameRun, AChainStoppedMidwayKeepsWhatWasRenamed) {
    MakeFiles({"f1", "f2", "f3"});
    Select(0, "f2");
    Select(1, "f3");
    Select(2, "f4");

    EXPECT_THROW(Run(false,
                     [&](std::size_t) {
                         WriteFile(Folder / "f3", "intruder");
                         return true;
                     }),
                 TRunError);

    EXPECT_EQ(EntryNames(), (std::vector<std::string>{"f1", "f2", "f4"}));
    EXPECT_EQ(Disk(), (std::map<std::string, std::string>{
                          {"f1", "f1"}, {"f2", "f2"}, {"f3", "intruder"}, {"f4", "f3"}}));

    std::filesystem::remove(Folder / "f3");
    Select(1, "f3");
    Select(2, "f4");
    Run(false, [](std::size_t) { return false; });
    EXPECT_EQ(EntryNames(), (std::vector<std::string>{"f1", "f3", "f4"}));
    EXPECT_EQ(Disk(),
              (std::map<std::string, std::string>{{"f1", "f1"}, {"f3", "f2"}, {"f4", "f3"}}));
}

// Conflicts stop the run at their turn in the list, before anything of theirs is done.
TEST_F(RenameRun, ConflictsStopTheRunAtTheirTurn) {
    MakeFiles({"a", "b", "c"});
    Select(0, "a1");
    Select(1, "x");
    Select(2, "x");
    EXPECT_EQ(RunError(), "Could not rename 'b' to 'x'. The same new name as another entry.");
    EXPECT_EQ(EntryNames(), (std::vector<std::string>{"a1", "b", "c"}));

    // The second listing of a name is never renamed, also when the first keeps it, and
    // stops nothing.
    Entries.push_back(Entries[1]);
    Select(1, "b");
    Select(2, "c");
    Select(3, "b2");
    EXPECT_EQ(RunError(), "no error");
    EXPECT_EQ(Disk(), (std::map<std::string, std::string>{{"a1", "a"}, {"b", "b"}, {"c", "c"}}));
}

// Two hard links of one file are two names: one cannot be renamed onto the other, also
// when the link appears after the listing under a name that differs in letter case alone.
TEST_F(RenameRun, AnotherHardLinkOfTheFileIsATakenName) {
    const std::pair<const char*, const char*> cases[] = {{"a", "b"}, {"Photo.jpg", "photo.jpg"}};
    for (const auto& [oldName, newName] : cases) {
        Entries.clear();
        MakeFiles({oldName});
        std::filesystem::create_hard_link(Folder / oldName, Folder / newName);
        Select(0, newName);

        EXPECT_EQ(RunError(), "Could not rename '" + std::string(oldName) + "' to '" + newName +
                                  "'. File exists.");

        EXPECT_EQ(Entries[0].Name, oldName);
        EXPECT_TRUE(OnDisk(oldName));
        EXPECT_EQ(std::filesystem::hard_link_count(Folder / newName), 2u);
    }
}

// Random names, some of them unlisted, given random new names, mostly a permutation of
// the listed ones: whether the run completes, stops at a failure or is cancelled, the
// folder keeps every file, the list names each where it is, and no temporary name is left.
TEST_F(RenameRun, EndsWithThePlannedNamesOrStopsKeepingEveryFile) {
    std::mt19937 random(11);
    const auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
    for (int round = 0; round < 300; ++round) {
        Entries.clear();
        std::filesystem::remove_all(Folder.Path());
        std::filesystem::create_directory(Folder.Path());
        std::vector<std::string> pool;
        for (int n = 0; n < 10; ++n) {
            pool.push_back(std::string(1, static_cast<char>('a' + n)));
        }
        std::shuffle(pool.begin(), pool.end(), random);
        const std::size_t listed = 2 + random() % 7;
        for (std::size_t i = 0; i < listed; ++i) {
            MakeFiles({pool[i].c_str()});
        }
        TUnlistedNames unlisted;
        if (chance(30)) {
            WriteFile(Folder / pool[listed], "unlisted");
            unlisted.Names.push_back(pool[listed]);
        }
        std::vector<std::string> permutation(pool.begin(), pool.begin() + listed);
        std::shuffle(permutation.begin(), permutation.end(), random);
        for (std::size_t i = 0; i < listed; ++i) {
            if (chance(85)) {
                Select(i, chance(80) ? permutation[i] : pool[random() % pool.size()]);
            }
        }
        const TListEntries confirmed = Entries;
        const bool planned = PlanRenames(Entries, unlisted, 255).ConflictCount == 0;
        const auto before = Disk();
        const std::size_t cancelAt = chance(20) ? random() % listed : listed + 1;
        bool failed = false;
        try {
            Run(false, [&](std::size_t position) { return position < cancelAt; });
        } catch (const TRunError& error) {
            failed = true;
            EXPECT_EQ(std::string(error.what()).rfind("Could not rename '", 0), 0u);
        }

        EXPECT_TRUE(!failed || !planned) << "round " << round;
        const auto after = Disk();
        ASSERT_EQ(after.size(), before.size()) << "round " << round;
        std::multiset<std::string> contentsBefore;
        std::multiset<std::string> contentsAfter;
        for (const auto& [name, content] : before) {
            contentsBefore.insert(content);
        }
        for (const auto& [name, content] : after) {
            contentsAfter.insert(content);
            EXPECT_NE(std::find(pool.begin(), pool.end(), name), pool.end()) << name;
        }
        EXPECT_EQ(contentsAfter, contentsBefore) << "round " << round;
        for (std::size_t i = 0; i < listed; ++i) {
            EXPECT_EQ(ReadFile(Folder / std::string(Entries[i].Name)), confirmed[i].Name)
                << "round " << round;
            if (!failed && cancelAt > listed && confirmed[i].Selected) {
                EXPECT_EQ(Entries[i].Name, confirmed[i].Preview) << "round " << round;
            }
        }
    }
}

} // namespace
