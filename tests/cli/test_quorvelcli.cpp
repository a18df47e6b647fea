#include "files/filedescriptor.h"
#include "tests/cli/clirunner.h"
#include "tests/support/exfatcard.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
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

    // The line before the first rename of a run that asked nothing.
    std::string RenamingInWork() const { return "Renaming in " + Work.Path() + ":\n"; }

    std::vector<std::string> Names() const { return SortedNames(Work.Path()); }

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
    EXPECT_EQ(result.Output, RenamingInWork() + "a.txt -> x_a01.txt\n"
                                                "c.txt -> x_c02.txt\n"
                                                "b.txt -> x_b03.txt\n"
                                                "x_keep.txt -> x_x_keep04.txt\n"
                                                "4 renamed, 0 unchanged\n");
}

// A name held by a file the masks hide stops the run: a dry run marks it, a real run renames
// nothing. A file that two masks list is renamed once, at its first listing; its second
// listing is marked but is no conflict.
TEST_F(QuorvelCli, ConflictsAreMarkedAndRenameNothing) {
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        Work.AddFile(name);
    }
    WriteFile(Work / "x_b.txt", "taken");
    const std::string settings =
        Settings("[Look]\r\nMask=?.txt a.*\r\n[Name]\r\nMode=1\r\nValueStr=x_\r\n");

    const TCliResult dryRun = Run({"--settings", settings, "--dry-run", Work.Path()});
    const TCliResult run = Run({"--settings", settings, "--yes", Work.Path()});

    EXPECT_EQ(dryRun.ExitCode, 1);
    EXPECT_EQ(dryRun.Output, "a.txt -> x_a.txt\n"
                             "a.txt -> x_a.txt (listed twice)\n"
                             "b.txt -> x_b.txt (taken by an existing file)\n"
                             "c.txt -> x_c.txt\n"
                             "2 to rename, 1 unchanged, 1 in conflict\n");
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Output, "");
    EXPECT_EQ(run.Errors, "quorvel-cli: b.txt -> x_b.txt (taken by an existing file)\n"
                          "quorvel-cli: nothing renamed, 1 in conflict\n");
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.txt", "b.txt", "c.txt", "x_b.txt"}));

    std::filesystem::remove(Work / "x_b.txt");
    const TCliResult listedTwice = Run({"--settings", settings, "--yes", Work.Path()});
    EXPECT_EQ(listedTwice.ExitCode, 0) << listedTwice.Errors;
    EXPECT_EQ(listedTwice.Output, RenamingInWork() + "a.txt -> x_a.txt\n"
                                                     "b.txt -> x_b.txt\n"
                                                     "c.txt -> x_c.txt\n"
                                                     "3 renamed, 1 unchanged\n");
    EXPECT_EQ(Names(), (std::vector<std::string>{"x_a.txt", "x_b.txt", "x_c.txt"}));
}

// --skip-conflicts renames the others and names each entry it leaves out; one left out keeps
// its name, which another entry then cannot take, and that one is left out in turn.
TEST_F(QuorvelCli, SkipConflictsRenamesTheOthersAndCountsThoseLeftOut) {
    for (const char* name : {"a.txt", "b.txt", "c.txt", "z.txt"}) {
        Work.AddFile(name);
    }
    WriteFile(Home / "list", "a.txt\tb.txt\nb.txt\tz.txt\nc.txt\td.txt\n");
    const std::vector<std::string> arguments{"--from-list", Home / "list", "--skip-conflicts",
                                             Work.Path()};
    const std::string skipped = "quorvel-cli: skipped a.txt -> b.txt (taken by an existing file)\n"
                                "quorvel-cli: skipped b.txt -> z.txt (taken by an existing file)\n";

    std::vector<std::string> dryRunArguments = arguments;
    dryRunArguments.push_back("--dry-run");
    const TCliResult dryRun = Run(dryRunArguments);
    std::vector<std::string> runArguments = arguments;
    runArguments.push_back("--yes");
    const TCliResult run = Run(runArguments);

    EXPECT_EQ(dryRun.ExitCode, 0) << dryRun.Errors;
    EXPECT_EQ(dryRun.Errors, skipped);
    EXPECT_EQ(dryRun.Output, "c.txt -> d.txt\n1 to rename, 1 unchanged, 2 skipped\n");
    EXPECT_EQ(run.ExitCode, 0) << run.Errors;
    EXPECT_EQ(run.Errors, skipped);
    EXPECT_EQ(run.Output, RenamingInWork() + "c.txt -> d.txt\n1 renamed, 1 unchanged, 2 skipped\n");
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.txt", "b.txt", "d.txt", "z.txt"}));
}

// Numbers that shift up by one, and two names that swap, each line printed as its rename
// is done: the chain from its free end, the swap once both names are in place.
TEST_F(QuorvelCli, RenamesChainsAndCycles) {
    const struct {
        const char* Sort;
        const char* Start;
        std::vector<std::string> Names;
        const char* Output;
    } cases[] = {
        {"name",
         "2",
         {"2.txt", "3.txt", "4.txt"},
         "3.txt -> 4.txt\n2.txt -> 3.txt\n1.txt -> 2.txt\n3 renamed, 0 unchanged\n"},
        {"-name",
         "1",
         {"1.txt", "2.txt", "3.txt"},
         "1.txt -> 3.txt\n3.txt -> 1.txt\n2 renamed, 1 unchanged\n"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(Work.Path());
        std::filesystem::create_directory(Work.Path());
        for (const char* name : {"1.txt", "2.txt", "3.txt"}) {
            WriteFile(Work / name, name);
        }
        const std::string settings =
            Settings(std::string("[Number]\r\nMode=3\r\nStart=") + c.Start + "\r\n");

        const TCliResult result =
            Run({"--settings", settings, "--sort", c.Sort, "--yes", Work.Path()});

        EXPECT_EQ(result.ExitCode, 0) << result.Errors;
        EXPECT_EQ(result.Output, RenamingInWork() + c.Output);
        EXPECT_EQ(Names(), c.Names);
    }
    EXPECT_EQ(ReadFile(Work / "1.txt"), "3.txt");
    EXPECT_EQ(ReadFile(Work / "3.txt"), "1.txt");
}

// A failure that no plan foresees: a file that cannot be stamped.
TEST_F(QuorvelCli, AFailureStopsTheRunWithExitCodeOne) {
    Work.AddFile("a.txt");
    Work.AddFile("b.txt");
    Work.AddFile("c.txt");
    ASSERT_EQ(chmod((Work / "b.txt").c_str(), 0444), 0);
    const std::string settings = Settings("[Name]\r\nMode=1\r\nValueStr=x_\r\n"
                                          "[Special]\r\nSetDateToNow=1\r\n");

    const TCliResult result = Run({"--settings", settings, "--yes", Work.Path()});

    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Output, RenamingInWork() + "a.txt -> x_a.txt\nb.txt -> x_b.txt\n");
    EXPECT_EQ(result.Errors, "quorvel-cli: Could not update 'x_b.txt' date to now.\n");
    EXPECT_EQ(Names(), (std::vector<std::string>{"c.txt", "x_a.txt", "x_b.txt"}));
}

// A folder whose names cannot change while the object lives: without write permission for
// a user, immutable for root, whom permissions do not stop. Error() is the errno a rename
// in it fails with; 0 when it could not be locked (root on a file system without the flag).
class TLockedFolder {
public:
    explicit TLockedFolder(const std::string& path)
        : FPath(path), FHandle(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (geteuid() != 0) {
            FError = chmod(path.c_str(), 0555) == 0 ? EACCES : 0;
        } else if (ChangeImmutable(true)) {
            FError = EPERM;
        }
    }
    TLockedFolder(const TLockedFolder&) = delete;
    TLockedFolder& operator=(const TLockedFolder&) = delete;
    ~TLockedFolder() {
        if (FError == EACCES) {
            chmod(FPath.c_str(), 0755);
        } else if (FError == EPERM) {
            ChangeImmutable(false);
        }
    }

    int Error() const { return FError; }

private:
    bool ChangeImmutable(bool immutable) const {
        int flags = 0;
        if (ioctl(FHandle.Get(), FS_IOC_GETFLAGS, &flags) != 0) {
            return false;
        }
        flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        return ioctl(FHandle.Get(), FS_IOC_SETFLAGS, &flags) == 0;
    }

    std::string FPath;
    TFileDescriptor FHandle;
    int FError = 0;
};

// A rename that the system refuses stops the run with the system's reason.
TEST_F(QuorvelCli, ARefusedRenameNamesTheSystemsReason) {
    Work.AddFile("a.txt");
    const std::string settings = Settings(prefixAndNumber);
    const TLockedFolder locked(Work.Path());
    if (locked.Error() == 0) {
        GTEST_SKIP() << "the folder cannot be locked here";
    }

    const TCliResult result = Run({"--settings", settings, "--yes", Work.Path()});

    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Output, RenamingInWork());
    EXPECT_EQ(result.Errors, "quorvel-cli: Could not rename 'a.txt' to 'x_a01.txt'. " +
                                 std::string(std::strerror(locked.Error())) + ".\n");
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.txt"}));
}

// The question asked on a terminal names the folder, as the caller may not see which one
// the settings file gave; the answer comes from the terminal.
TEST_F(QuorvelCli, AsksOnATerminalNamingTheFolderAfterThePlan) {
    Work.AddFile("a.txt");
    Work.AddFile("b.txt");
    const std::string settings =
        Settings("[Look]\r\nDirectory=" + Work.Path() + "\r\n[Name]\r\nMode=1\r\nValueStr=x_\r\n");
    const TFileDescriptor terminal(posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC));
    ASSERT_GE(terminal.Get(), 0);
    ASSERT_EQ(grantpt(terminal.Get()), 0);
    ASSERT_EQ(unlockpt(terminal.Get()), 0);
    const TFileDescriptor input(open(ptsname(terminal.Get()), O_RDWR | O_NOCTTY | O_CLOEXEC));
    ASSERT_GE(input.Get(), 0);
    const std::string question =
        "Are you sure to rename selected files in " + Work.Path() + "? [y/N] ";

    ASSERT_EQ(write(terminal.Get(), "n\n", 2), 2);
    const TCliResult declined =
        RunCli(Home.Path(), {"--settings", settings}, {.Input = input.Get()});
    ASSERT_EQ(write(terminal.Get(), "y\n", 2), 2);
    const TCliResult accepted =
        RunCli(Home.Path(), {"--settings", settings}, {.Input = input.Get()});

    // The whole plan comes before the question; after the run, what it did.
    const std::string plan = "a.txt -> x_a.txt\nb.txt -> x_b.txt\n2 to rename, 0 unchanged\n";
    EXPECT_EQ(declined.ExitCode, 0);
    EXPECT_EQ(declined.Errors, question + "Nothing renamed.\n");
    EXPECT_EQ(declined.Output, plan);
    EXPECT_EQ(accepted.ExitCode, 0) << accepted.Errors;
    EXPECT_EQ(accepted.Errors, question);
    EXPECT_EQ(accepted.Output, plan + "2 renamed, 0 unchanged\n");
    EXPECT_EQ(Names(), (std::vector<std::string>{"x_a.txt", "x_b.txt"}));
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

// A run keeps its journal in the user's state folder; --undo reads it, whichever program
// ran, shows what it would do, does it, and then says the run was undone already.
TEST_F(QuorvelCli, UndoesTheLastRun) {
    EXPECT_EQ(Run({"--undo"}).Errors, "No run to undo.\n");
    for (const char* name : {"a.txt", "b.txt"}) {
        WriteFile(Work / name, name);
    }
    const std::string settings = Settings(prefixAndNumber);
    ASSERT_EQ(Run({"--settings", settings, "--yes", Work.Path()}).ExitCode, 0);
    const std::vector<std::string> renamed = Names();

    const TCliResult preview = Run({"--undo", "--dry-run"});
    EXPECT_EQ(preview.ExitCode, 0) << preview.Errors;
    EXPECT_EQ(preview.Output,
              "x_b02.txt -> b.txt\nx_a01.txt -> a.txt\n2 to restore, 0 skipped, 0 unread\n");
    EXPECT_EQ(Names(), renamed);
    EXPECT_EQ(Run({"--undo"}).ExitCode, 2);
    EXPECT_EQ(Run({"--undo", "--yes", Work.Path()}).ExitCode, 2);

    const TCliResult undo = Run({"--undo", "--yes"});
    EXPECT_EQ(undo.ExitCode, 0) << undo.Errors;
    EXPECT_EQ(undo.Output,
              "x_b02.txt -> b.txt\nx_a01.txt -> a.txt\n2 restored, 0 skipped, 0 unread\n");
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_EQ(ReadFile(Work / "a.txt"), "a.txt");

    const TCliResult again = Run({"--undo", "--yes"});
    EXPECT_EQ(again.ExitCode, 0);
    EXPECT_EQ(again.Errors, "The last run in " + Work.Path() + " was undone already.\n");
}

// The folder that Undo names is shown as names are, shell-quoted when it holds a control
// character.
TEST_F(QuorvelCli, UndoShowsAnOddFolderQuoted) {
    const std::string folder = Work / "odd\nfolder";
    std::filesystem::create_directory(folder);
    WriteFile(folder + "/a.txt", "a");
    ASSERT_EQ(Run({"--settings", Settings(prefixAndNumber), "--yes", folder}).ExitCode, 0);
    ASSERT_EQ(Run({"--undo", "--yes"}).ExitCode, 0);

    EXPECT_EQ(Run({"--undo", "--yes"}).Errors,
              "The last run in '" + Work.Path() + "/odd'$'\\n''folder' was undone already.\n");
}

// Conflicts and Undo show names as every other line does: shell-quoted, or as raw bytes
// with -z, where a conflict's reason goes to standard error with the summary.
TEST_F(QuorvelCli, ConflictsAndUndoShowNamesAsRunsDo) {
    for (const char* name : {"a\nb.txt", "c.txt", "x_c.txt"}) {
        Work.AddFile(name);
    }
    const std::string settings =
        Settings("[Look]\r\nMask=a* c.txt\r\n[Name]\r\nMode=1\r\nValueStr=x_\r\n");
    const std::string conflict = "c.txt -> x_c.txt (taken by an existing file)\n";
    const std::string summary = "1 to rename, 0 unchanged, 1 in conflict\n";

    const TCliResult dryRun = Run({"--settings", settings, "--dry-run", Work.Path()});
    const TCliResult nullDryRun = Run({"--settings", settings, "--dry-run", "-z", Work.Path()});
    std::filesystem::remove(Work / "x_c.txt");
    const TCliResult run = Run({"--settings", settings, "--yes", Work.Path()});
    const TCliResult undoPreview = Run({"--undo", "--dry-run"});
    const TCliResult undo = Run({"--undo", "--yes", "-z"});

    EXPECT_EQ(dryRun.ExitCode, 1);
    EXPECT_EQ(dryRun.Output, "'a'$'\\n''b.txt' -> 'x_a'$'\\n''b.txt'\n" + conflict + summary);
    EXPECT_EQ(nullDryRun.ExitCode, 1);
    EXPECT_EQ(nullDryRun.Output, std::string("a\nb.txt\0x_a\nb.txt\0c.txt\0x_c.txt\0", 32));
    EXPECT_EQ(nullDryRun.Errors, "quorvel-cli: " + conflict + summary);
    EXPECT_EQ(run.ExitCode, 0) << run.Errors;
    EXPECT_EQ(undoPreview.Output, "x_c.txt -> c.txt\n'x_a'$'\\n''b.txt' -> 'a'$'\\n''b.txt'\n"
                                  "2 to restore, 0 skipped, 0 unread\n");
    EXPECT_EQ(undo.ExitCode, 0) << undo.Errors;
    EXPECT_EQ(undo.Output, std::string("x_c.txt\0c.txt\0x_a\nb.txt\0a\nb.txt\0", 32));
    EXPECT_EQ(undo.Errors, "2 restored, 0 skipped, 0 unread\n");
    EXPECT_EQ(Names(), (std::vector<std::string>{"a\nb.txt", "c.txt"}));
}

TEST_F(QuorvelCli, UndoNamesTheEntriesItSkipsAndExitsWithOne) {
    Work.AddFile("a.txt");
    Work.AddFile("b.txt");
    ASSERT_EQ(Run({"--settings", Settings(prefixAndNumber), "--yes", Work.Path()}).ExitCode, 0);
    WriteFile(Work / "a.txt", "newcomer");

    const TCliResult undo = Run({"--undo", "--yes"});

    EXPECT_EQ(undo.ExitCode, 1);
    EXPECT_EQ(undo.Output, "x_b02.txt -> b.txt\n1 restored, 1 skipped, 0 unread\n");
    EXPECT_EQ(undo.Errors, "quorvel-cli: skipped x_a01.txt -> a.txt (its old name is taken)\n");
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.txt", "b.txt", "x_a01.txt"}));
}

// Output that cannot be written stops Undo after the entry it could not report, as a run.
TEST_F(QuorvelCli, UndoStopsAtAnOutputItCannotWrite) {
    Work.AddFile("a.txt");
    Work.AddFile("b.txt");
    ASSERT_EQ(Run({"--settings", Settings(prefixAndNumber), "--yes", Work.Path()}).ExitCode, 0);
    const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);

    const TCliResult undo = RunCli(Home.Path(), {"--undo", "--yes"}, {.Output = full});
    close(full);

    EXPECT_EQ(undo.ExitCode, 1);
    EXPECT_EQ(undo.Errors, "quorvel-cli: cannot write to standard output: No space left on "
                           "device; Undo stopped after renaming x_b02.txt to b.txt\n");
    EXPECT_EQ(Names(), (std::vector<std::string>{"b.txt", "x_a01.txt"}));
}

// A damaged journal is refused with exit 1 and nothing renamed; one cut short undoes the
// steps it holds and counts the others unread, with exit 1 too.
TEST_F(QuorvelCli, UndoRefusesADamagedJournalAndCountsWhatACutOneLacks) {
    Work.AddFile("a.txt");
    Work.AddFile("b.txt");
    ASSERT_EQ(Run({"--settings", Settings(prefixAndNumber), "--yes", Work.Path()}).ExitCode, 0);
    const std::string journal = Home / ".local/state/quorvel/run-000000000001.journal";
    const std::string whole = ReadFile(journal);
    std::string damaged = whole;
    damaged[damaged.size() - 30] ^= 0x04;
    WriteFile(journal, damaged);

    const TCliResult refused = Run({"--undo", "--yes"});

    EXPECT_EQ(refused.ExitCode, 1);
    EXPECT_EQ(refused.Errors,
              "quorvel-cli: The journal '" + journal + "' is damaged; Undo changes nothing.\n");
    EXPECT_EQ(Names(), (std::vector<std::string>{"x_a01.txt", "x_b02.txt"}));

    // The journal ends with the 18 bytes of its end record; the cut takes them and part of
    // the last step.
    WriteFile(journal, whole.substr(0, whole.size() - 18 - 10));
    const TCliResult cut = Run({"--undo", "--yes"});

    EXPECT_EQ(cut.ExitCode, 1);
    EXPECT_EQ(cut.Output, "x_a01.txt -> a.txt\n1 restored, 0 skipped, 1 unread\n");
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.txt", "x_b02.txt"}));
}

// On a camera card, which ignores letter case and cannot refuse to replace as it renames,
// a name held in other case is a conflict, and a run renames only with consent: letter case
// alone changes through a temporary name.
TEST_F(QuorvelCli, OnACardRenamesOnlyWithConsentAndComparesNamesAsTheCardDoes) {
    const TExfatCard card;
    if (!card.SkipReason().empty()) {
        GTEST_SKIP() << card.SkipReason();
    }
    for (const char* name : {"IMG_0001.JPG", "a.jpg", "B.JPG"}) {
        WriteFile(card.Path() + "/" + name, name);
    }
    const TCliResult taken = Run({"--settings",
                                  Settings("[Look]\r\nMask=a.jpg\r\n[Name]\r\nMode=4\r\n"
                                           "ValueStr=b\r\n"),
                                  "--dry-run", card.Path()});
    EXPECT_EQ(taken.ExitCode, 1);
    EXPECT_EQ(taken.Output, "a.jpg -> b.jpg (taken by an existing file)\n"
                            "0 to rename, 0 unchanged, 1 in conflict\n");

    const std::string lowerCase =
        Settings("[Look]\r\nMask=*\r\n[Name]\r\nMode=12\r\n[Extension]\r\nMode=12\r\n");
    const TCliResult refused = Run({"--settings", lowerCase, "--yes", card.Path()});
    EXPECT_EQ(refused.ExitCode, 2);
    EXPECT_NE(refused.Errors.find("(fuseblk) cannot rename without the risk of replacing a file"),
              std::string::npos)
        << refused.Errors;
    EXPECT_NE(refused.Errors.find("Give --allow-unsafe-renames to rename anyway."),
              std::string::npos);
    EXPECT_EQ(SortedNames(card.Path()),
              (std::vector<std::string>{"B.JPG", "IMG_0001.JPG", "a.jpg"}));

    const TCliResult renamed =
        Run({"--settings", lowerCase, "--yes", "--allow-unsafe-renames", card.Path()});
    EXPECT_EQ(renamed.ExitCode, 0) << renamed.Errors;
    EXPECT_EQ(SortedNames(card.Path()),
              (std::vector<std::string>{"a.jpg", "b.jpg", "img_0001.jpg"}));
}

} // namespace
