#include "listing/filelist.h"
#include "run/renamerun.h"
#include "run/runjournal.h"
#include "run/saferename.h"
#include "tests/run/journalfixture.h"
#include "tests/support/tempfolder.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class RunJournal : public TJournalFixture {
protected:
    TEntryId IdOf(const std::string& name) const {
        struct stat status {};
        EXPECT_EQ(lstat((Folder / name).c_str(), &status), 0) << name;
        return {status.st_dev, status.st_ino};
    }

    std::vector<std::string> JournalFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Journals)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

// Names are bytes: a newline, bytes that are not UTF-8 and a quote come back exactly, and
// so do the folder, the identities and the times to the nanosecond.
TEST_F(RunJournal, ReadsBackWhatItWrote) {
    const std::string strange = "line\nbreak \xff\xfe'";
    Folder.AddFile(strange);
    Folder.AddFile("plain");
    Folder.SetModified("plain", 1'600'000'000, 123'456'789);
    const TTimeStamp stamp = std::chrono::system_clock::from_time_t(1'700'000'001);

    WriteJournal({{strange, "x\xc3("}, {"plain", "plain"}}, stamp);

    const std::optional<std::string> path = LastJournal(Journals);
    ASSERT_TRUE(path.has_value());
    const TRunJournal journal = ReadRunJournal(*path);
    EXPECT_EQ(journal.Folder, Folder.Path());
    struct stat folderStatus {};
    ASSERT_EQ(stat(Folder.Path().c_str(), &folderStatus), 0);
    EXPECT_EQ(journal.FolderId, (TEntryId{folderStatus.st_dev, folderStatus.st_ino}));
    ASSERT_TRUE(journal.Stamp.has_value());
    EXPECT_EQ(journal.Stamp->Nanoseconds, 0);
    EXPECT_EQ(journal.Stamp->Seconds % 2, 0);
    EXPECT_FALSE(journal.Undone);
    ASSERT_EQ(journal.Steps.size(), 2U);
    EXPECT_EQ(journal.Steps[0].OldName, strange);
    EXPECT_EQ(journal.Steps[0].NewName, "x\xc3(");
    EXPECT_EQ(journal.Steps[0].Entry, IdOf(strange));
    EXPECT_EQ(journal.Steps[1].NewName, "plain");
    ASSERT_TRUE(journal.Steps[1].Times.has_value());
    EXPECT_EQ(journal.Steps[1].Times->Write, (TFileTime{1'600'000'000, 123'456'789}));
    EXPECT_EQ(journal.Steps[1].Times->Access, (TFileTime{1'600'000'000, 123'456'789}));

    struct stat journalStatus {};
    ASSERT_EQ(stat(Journals.c_str(), &journalStatus), 0);
    EXPECT_EQ(journalStatus.st_mode & 0777, 0700U);
    MarkJournalUndone(*path);
    EXPECT_TRUE(ReadRunJournal(*path).Undone);
}

// A cycle goes through a temporary name that does not exist yet when the journal is
// written: the step from it belongs to the entry that the earlier step moved there. A
// step whose entry is not there, or whose new name would leave the folder, is left out.
TEST_F(RunJournal, FollowsEntriesThroughTheNamesEarlierStepsGiveThem) {
    Folder.AddFile("a");
    Folder.AddFile("b");
    Folder.AddFolder("sub");
    ASSERT_EQ(symlink("a", (Folder / "link").c_str()), 0);
    // Without a stamp the identities come from a listing of the folder, with one from each
    // entry's status.
    for (const std::optional<TTimeStamp> stamp :
         {std::optional<TTimeStamp>(), std::optional(std::chrono::system_clock::now())}) {
        WriteJournal({{"a", "tmp"},
                      {"b", "a"},
                      {"tmp", "b"},
                      {"gone", "x"},
                      {"tmp", "y"},
                      {"a", "../a"},
                      {"sub", "folder"},
                      {"link", "link2"}},
                     stamp);

        const TRunJournal journal = ReadRunJournal(*LastJournal(Journals));
        ASSERT_EQ(journal.Steps.size(), 5U);
        EXPECT_EQ(journal.Steps[0].Entry, IdOf("a"));
        EXPECT_EQ(journal.Steps[1].Entry, IdOf("b"));
        EXPECT_EQ(journal.Steps[2].Entry, IdOf("a"));
        EXPECT_EQ(journal.Steps[3].Entry, IdOf("sub"));
        EXPECT_EQ(journal.Steps[4].Entry, IdOf("link"));
        EXPECT_EQ(journal.Steps[0].Times.has_value(), stamp.has_value());
    }
}

// A run on a list scanned just before it journals the inodes the scan listed for its
// files, without a second listing; a folder's listed inode may be what a mount hides, so
// with a folder among the steps the journal finds every entry in the folder again. Either
// way each step holds the identity of the entry it renames.
TEST_F(RunJournal, TakesTheIdentitiesOfAScanMadeJustBeforeTheRun) {
    for (const bool withFolder : {false, true}) {
        SCOPED_TRACE(withFolder ? "with a folder" : "files only");
        const TTempFolder folder;
        folder.AddFile("a.txt");
        folder.AddFile("b.txt");
        if (withFolder) {
            folder.AddFolder("sub");
        }
        TListEntries entries;
        FillFileList(entries, folder.Path(), "", TListLocale{}, TScanDetail::NamesAndKinds);
        for (TListEntry& entry : entries) {
            EXPECT_EQ(entry.ListedInode == 0, entry.Name == "sub") << entry.Name;
            entry.Selected = true;
            entry.Preview = "x_" + entry.Name;
        }
        TRunEnvironment environment;
        environment.JournalFolder = Journals;
        environment.ScannedJustNow = true;

        RenameSelected(
            entries, folder.Path(), false, [](std::size_t) { return true; }, environment);

        const TRunJournal journal = ReadRunJournal(*LastJournal(Journals));
        ASSERT_EQ(journal.Steps.size(), entries.size());
        for (const TJournalStep& step : journal.Steps) {
            struct stat status {};
            ASSERT_EQ(lstat((folder / step.NewName).c_str(), &status), 0) << step.NewName;
            EXPECT_EQ(step.Entry, (TEntryId{status.st_dev, status.st_ino})) << step.NewName;
        }
    }
}

// A crash can cut the file anywhere: a journal cut inside its header cannot be read, one
// cut later reads as far as its last whole step; one with a damaged byte is refused.
TEST_F(RunJournal, ReadsAJournalCutAnywhereAsFarAsItIsWhole) {
    for (const char* name : {"a", "b", "c", "d"}) {
        Folder.AddFile(name);
    }
    WriteJournal({{"a", "a1"}, {"b", "b1"}, {"c", "c1"}, {"d", "d1"}});
    const std::string path = *LastJournal(Journals);
    const std::string whole = ReadFile(path);

    std::size_t lastSteps = 0;
    bool headerRead = false;
    for (std::size_t length = 0; length <= whole.size(); ++length) {
        WriteFile(path, whole.substr(0, length));
        try {
            const TRunJournal journal = ReadRunJournal(path);
            headerRead = true;
            EXPECT_GE(journal.Steps.size(), lastSteps) << length;
            lastSteps = journal.Steps.size();
            for (std::size_t i = 0; i < journal.Steps.size(); ++i) {
                EXPECT_EQ(journal.Steps[i].NewName, std::string(1, "abcd"[i]) + "1");
            }
        } catch (const TRunError&) {
            EXPECT_FALSE(headerRead) << "unreadable again at " << length;
        }
    }
    EXPECT_EQ(lastSteps, 4U);

    std::string damaged = whole;
    damaged[damaged.size() - 10] ^= 0x20;
    WriteFile(path, damaged);
    EXPECT_THROW(ReadRunJournal(path), TDamagedJournal);
    WriteFile(path, "not a journal at all");
    EXPECT_THROW(ReadRunJournal(path), TDamagedJournal);
}

TEST_F(RunJournal, KeepsTheLastTwentyJournals) {
    Folder.AddFile("a");
    WriteJournal({{"missing", "b"}});
    EXPECT_FALSE(LastJournal(Journals).has_value());
    for (int run = 0; run < 25; ++run) {
        WriteJournal({{"a", "run" + std::to_string(run)}});
    }
    const std::vector<std::string> files = JournalFiles();
    ASSERT_EQ(files.size(), keptJournals);
    EXPECT_EQ(files.front(), "run-000000000006.journal");
    EXPECT_EQ(*LastJournal(Journals), Journals + "/run-000000000025.journal");
    EXPECT_EQ(ReadRunJournal(*LastJournal(Journals)).Steps[0].NewName, "run24");
}

// A journal folder below a regular file cannot be made, whoever runs the test.
TEST_F(RunJournal, TellsWhyTheJournalCannotBeWritten) {
    WriteFile(State / "file", "");
    Folder.AddFile("a");
    const TFolderHandle handle(Folder.Path());
    TJournalWriter writer(Folder.Path(), handle.Get(), std::nullopt);
    writer.Add("a", "b");
    try {
        writer.Write(State / "file/quorvel");
        FAIL() << "written";
    } catch (const TRunError& error) {
        EXPECT_EQ(std::string(error.what()), "Could not write the journal of this run in '" +
                                                 (State / "file/quorvel") + "' (Not a directory).");
    }
}

} // namespace
