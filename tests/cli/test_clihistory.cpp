#include "tests/cli/clirunner.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Presets and the history of runs through the real quorvel-cli, with HOME and the XDG
// folders inside the test's temporary folder.
class CliHistory : public ::testing::Test {
protected:
    TCliResult Run(const std::vector<std::string>& arguments) const {
        return RunCli(Home.Path(), arguments);
    }

    void WritePreset(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories(Home / "config/quorvel/presets");
        WriteFile(Home / ("config/quorvel/presets/" + name + ".ini"), text);
    }

    // The history with each run's time left out, which the test cannot know.
    std::vector<std::string> History() const {
        const TCliResult result = Run({"--history"});
        EXPECT_EQ(result.ExitCode, 0) << result.Errors;
        std::vector<std::string> lines;
        std::size_t start = 0;
        for (std::size_t end = result.Output.find('\n'); end != std::string::npos;
             start = end + 1, end = result.Output.find('\n', start)) {
            std::string line = result.Output.substr(start, end - start);
            const std::size_t timeStart = line.find('\t') + 1;
            line.erase(timeStart, line.find('\t', timeStart) - timeStart + 1);
            lines.push_back(line);
        }
        return lines;
    }

    TTempFolder Home;
    TTempFolder Work;
    TTempFolder Other;
};

// A preset gives the masks and rules, the folder comes from the command line; the presets
// are listed in the window's order, and an unknown one is named.
TEST_F(CliHistory, RenamesByAPreset) {
    WritePreset("Camera card", "[Look]\nMask=*.jpg\n[Name]\nMode=1\nValueStr=card_\n");
    WritePreset("album", "[Name]\nMode=11\n");
    WriteFile(Work / "a.jpg", "a");
    WriteFile(Work / "b.txt", "b");
    EXPECT_EQ(Run({"--list-presets"}).Output, "album\nCamera card\n");
    // A name holding a line break shows as one quoted line, and as it is with -z.
    WritePreset("two\nlines", "[Name]\nMode=11\n");
    EXPECT_EQ(Run({"--list-presets"}).Output, "album\nCamera card\n'two'$'\\n''lines'\n");
    EXPECT_EQ(Run({"--list-presets", "-z"}).Output,
              std::string("album\0Camera card\0two\nlines\0", 28));
    std::filesystem::remove(Home / "config/quorvel/presets/two\nlines.ini");

    const TCliResult run = Run({"--preset", "Camera card", "--yes", Work.Path()});
    EXPECT_EQ(run.ExitCode, 0) << run.Errors;
    EXPECT_EQ(SortedNames(Work.Path()), (std::vector<std::string>{"b.txt", "card_a.jpg"}));

    const TCliResult unknown = Run({"--preset", "Holiday", "--dry-run", Work.Path()});
    EXPECT_EQ(unknown.ExitCode, 2);
    EXPECT_EQ(unknown.Errors, "quorvel-cli: There is no preset named 'Holiday'.\n");
}

// Three runs in two folders, listed newest first with their states; --undo ID undoes the
// middle one, skipping and naming the entry the last run renamed again, and an unknown ID
// is a usage error.
TEST_F(CliHistory, ListsTheRunsAndUndoesAnyOfThem) {
    EXPECT_EQ(Run({"--history"}).Output, "");
    WritePreset("prefix", "[Name]\nMode=1\nValueStr=x\n");
    WritePreset("upper", "[Look]\nMask=xa*\n[Name]\nMode=11\n");
    WriteFile(Work / "a", "a");
    WriteFile(Work / "b", "b");
    WriteFile(Other / "c", "c");
    ASSERT_EQ(Run({"--preset", "prefix", "--yes", Other.Path()}).ExitCode, 0);
    ASSERT_EQ(Run({"--preset", "prefix", "--yes", Work.Path()}).ExitCode, 0);
    ASSERT_EQ(Run({"--preset", "upper", "--yes", Work.Path()}).ExitCode, 0);
    EXPECT_EQ(History(), (std::vector<std::string>{"3\t" + Work.Path() + "\t1\tdone",
                                                   "2\t" + Work.Path() + "\t2\tdone",
                                                   "1\t" + Other.Path() + "\t1\tdone"}));

    const TCliResult undo = Run({"--undo", "2", "--yes"});
    EXPECT_EQ(undo.ExitCode, 1);
    EXPECT_EQ(undo.Output, "xb -> b\n1 restored, 1 skipped, 0 unread\n");
    EXPECT_NE(undo.Errors.find("quorvel-cli: skipped xa -> a"), std::string::npos) << undo.Errors;
    EXPECT_EQ(SortedNames(Work.Path()), (std::vector<std::string>{"XA", "b"}));
    EXPECT_EQ(History()[1], "2\t" + Work.Path() + "\t2\tpartly undone");

    ASSERT_EQ(Run({"--undo", "1", "--yes"}).ExitCode, 0);
    const TCliResult again = Run({"--undo", "1", "--yes"});
    EXPECT_EQ(again.Errors, "The run in " + Other.Path() + " was undone already.\n");
    EXPECT_EQ(History()[2], "1\t" + Other.Path() + "\t1\tundone");
    const TCliResult unknown = Run({"--undo", "9", "--yes"});
    EXPECT_EQ(unknown.ExitCode, 2);
    EXPECT_NE(unknown.Errors.find("no run 9 in the history"), std::string::npos);
}

// The time is ISO 8601; with -z each run ends with a NUL and the folder is as it is.
TEST_F(CliHistory, HistoryForScripts) {
    const std::string odd = Work / "odd\nfolder";
    std::filesystem::create_directory(odd);
    WriteFile(odd + "/a", "a");
    WritePreset("prefix", "[Name]\nMode=1\nValueStr=x\n");
    ASSERT_EQ(Run({"--preset", "prefix", "--yes", odd}).ExitCode, 0);
    const std::string line = Run({"--history", "-z"}).Output;
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(line.back(), '\0');
    EXPECT_NE(line.find("\t" + odd + "\t1\tdone"), std::string::npos);
    const std::string time = line.substr(2, line.find('\t', 2) - 2);
    EXPECT_EQ(time.size(), 25u) << time;
    EXPECT_EQ(time.substr(19), "+00:00");
    EXPECT_NE(Run({"--history"}).Output.find("'$'\\n''"), std::string::npos);
}

// A pipe or a link to /dev/zero named like a journal neither hangs --history and --undo nor
// fills the memory: each is an unreadable run, named when it is undone; the journal of a
// folder that others may write to is refused.
TEST_F(CliHistory, JournalsThatAreNoRegularFilesOfTheUsersAreRefused) {
    WritePreset("prefix", "[Name]\nMode=1\nValueStr=x\n");
    WriteFile(Work / "a", "a");
    ASSERT_EQ(Run({"--preset", "prefix", "--yes", Work.Path()}).ExitCode, 0);
    const std::string journals = Home / ".local/state/quorvel";
    ASSERT_EQ(mkfifo((journals + "/run-000000000002.journal").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", journals + "/run-000000000003.journal");
    const auto within = [&](const std::vector<std::string>& arguments) {
        return RunCliWithin(std::chrono::seconds(20), Home.Path(), arguments);
    };

    const TCliResult history = within({"--history"});
    EXPECT_EQ(history.ExitCode, 0) << history.Errors;
    EXPECT_NE(
        history.Output.find("3\t-\t\t0\tunreadable journal\n2\t-\t\t0\tunreadable journal\n1\t"),
        std::string::npos)
        << history.Output;
    const TCliResult link = within({"--undo", "--yes"});
    EXPECT_EQ(link.ExitCode, 2);
    EXPECT_EQ(link.Errors, "quorvel-cli: Quorvel does not trust '" + journals +
                               "/run-000000000003.journal': it is a symbolic link, not a "
                               "journal. Remove it.\n");
    const TCliResult pipe = within({"--undo", "2", "--yes"});
    EXPECT_EQ(pipe.ExitCode, 2);
    EXPECT_NE(pipe.Errors.find("it is no regular file"), std::string::npos) << pipe.Errors;
    EXPECT_EQ(SortedNames(Work.Path()), std::vector<std::string>{"xa"});

    ASSERT_EQ(chmod(journals.c_str(), 0777), 0);
    const TCliResult open = within({"--undo", "1", "--yes"});
    EXPECT_EQ(open.ExitCode, 2);
    EXPECT_EQ(open.Errors, "quorvel-cli: Quorvel does not trust '" + journals +
                               "': others may write to it. Run chmod go-w '" + journals + "'.\n");
    EXPECT_EQ(SortedNames(Work.Path()), std::vector<std::string>{"xa"});
}

} // namespace
