#include "tests/cli/clirunner.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Runs the real quorvel-cli with standard input from /dev/null and HOME and the XDG
// folders inside the test's temporary folder, so the window's settings file is the test's.
class QuorvelCli : public ::testing::Test {
protected:
    TCliResult Run(const std::vector<std::string>& arguments) const {
        return RunCli(Home.Path(), arguments);
    }

    // A settings file in the window's own format.
    std::string Settings(const std::string& text) const {
        WriteFile(Home / "rules.ini", text);
        return Home / "rules.ini";
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Work.Path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    TTempFolder Home;
    TTempFolder Work;
};

const char* const prefixAndNumber = "[Look]\r\nMask=*.txt\r\n[Name]\r\nMode=1\r\nValueStr=x_\r\n"
                                    "[Number]\r\nMode=2\r\nPad=2\r\n";

TEST_F(QuorvelCli, ADryRunShowsTheChangesAndRenamesNothing) {
    for (const char* name : {"b.txt", "a.txt", "c.jpg"}) {
        Work.AddFile(name);
    }
    Work.AddFolder("dir.txt");

    const TCliResult result =
        Run({"--settings", Settings(prefixAndNumber), "--dry-run", Work.Path()});

    EXPECT_EQ(result.ExitCode, 0) << result.Errors;
    EXPECT_EQ(result.Output, "dir.txt -> x_dir01.txt\n"
                             "a.txt -> x_a02.txt\n"
                             "b.txt -> x_b03.txt\n"
                             "3 to rename, 0 unchanged\n");
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.txt", "b.txt", "c.jpg", "dir.txt"}));
}

TEST_F(QuorvelCli, RenamesWithYesInTheOrderOfTheSortKey) {
    Work.AddFile("a.txt", 30);
    Work.AddFile("b.txt", 10);
    Work.AddFile("c.txt", 20);
    Work.AddFile("x_keep.txt");

    const TCliResult result =
        Run({"--settings", Settings(prefixAndNumber), "--sort", "-size", "--yes", Work.Path()});

    EXPECT_EQ(result.ExitCode, 0) << result.Errors;
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"x_a01.txt", "x_b03.txt", "x_c02.txt", "x_x_keep04.txt"}));
    EXPECT_EQ(result.Output, "a.txt -> x_a01.txt\n"
                             "c.txt -> x_c02.txt\n"
                             "b.txt -> x_b03.txt\n"
                             "x_keep.txt -> x_x_keep04.txt\n"
                             "4 to rename, 0 unchanged\n");
}

TEST_F(QuorvelCli, ATakenNameStopsTheRunWithExitCodeOne) {
    Work.AddFile("a.txt");
    Work.AddFile("b.txt");
    Work.AddFile("c.txt");
    WriteFile(Work / "x_b.txt", "taken");
    const std::string settings =
        Settings("[Look]\r\nMask=?.txt\r\n[Name]\r\nMode=1\r\nValueStr=x_\r\n");

    const TCliResult result = Run({"--settings", settings, "--yes", Work.Path()});

    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Output, "a.txt -> x_a.txt\n");
    EXPECT_EQ(result.Errors, "quorvel-cli: Could not rename 'b.txt' to 'x_b.txt'.\n");
    EXPECT_EQ(Names(), (std::vector<std::string>{"b.txt", "c.txt", "x_a.txt", "x_b.txt"}));
    EXPECT_EQ(ReadFile(Work / "x_b.txt"), "taken");
}

TEST_F(QuorvelCli, RefusesToRenameWithoutYesWhenInputIsNoTerminal) {
    Work.AddFile("a.txt");

    const TCliResult result = Run({"--settings", Settings(prefixAndNumber), Work.Path()});

    EXPECT_EQ(result.ExitCode, 2);
    EXPECT_NE(result.Errors.find("--yes"), std::string::npos) << result.Errors;
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.txt"}));
}

TEST_F(QuorvelCli, AFolderThatCannotBeListedIsAUsageError) {
    const TCliResult result = Run({"--dry-run", Work / "missing"});
    EXPECT_EQ(result.ExitCode, 2);
    EXPECT_EQ(result.Errors, "quorvel-cli: cannot list the folder '" + (Work / "missing") +
                                 "': No such file or directory\n");
    EXPECT_EQ(Run({"--sort", "preview", "--dry-run", Work.Path()}).ExitCode, 2);
}

// Without --settings and FOLDER the window's settings file and its folder are used.
TEST_F(QuorvelCli, DefaultsToTheWindowsSettingsAndFolder) {
    Work.AddFile("a.txt");
    Home.AddFolder("config");
    WriteFile(Home / "config/quorvel.ini",
              "[Look]\r\nDirectory=" + Work.Path() + "\r\n[Extension]\r\nMode=11\r\n");

    const TCliResult result = Run({"--dry-run"});

    EXPECT_EQ(result.ExitCode, 0) << result.Errors;
    EXPECT_EQ(result.Output, "a.txt -> a.TXT\n1 to rename, 0 unchanged\n");
}

// The find texts come from the settings file; one pass computes every preview.
TEST_F(QuorvelCli, FindsAndReplacesInTheNameAndTheExtension) {
    for (const char* name : {"IMG_0001.JPEG", "img_2.jpg", "notes.txt"}) {
        Work.AddFile(name);
    }
    const std::string settings =
        Settings("[Name]\r\nMode=14\r\nValueStr=photo-$1\r\nFindStr=/^img_(\\d+)$/i\r\n"
                 "[Extension]\r\nMode=15\r\nValueStr=jpg\r\nFindStr=/^jpe?g$/i\r\n");

    const TCliResult result = Run({"--settings", settings, "--yes", Work.Path()});

    EXPECT_EQ(result.ExitCode, 0) << result.Errors;
    EXPECT_EQ(Names(), (std::vector<std::string>{"notes.txt", "photo-0001.jpg", "photo-2.jpg"}));
}

TEST_F(QuorvelCli, AFindPatternThatDoesNotCompileStopsBeforeTheFolderIsRead) {
    Work.AddFile("a(b.txt");
    const std::string settings =
        Settings("[Extension]\r\nMode=15\r\nValueStr=x\r\nFindStr=/t(/\r\n");

    const TCliResult result = Run({"--settings", settings, "--yes", Work.Path()});

    EXPECT_EQ(result.ExitCode, 2);
    EXPECT_EQ(result.Output, "");
    EXPECT_EQ(result.Errors.rfind("quorvel-cli: the find pattern of the extension rule does not "
                                  "compile: missing )",
                                  0),
              0u)
        << result.Errors;
    EXPECT_EQ(Names(), (std::vector<std::string>{"a(b.txt"}));
    const TCliResult missing = Run({"--settings", settings, "--dry-run", Work / "missing"});
    EXPECT_EQ(missing.Errors.rfind("quorvel-cli: the find pattern", 0), 0u) << missing.Errors;
}

TEST_F(QuorvelCli, HelpAndVersion) {
    const TCliResult help = Run({"--help"});
    EXPECT_EQ(help.ExitCode, 0);
    EXPECT_EQ(help.Output.rfind("Usage: quorvel-cli [--settings FILE]", 0), 0u);
    const TCliResult version = Run({"--version"});
    EXPECT_EQ(version.ExitCode, 0);
    EXPECT_EQ(version.Output.rfind("quorvel-cli ", 0), 0u);
}

} // namespace
