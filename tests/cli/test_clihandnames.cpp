#include "tests/cli/clirunner.h"

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

// New names from a list or an editor through the real quorvel-cli.
class CliHandNames : public ::testing::Test {
protected:
    CliHandNames() {
        for (const char* name : {"a", "b", "c", "d"}) {
            WriteFile(Work / name, name);
        }
    }

    TCliResult Run(const std::vector<std::string>& arguments,
                   const TCliStreams& streams = {}) const {
        return RunCli(Home.Path(), arguments, streams);
    }

    // quorvel-cli as Run starts it, killed when it has not ended within the limit (exit
    // code 128 + SIGKILL then), so that a test of a hang ends.
    TCliResult RunWithin(std::chrono::seconds limit, const std::vector<std::string>& arguments,
                         const TCliStreams& streams = {}) const {
        const pid_t child = StartCli(Home.Path(), arguments, streams);
        const auto deadline = std::chrono::steady_clock::now() + limit;
        siginfo_t ended{};
        while (child > 0 && waitid(P_PID, child, &ended, WEXITED | WNOHANG | WNOWAIT) == 0 &&
               ended.si_pid == 0) {
            if (std::chrono::steady_clock::now() >= deadline) {
                kill(child, SIGKILL);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return FinishCli(Home.Path(), child);
    }

    std::string List(const std::string& text) const {
        WriteFile(Home / "list", text);
        return Home / "list";
    }

    // quorvel-cli with the editor a shell script of the given body, run on $1.
    TCliResult Edit(const std::string& script, const std::vector<std::string>& more = {}) const {
        const std::string editor = Home / "editor.sh";
        WriteFile(editor, "#!/bin/sh\n" + script + "\n");
        chmod(editor.c_str(), 0755);
        std::vector<std::string> arguments{"--edit", Work.Path()};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return RunWithin(
            std::chrono::seconds(30), arguments,
            {.Environment = {"PATH=/usr/bin:/bin", "EDITOR=" + editor, "TMPDIR=" + Home.Path()}});
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Work.Path())) {
            names.push_back(entry.path().filename().string() + "=" + ReadFile(entry.path()));
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    TTempFolder Home;
    TTempFolder Work;
};

const std::vector<std::string> unchanged{"a=a", "b=b", "c=c", "d=d"};

// A swap and a cycle given as a list, whatever the masks of the settings, are planned and
// renamed safely, and undone.
TEST_F(CliHandNames, RenamesByAListOfTabbedLines) {
    std::filesystem::create_directories(Home / "config");
    WriteFile(Home / "config/quorvel.ini", "[Look]\nMask=x*\n");
    const std::string list = List("a\tb\nb\ta\n\nc\td\r\nd\te\n");
    const TCliResult dryRun = Run({"--from-list", list, "--dry-run", Work.Path()});
    EXPECT_EQ(dryRun.ExitCode, 0) << dryRun.Errors;
    EXPECT_EQ(dryRun.Output, "a -> b\nb -> a\nc -> d\nd -> e\n4 to rename, 0 unchanged\n");

    const TCliResult run = Run({"--from-list", list, "--yes", Work.Path()});
    EXPECT_EQ(run.ExitCode, 0) << run.Errors;
    EXPECT_EQ(Names(), (std::vector<std::string>{"a=b", "b=a", "d=c", "e=d"}));
    EXPECT_EQ(Run({"--undo", "--yes"}).ExitCode, 0);
    EXPECT_EQ(Names(), unchanged);
}

TEST_F(CliHandNames, ReadsNulSeparatedPairsFromStandardInput) {
    WriteFile(Work / "odd\nname", "odd");
    WriteFile(Home / "pairs", std::string("odd\nname\0plain\0a\0A\0", 19));
    const int input = open((Home / "pairs").c_str(), O_RDONLY | O_CLOEXEC);
    const TCliResult run = Run({"--from-list", "-", "-z", "--yes", Work.Path()}, {.Input = input});
    close(input);
    EXPECT_EQ(run.ExitCode, 0) << run.Errors;
    EXPECT_EQ(run.Output, std::string("a\0A\0odd\nname\0plain\0", 19));
    EXPECT_TRUE(std::filesystem::exists(Work / "plain"));
    EXPECT_TRUE(std::filesystem::exists(Work / "A"));
}

// Unknown and repeated names, a malformed list and a new name in conflict rename nothing.
TEST_F(CliHandNames, RefusesAListThatDoesNotFitTheFolder) {
    const TCliResult wrong =
        Run({"--from-list", List("a\tx\nz\ty\na\tw\nsub/a\tv\n"), "--yes", Work.Path()});
    EXPECT_EQ(wrong.ExitCode, 2);
    EXPECT_NE(wrong.Errors.find("quorvel-cli: z is no entry of the folder\n"), std::string::npos);
    EXPECT_NE(wrong.Errors.find("quorvel-cli: a is listed more than once\n"), std::string::npos);
    EXPECT_NE(wrong.Errors.find("quorvel-cli: sub/a is no entry"), std::string::npos);
    EXPECT_NE(wrong.Errors.find("nothing renamed: 3 lines of the list name no entry"),
              std::string::npos);

    const TCliResult noTab = Run({"--from-list", List("a b\n"), "--yes", Work.Path()});
    EXPECT_EQ(noTab.ExitCode, 2);
    EXPECT_NE(noTab.Errors.find("Line 1 has no tab"), std::string::npos);

    const TCliResult taken = Run({"--from-list", List("a\tc\n"), "--yes", Work.Path()});
    EXPECT_EQ(taken.ExitCode, 1);
    EXPECT_NE(taken.Errors.find("a -> c (taken by an existing file)"), std::string::npos);
    EXPECT_EQ(Run({"--from-list", Home / "missing", Work.Path()}).ExitCode, 2);
    EXPECT_EQ(Names(), unchanged);
}

// The editor changes two lines: those two are renamed. A deleted line or a failing editor
// renames nothing; the edited file is kept for the first, named in the message.
TEST_F(CliHandNames, RenamesWhatTheEditorChanged) {
    const TCliResult edited = Edit("sed -i -e 's/^b$/bee/' -e 's/^d$/dee/' \"$1\"", {"--yes"});
    EXPECT_EQ(edited.ExitCode, 0) << edited.Errors;
    EXPECT_EQ(Names(), (std::vector<std::string>{"a=a", "bee=b", "c=c", "dee=d"}));

    const TCliResult deleted = Edit("sed -i '1d' \"$1\"", {"--yes"});
    EXPECT_EQ(deleted.ExitCode, 1);
    EXPECT_NE(deleted.Errors.find("The text has 3 lines for 4 entries. Nothing renamed; the "
                                  "edited names are kept in " +
                                  Home.Path() + "/quorvel-names-"),
              std::string::npos)
        << deleted.Errors;

    const TCliResult failed = Edit("exit 1", {"--yes"});
    EXPECT_EQ(failed.ExitCode, 1);
    EXPECT_NE(failed.Errors.find("the editor exited with an error"), std::string::npos);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a=a", "bee=b", "c=c", "dee=d"}));

    WriteFile(Work / "two\nlines", "x");
    EXPECT_EQ(Edit("exit 0").ExitCode, 2);
}

// What a list is read from: a device or a folder is refused at once, a file or a pipe
// bigger than the cap as the read passes it, and a named pipe is waited on for its writer.
TEST_F(CliHandNames, ReadsAListFromAFileOrAPipeOnlyAndUpToItsCap) {
    for (const std::string& source : {std::string("/dev/zero"), Work.Path()}) {
        const TCliResult refused =
            RunWithin(std::chrono::seconds(30), {"--from-list", source, "--dry-run", Work.Path()});
        EXPECT_EQ(refused.ExitCode, 2) << source;
        EXPECT_NE(refused.Errors.find("cannot read the list '" + source +
                                      "': it is not a regular file or a pipe"),
                  std::string::npos)
            << refused.Errors;
    }

    const std::string tooBig = List("");
    ASSERT_EQ(truncate(tooBig.c_str(), 513 << 20), 0);
    const TCliResult big =
        RunWithin(std::chrono::seconds(30), {"--from-list", tooBig, "--dry-run", Work.Path()});
    EXPECT_EQ(big.ExitCode, 2);
    EXPECT_NE(big.Errors.find("it holds more than 512 MiB"), std::string::npos) << big.Errors;

    // yes | quorvel-cli --from-list -
    TPipe endless;
    std::vector<std::string> yes{"yes"};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, endless.Write(), 1);
    pid_t writer = -1;
    ASSERT_EQ(posix_spawnp(&writer, "yes", &actions, nullptr, WordPointers(yes).data(), environ),
              0);
    posix_spawn_file_actions_destroy(&actions);
    endless.CloseWrite();
    const TCliResult piped =
        RunWithin(std::chrono::seconds(60), {"--from-list", "-", "--dry-run", Work.Path()},
                  {.Input = endless.Read()});
    endless.CloseRead();
    waitpid(writer, nullptr, 0);
    EXPECT_EQ(piped.ExitCode, 2);
    EXPECT_NE(piped.Errors.find("cannot read the list '-': it holds more than 512 MiB"),
              std::string::npos)
        << piped.Errors;

    const std::string fifo = Home / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::thread feeder([&] { WriteFile(fifo, "a\tA\n"); });
    const TCliResult fromFifo =
        RunWithin(std::chrono::seconds(30), {"--from-list", fifo, "--dry-run", Work.Path()});
    // Should quorvel-cli not have read the pipe, a reader of the test's own lets the feeder end.
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    feeder.join();
    close(reader);
    EXPECT_EQ(fromFifo.ExitCode, 0) << fromFifo.Errors;
    EXPECT_EQ(fromFifo.Output, "a -> A\n1 to rename, 3 unchanged\n");
}

// Without $VISUAL and $EDITOR and without a terminal, --edit refuses rather than start vi,
// which would wait for ever.
TEST_F(CliHandNames, RefusesToEditWithoutATerminalOrANamedEditor) {
    const TCliResult refused = RunWithin(std::chrono::seconds(30), {"--edit", Work.Path()},
                                         {.Environment = {"PATH=/usr/bin:/bin"}});
    EXPECT_EQ(refused.ExitCode, 2);
    EXPECT_NE(
        refused.Errors.find("--edit needs a terminal, or an editor named in VISUAL or EDITOR"),
        std::string::npos)
        << refused.Errors;
    EXPECT_EQ(Names(), unchanged);
}

// An editor that removes its file, leaves a pipe or a file past the cap in its place, is
// said to have done so; nothing is renamed and nothing waits.
TEST_F(CliHandNames, SaysWhatTheEditorLeftInPlaceOfItsFile) {
    const TCliResult removed = Edit("rm \"$1\"", {"--yes"});
    EXPECT_EQ(removed.ExitCode, 2);
    EXPECT_NE(
        removed.Errors.find("quorvel-cli: the editor removed " + Home.Path() + "/quorvel-names-"),
        std::string::npos)
        << removed.Errors;
    EXPECT_EQ(removed.Errors.find("kept"), std::string::npos) << removed.Errors;

    const TCliResult piped = Edit("rm \"$1\" && mkfifo \"$1\"", {"--yes"});
    EXPECT_EQ(piped.ExitCode, 2);
    EXPECT_NE(piped.Errors.find(": it is not a regular file; nothing renamed"), std::string::npos)
        << piped.Errors;

    const TCliResult big = Edit("truncate -s 513M \"$1\"", {"--yes"});
    EXPECT_EQ(big.ExitCode, 2);
    EXPECT_NE(big.Errors.find(": it holds more than 512 MiB; nothing renamed"), std::string::npos)
        << big.Errors;
    EXPECT_EQ(Names(), unchanged);
}

} // namespace
