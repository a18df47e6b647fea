#include "run/journalstore.h"
#include "run/renamerun.h"
#include "run/runhistory.h"
#include "run/undorun.h"
#include "tests/run/journalfixture.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Journals tell Undo what to rename, so the journal folder and each journal must be the
// user's alone: the folder and the journals of a real temporary state folder are spoiled
// one way at a time, and every reader and the run refuse them, naming the path and the fix.
class JournalTrust : public TJournalFixture {
protected:
    // A run that renamed "a" to "b"; "c" is left for another.
    void SetUp() override {
        MakeFiles({"a", "c"});
        Run({{"a", "b"}}, 1);
        Journal = LastJournal(Journals).value();
    }

    // The message of the TRunError that the call throws; "none" when it throws none.
    static std::string ErrorOf(const std::function<void()>& call) {
        try {
            call();
        } catch (const TRunError& error) {
            return error.what();
        }
        return "none";
    }

    // What the history, the last run, Undo of the journal and a new run say.
    std::vector<std::string> Refusals() const {
        return {ErrorOf([&] { ReadRunHistory(Journals); }), ErrorOf([&] { ReadLastRun(Journals); }),
                ErrorOf([&] { UndoRun(Journal, [](std::size_t) { return true; }); }),
                ErrorOf([&] { RunOnce(); })};
    }

    // A run that renames "c" to "d", with the journal folder of the test.
    void RunOnce() const {
        TListEntry entry;
        entry.Name = "c";
        entry.Preview = "d";
        entry.Selected = true;
        TListEntries entries{entry};
        TRunEnvironment environment;
        environment.JournalFolder = Journals;
        RenameSelected(
            entries, Folder.Path(), false, [](std::size_t) { return true; }, environment);
    }

    // The state the history gives the run of SetUp.
    TRunState StateOfTheRun() const {
        for (const TRunRecord& run : ReadRunHistory(Journals)) {
            if (run.JournalPath == Journal) {
                return run.State;
            }
        }
        ADD_FAILURE() << "not listed";
        return TRunState::Done;
    }

    static std::string Untrusted(const std::string& path, const std::string& why) {
        std::string message = "Quorvel does not trust '";
        return message.append(path).append("': ").append(why);
    }

    std::string Journal;
};

TEST_F(JournalTrust, RefusesAFolderThatOthersMayWriteToOrThatIsALink) {
    const std::string others =
        Untrusted(Journals, "others may write to it. Run chmod go-w '" + Journals + "'.");
    for (const mode_t mode : {0777, 0770, 0702}) {
        ASSERT_EQ(chmod(Journals.c_str(), mode), 0);
        EXPECT_EQ(Refusals(), std::vector<std::string>({others, others, others, others})) << mode;
    }
    ASSERT_EQ(chmod(Journals.c_str(), 0755), 0);
    EXPECT_EQ(ErrorOf([&] { ReadRunHistory(Journals); }), "none");

    const std::string moved = State / "moved";
    std::filesystem::rename(Journals, moved);
    std::filesystem::create_directory_symlink(moved, Journals);
    const std::string link = Untrusted(Journals, "it is a symbolic link. Put a folder there.");
    EXPECT_EQ(Refusals(), std::vector<std::string>({link, link, link, link}));
    EXPECT_EQ(ReadFile(Folder / "b"), "a");
    EXPECT_EQ(ReadFile(Folder / "c"), "c");
}

TEST_F(JournalTrust, RefusesAJournalOthersMayWriteToOrThatIsNoRegularFile) {
    ASSERT_EQ(chmod(Journal.c_str(), 0666), 0);
    const std::string others =
        Untrusted(Journal, "others may write to it. Run chmod go-w '" + Journal + "'.");
    EXPECT_EQ(Refusals(), std::vector<std::string>({"none", others, others, "none"}));
    EXPECT_EQ(StateOfTheRun(), TRunState::Unreadable);
    EXPECT_EQ(ReadFile(Folder / "b"), "a");

    std::filesystem::rename(Journal, State / "elsewhere");
    ASSERT_EQ(chmod((State / "elsewhere").c_str(), 0600), 0);
    std::filesystem::create_symlink(State / "elsewhere", Journal);
    EXPECT_EQ(ErrorOf([&] { ReadRunJournal(Journal); }),
              Untrusted(Journal, "it is a symbolic link, not a journal. Remove it."));
    EXPECT_EQ(StateOfTheRun(), TRunState::Unreadable);

    std::filesystem::remove(Journal);
    ASSERT_EQ(mkfifo(Journal.c_str(), 0600), 0);
    EXPECT_EQ(ErrorOf([&] { ReadRunJournal(Journal); }),
              std::string("Quorvel does not read '")
                  .append(Journal)
                  .append("': it is no regular file, not a journal. Remove it."));
    EXPECT_EQ(StateOfTheRun(), TRunState::Unreadable);
}

// Run as root, as CI runs the tests, the test gives the folder and then the journal to
// another user.
TEST_F(JournalTrust, RefusesAnotherUsersFolderOrJournal) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "giving a file to another user needs root";
    }
    ASSERT_EQ(chown(Journals.c_str(), 65534, 65534), 0);
    const std::string notYours = "it is not yours. Move it away, or make it yours with chown.";
    const std::string folder = Untrusted(Journals, notYours);
    EXPECT_EQ(Refusals(), std::vector<std::string>({folder, folder, folder, folder}));
    ASSERT_EQ(chown(Journals.c_str(), 0, 0), 0);
    ASSERT_EQ(chown(Journal.c_str(), 65534, 65534), 0);
    const std::string journal = Untrusted(Journal, notYours);
    EXPECT_EQ(Refusals(), std::vector<std::string>({"none", journal, journal, "none"}));
    EXPECT_EQ(StateOfTheRun(), TRunState::Unreadable);
    EXPECT_EQ(ReadFile(Folder / "b"), "a");
}

} // namespace
