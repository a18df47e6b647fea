#include "run/renamerun.h"
#include "tests/support/localtimes.h"
#include "tests/support/tempfolder.h"

#include <filesystem>
#include <gtest/gtest.h>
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
            entry.ModifiedText = "01/01/2020 10:00:00";
            Entries.push_back(entry);
        }
    }

    void Select(std::size_t position, const std::string& preview) {
        Entries[position].Selected = true;
        Entries[position].Preview = preview;
    }

    // Runs with the clock fixed at 2024-06-15 12:00:01.700 local time.
    void Run(
        bool setDateToNow, const TRunProgress& afterEntry = [](std::size_t) { return true; }) {
        TRunEnvironment environment;
        environment.Clock = [this] { return Stamp + std::chrono::milliseconds(1700); };
        environment.Locale = testLocale;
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
            names.push_back(entry.Name);
        }
        return names;
    }

    bool OnDisk(const std::string& name) const {
        return std::filesystem::exists(std::filesystem::symlink_status(Folder / name));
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
    EXPECT_EQ(Entries[0].ModifiedText, "01/01/2020 10:00:00");
}

TEST_F(RenameRun, ATakenNameStopsTheRunAndKeepsWhatWasDone) {
    MakeFiles({"a.txt", "b.txt", "c.txt", "taken.txt"});
    Select(0, "a2.txt");
    Select(1, "taken.txt");
    Select(2, "c2.txt");

    EXPECT_EQ(RunError(), "Could not rename 'b.txt' to 'taken.txt'.");

    EXPECT_EQ(EntryNames(), (std::vector<std::string>{"a2.txt", "b.txt", "c.txt", "taken.txt"}));
    EXPECT_EQ(ReadFile(Folder / "a2.txt"), "a.txt");
    EXPECT_EQ(ReadFile(Folder / "b.txt"), "b.txt");
    EXPECT_EQ(ReadFile(Folder / "taken.txt"), "taken.txt");
    EXPECT_TRUE(OnDisk("c.txt"));
}

// New names that would leave the folder or name no entry never reach the file system.
TEST_F(RenameRun, RefusesPreviewsThatAreNoPlainName) {
    // The message of a name holding a NUL byte ends at that byte.
    const std::pair<std::string, const char*> cases[] = {
        {"", "Could not rename 'a.txt' to ''."},
        {".", "Could not rename 'a.txt' to '.'."},
        {"..", "Could not rename 'a.txt' to '..'."},
        {"sub/a.txt", "Could not rename 'a.txt' to 'sub/a.txt'."},
        {"../a.txt", "Could not rename 'a.txt' to '../a.txt'."},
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
    EXPECT_EQ(RunError(), "Could not rename 'it''s.txt' to 'o''k.txt'.");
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

// The run keeps to the selection and the Previews confirmed at its start; a refill of the
// list while it waits between entries ends it.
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

    Select(3, "d1");
    Run(false, [&](std::size_t) {
        Entries.assign(1, TListEntry{});
        return true;
    });
    EXPECT_TRUE(OnDisk("d"));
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
    EXPECT_EQ(Entries[0].ModifiedText, "15/06/2024 12:00:01");
    EXPECT_EQ(Entries[1].ModifiedText, "15/06/2024 12:00:01");
    EXPECT_EQ(Entries[1].ModifiedValue, Entries[0].ModifiedValue);
    EXPECT_EQ(Entries[2].ModifiedText, "01/01/2020 10:00:00");
    EXPECT_EQ(Entries[3].Name, "folder");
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
    EXPECT_EQ(Entries[0].ModifiedText, "15/06/2024 12:00:01");
    EXPECT_EQ(Entries[1].ModifiedText, "01/01/2020 10:00:00");
    EXPECT_TRUE(OnDisk("new.txt"));
    EXPECT_TRUE(OnDisk("c.txt"));
}

} // namespace
