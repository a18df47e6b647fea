/*
 * Starts quorvel-cli on temporary folders and compares its exit code, its output and the names
 * left on disk with what is expected. The first test walks a table: RunCase builds the folders of
 * one TCliCase and runs the program, and the loop checks the result. The later tests stop a run
 * half-way by giving it a small pipe that nobody reads yet. Their order is fixed: close the test's
 * own write end, wait until the pipe is full, send the signal, read to the end, and only then
 * collect the exit code.
 */
#include "tests/cli/clirunner.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <thread>

namespace {

// A directory is listed in no set order, so the names are sorted to make them comparable. Folders
// and links count too, which is why "lnk" turns up in the lists for "work".
std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Puts x_ before each name that matches the mask: a.txt becomes x_a.txt, while b.jpg is left out
// and not even counted as unchanged.
const std::string prefix = "[Look]\r\nMask=*.txt\r\n[Name]\r\nMode=1\r\nValueStr=x_\r\n";

// Where a case's standard output goes.
enum class TOutput { File, DevFull, ClosedPipe };

// One run of quorvel-cli in a fresh folder "root" holding "work" (the files), "rules.ini"
// (the settings) and "elsewhere" (a folder with "e.txt" and "sub", linked from
// "work/lnk"). "{root}" in the arguments and the settings stands for the root's path.
struct TCliCase {
    // The defaults let a case name just the fields it needs. Designated initializers must follow
    // the order of declaration, so moving a field here means moving it in the cases as well.
    const char* Title = "";
    std::vector<std::string> Files = {};
    std::string SettingsText = {};
    std::vector<std::string> Arguments = {};
    int ExitCode = 0;
    // Output and Errors are compared whole, not searched, once "{root}" has been replaced in them.
    std::string Output = {};
    std::string Errors = {};
    // The folder, from the root, whose names are checked, and the names it must hold.
    std::string Checked = {};
    // Must be in sorted order, as NamesIn returns them.
    std::vector<std::string> Names = {};
    TOutput OutputTo = TOutput::File;
    // Given to the program through a pipe on standard input.
    std::string Input = {};
    // The working folder, from the root; the test's own when empty.
    std::string Folder = {};
    // Runs once the files and the link exist and before rules.ini is written, so it can change the
    // mode of a file from Files.
    std::function<void(const std::string& work)> Prepare = {};
};

// The search goes on behind the inserted path, so a root that itself held "{root}" would not be
// replaced again and the loop ends. The 6 is the length of "{root}".
std::string WithRoot(std::string text, const std::string& root) {
    for (std::size_t at = text.find("{root}"); at != std::string::npos;
         at = text.find("{root}", at + root.size())) {
        text.replace(at, 6, root);
    }
    return text;
}

// Sets up the root, runs the program once and leaves the folders as the run left them, for the
// caller to inspect. The root must exist already and be fresh, since creating the link fails if it
// is there from an earlier case.
TCliResult RunCase(const TCliCase& c, const std::string& root) {
    const std::string work = root + "/work";
    std::filesystem::create_directories(work);
    std::filesystem::create_directories(root + "/elsewhere/sub");
    WriteFile(root + "/elsewhere/e.txt", "");
    // The target is relative to the folder holding the link, so it leads to elsewhere/sub. The
    // file system therefore takes "work/lnk/.." as "elsewhere", whereas shortening the text alone
    // would give "work"; two cases depend on that difference.
    std::filesystem::create_directory_symlink("../elsewhere/sub", work + "/lnk");
    for (const std::string& name : c.Files) {
        WriteFile(work + "/" + name, "");
    }
    if (c.Prepare) {
        c.Prepare(work);
    }
    // Written for every case, empty when there is no SettingsText; a case that uses it names it
    // with --settings.
    WriteFile(root + "/rules.ini", WithRoot(c.SettingsText, root));
    std::vector<std::string> arguments;
    for (const std::string& argument : c.Arguments) {
        arguments.push_back(WithRoot(argument, root));
    }
    TPipe input;
    TPipe output;
    TCliStreams streams;
    streams.Folder = c.Folder.empty() ? "" : root + "/" + c.Folder;
    if (!c.Input.empty()) {
        // The text is written before the program starts, so it has to fit in the pipe's buffer:
        // with nobody reading yet, a longer one would block here for ever. Closing the write end
        // afterwards lets the program see the end of its input.
        EXPECT_EQ(write(input.Write(), c.Input.data(), c.Input.size()),
                  static_cast<ssize_t>(c.Input.size()));
        input.CloseWrite();
        streams.Input = input.Read();
    }
    // /dev/full can be opened like a file, but each write to it fails with "No space left on
    // device", which gives a full disk without filling one.
    const int full = c.OutputTo == TOutput::DevFull ? open("/dev/full", O_WRONLY | O_CLOEXEC) : -1;
    if (c.OutputTo == TOutput::ClosedPipe) {
        // With the only read end closed before the program starts, its first write meets a broken
        // pipe, with no race against a reader that leaves later.
        output.CloseRead();
        streams.Output = output.Write();
    } else if (full >= 0) {
        streams.Output = full;
    }
    const TCliResult result = RunCli(root, arguments, streams);
    if (full >= 0) {
        close(full);
    }
    return result;
}

// The user's documents folder, "Documents" in the root (HOME), holding "d.txt": the window's
// folder when its settings name none that it can enter, never quorvel-cli's.
void MakeDocuments(const std::string& work) {
    // The hook is given only the work folder, so the root is reached through "..".
    std::filesystem::create_directory(work + "/../Documents");
    WriteFile(work + "/../Documents/d.txt", "");
}

TEST(QuorvelCliCases, FoldersOutputAndSettingsFilesAsNamed) {
    // Ends the messages about arguments and settings files that cannot be used. A folder that
    // cannot be listed also gives exit code 2, but without this line.
    const std::string tryHelp = "Try 'quorvel-cli --help' for more.\n";
    // The prefix rule for the folder the settings name.
    const auto inFolder = [](const std::string& folder) {
        return "[Look]\r\nDirectory=" + folder +
               "\r\nMask=*.txt\r\n[Name]\r\nMode=1\r\nValueStr=x_\r\n";
    };
    // Exit code 2 goes with a folder or settings that cannot be used, 1 with output that cannot be
    // written or a date that cannot be set. The -z case passes a length because its text holds
    // NULs, at which a plain literal would be cut: "a\nb.txt" and its NUL take 8 bytes,
    // "x_a\nb.txt" and its NUL 10, hence 18. In the read-only case b.txt can still be renamed,
    // since that needs write permission on the folder, not on the file.
    const std::vector<TCliCase> cases = {
        {.Title = "a folder of the settings that is gone is not replaced by the documents",
         .Files = {"a.txt"},
         .SettingsText = inFolder("{root}/gone"),
         .Arguments = {"--settings", "{root}/rules.ini", "--yes"},
         .ExitCode = 2,
         .Errors = "quorvel-cli: cannot list the folder '{root}/gone': No such file or directory\n",
         .Checked = "Documents",
         .Names = {"d.txt"},
         .Prepare = MakeDocuments},
        {.Title = "a relative folder of the settings is not taken from the working folder",
         .Files = {"a.txt"},
         .SettingsText = inFolder("work"),
         .Arguments = {"--settings", "{root}/rules.ini", "--yes"},
         .ExitCode = 2,
         .Errors = "quorvel-cli: cannot list the folder 'work': the settings file names it by a "
                   "relative path\n",
         .Checked = "work",
         .Names = {"a.txt", "lnk"},
         .Folder = "."},
        {.Title = "settings that name no folder, and no FOLDER, rename nothing",
         .Files = {"a.txt"},
         .SettingsText = prefix,
         .Arguments = {"--settings", "{root}/rules.ini", "--yes"},
         .ExitCode = 2,
         .Errors =
             "quorvel-cli: no FOLDER given, and the settings file names no folder\n" + tryHelp,
         .Checked = "Documents",
         .Names = {"d.txt"},
         .Prepare = MakeDocuments},
        {.Title = "a relative folder through a link and .. is the link target's parent",
         .Files = {"a.txt"},
         .SettingsText = prefix,
         .Arguments = {"--settings", "{root}/rules.ini", "--yes", "lnk/.."},
         .ExitCode = 0,
         .Output = "Renaming in {root}/elsewhere:\ne.txt -> x_e.txt\n1 renamed, 0 unchanged\n",
         .Checked = "elsewhere",
         .Names = {"sub", "x_e.txt"},
         .Folder = "work"},
        {.Title = "a dotted Look/Directory is resolved by the file system",
         .Files = {"a.txt"},
         .SettingsText = "[Look]\r\nDirectory={root}/work/lnk/..\r\nMask=*.txt\r\n"
                         "[Name]\r\nMode=1\r\nValueStr=x_\r\n",
         .Arguments = {"--settings", "{root}/rules.ini", "--dry-run"},
         .ExitCode = 0,
         .Output = "e.txt -> x_e.txt\n1 to rename, 0 unchanged\n",
         .Checked = "work",
         .Names = {"a.txt", "lnk"}},
        {.Title = "an entry renamed and then refused its stamp is in the output",
         .Files = {"a.txt", "b.txt"},
         .SettingsText = prefix + "[Special]\r\nSetDateToNow=1\r\n",
         .Arguments = {"--settings", "{root}/rules.ini", "--yes", "{root}/work"},
         .ExitCode = 1,
         .Output = "Renaming in {root}/work:\na.txt -> x_a.txt\nb.txt -> x_b.txt\n",
         .Errors = "quorvel-cli: Could not update 'x_b.txt' date to now.\n",
         .Checked = "work",
         .Names = {"lnk", "x_a.txt", "x_b.txt"},
         .Prepare = [](const std::string& work) { chmod((work + "/b.txt").c_str(), 0444); }},
        {.Title = "a full disk stops the run before the first rename",
         .Files = {"a.txt", "b.txt"},
         .SettingsText = prefix,
         .Arguments = {"--settings", "{root}/rules.ini", "--yes", "{root}/work"},
         .ExitCode = 1,
         .Errors = "quorvel-cli: cannot write to standard output: No space left on device; "
                   "nothing renamed\n",
         .Checked = "work",
         .Names = {"a.txt", "b.txt", "lnk"},
         .OutputTo = TOutput::DevFull},
        {.Title = "a closed pipe, as after | head -1, stops the run the same way",
         .Files = {"a.txt", "b.txt"},
         .SettingsText = prefix,
         .Arguments = {"--settings", "{root}/rules.ini", "--yes", "{root}/work"},
         .ExitCode = 1,
         .Errors = "quorvel-cli: cannot write to standard output: Broken pipe; nothing renamed\n",
         .Checked = "work",
         .Names = {"a.txt", "b.txt", "lnk"},
         .OutputTo = TOutput::ClosedPipe},
        {.Title = "a dry run into a full disk fails",
         .Files = {"a.txt"},
         .SettingsText = prefix,
         .Arguments = {"--settings", "{root}/rules.ini", "--dry-run", "{root}/work"},
         .ExitCode = 1,
         .Errors = "quorvel-cli: cannot write to standard output: No space left on device\n",
         .Checked = "work",
         .Names = {"a.txt", "lnk"},
         .OutputTo = TOutput::DevFull},
        {.Title = "help into a full disk fails",
         .Arguments = {"--help"},
         .ExitCode = 1,
         .Errors = "quorvel-cli: cannot write to standard output: No space left on device\n",
         .Checked = "work",
         .Names = {"lnk"},
         .OutputTo = TOutput::DevFull},
        {.Title = "the version into a full disk fails",
         .Arguments = {"--version"},
         .ExitCode = 1,
         .Errors = "quorvel-cli: cannot write to standard output: No space left on device\n",
         .Checked = "work",
         .Names = {"lnk"},
         .OutputTo = TOutput::DevFull},
        {.Title = "a name with a line break is shown shell-quoted",
         .Files = {"a\nb.txt"},
         .SettingsText = prefix,
         .Arguments = {"--settings", "{root}/rules.ini", "--dry-run", "{root}/work"},
         .ExitCode = 0,
         .Output = "'a'$'\\n''b.txt' -> 'x_a'$'\\n''b.txt'\n1 to rename, 0 unchanged\n",
         .Checked = "work",
         .Names = {"a\nb.txt", "lnk"}},
        {.Title = "-z gives raw names ended by NUL and the summary on standard error",
         .Files = {"a\nb.txt"},
         .SettingsText = prefix,
         .Arguments = {"--settings", "{root}/rules.ini", "-z", "--yes", "{root}/work"},
         .ExitCode = 0,
         .Output = std::string("a\nb.txt\0x_a\nb.txt\0", 18),
         .Errors = "Renaming in {root}/work:\n1 renamed, 0 unchanged\n",
         .Checked = "work",
         .Names = {"lnk", "x_a\nb.txt"}},
        {.Title = "a settings file that does not exist is a usage error",
         .Files = {"a.txt"},
         .Arguments = {"--settings", "{root}/missing.ini", "--yes", "{root}/work"},
         .ExitCode = 2,
         .Errors = "quorvel-cli: the settings file '{root}/missing.ini' does not exist\n" + tryHelp,
         .Checked = "work",
         .Names = {"a.txt", "lnk"}},
        {.Title = "settings through a pipe are read whole",
         .Files = {"a.txt", "b.jpg"},
         .Arguments = {"--settings", "/dev/stdin", "--dry-run", "{root}/work"},
         .ExitCode = 0,
         .Output = "a.txt -> x_a.txt\n1 to rename, 0 unchanged\n",
         .Checked = "work",
         .Names = {"a.txt", "b.jpg", "lnk"},
         .Input = prefix},
        {.Title = "a byte-order mark before the first section is read as if absent",
         .Files = {"a.txt", "b.jpg"},
         .SettingsText = "\xEF\xBB\xBF" + prefix,
         .Arguments = {"--settings", "{root}/rules.ini", "--dry-run", "{root}/work"},
         .ExitCode = 0,
         .Output = "a.txt -> x_a.txt\n1 to rename, 0 unchanged\n",
         .Checked = "work",
         .Names = {"a.txt", "b.jpg", "lnk"}},
        {.Title = "an endless device as settings is refused",
         .Arguments = {"--settings", "/dev/zero", "--dry-run", "{root}/work"},
         .ExitCode = 2,
         .Errors = "quorvel-cli: Could not read /dev/zero, which holds more than 1 MiB: File too "
                   "large\n" +
                   tryHelp,
         .Checked = "work",
         .Names = {"lnk"}},
        {.Title = "a folder as settings is refused",
         .Arguments = {"--settings", "{root}", "--dry-run", "{root}/work"},
         .ExitCode = 2,
         .Errors = "quorvel-cli: Could not read {root}: Is a directory\n" + tryHelp,
         .Checked = "work",
         .Names = {"lnk"}},
    };
    for (const TCliCase& c : cases) {
        // Adds the title to each failure below. Every case gets a root of its own, so no names or
        // settings carry over from the one before.
        SCOPED_TRACE(c.Title);
        const TTempFolder root;
        const TCliResult result = RunCase(c, root.Path());
        EXPECT_EQ(result.ExitCode, c.ExitCode) << result.Errors;
        EXPECT_EQ(result.Output, WithRoot(c.Output, root.Path()));
        EXPECT_EQ(result.Errors, WithRoot(c.Errors, root.Path()));
        EXPECT_EQ(NamesIn(root / c.Checked), c.Names);
    }
}

// The lines of "old -> new" output, as a set.
std::set<std::string> Lines(const std::string& text) {
    // A set drops the order, so lines in the order of the run can be compared with names read from
    // disk. It also merges equal lines, so its size is a line count only where all lines differ.
    std::set<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.insert(line);
    }
    return lines;
}

// Waits until a pipe holds as much as it can take, so that its writer is blocked.
void WaitUntilFull(const TPipe& pipe) {
    // A writer of whole lines blocks while some bytes are still free, so full means fewer than 100
    // left: with 4096 bytes, 3997 or more queued. A line such as "file_1000.txt ->
    // x_file_1000.txt" takes 33 with its line break.
    const int capacity = fcntl(pipe.Read(), F_GETPIPE_SZ);
    for (int waited = 0; waited < 30000; ++waited) {
        int queued = 0;
        ioctl(pipe.Read(), FIONREAD, &queued);
        if (queued > capacity - 100) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Ends this helper only, after at least 30 seconds of waiting. The caller goes on to signal
    // the child and read its output, so the child is still collected.
    FAIL() << "the run never filled its output";
}

std::string ReadAll(int descriptor) {
    std::string text;
    char buffer[4096];
    // A read gives 0 only when every write end is closed, so a caller must have closed its own. A
    // failed read, such as one broken off by a signal, is tried again.
    for (ssize_t count; (count = read(descriptor, buffer, sizeof buffer)) != 0;) {
        if (count > 0) {
            text.append(buffer, static_cast<std::size_t>(count));
        }
    }
    return text;
}

// SIGINT and SIGTERM stop the run between two entries: the run is held mid-way by a full
// output pipe, signalled, and then read to its end. Every rename on disk is in the output.
TEST(QuorvelCliCases, AnInterruptStopsTheRunAndEveryRenameIsReported) {
    for (const int signal : {SIGINT, SIGTERM}) {
        const TTempFolder root;
        const std::string work = root / "work";
        std::filesystem::create_directory(work);
        // 500 lines of 33 bytes make 16500, about four times what the pipe below holds, so the run
        // cannot end before it blocks.
        const int count = 500;
        for (int i = 0; i < count; ++i) {
            WriteFile(work + "/file_" + std::to_string(1000 + i) + ".txt", "");
        }
        WriteFile(root / "rules.ini", prefix);
        TPipe output;
        // At its usual 64 KiB the pipe would take the whole output, and the run would finish
        // without ever being held.
        fcntl(output.Write(), F_SETPIPE_SZ, 4096);
        const pid_t child = StartCli(root.Path(), {"--settings", root / "rules.ini", "--yes", work},
                                     {.Output = output.Write()});
        // The child has its own copy by now. Were this one left open, ReadAll would never meet the
        // end of the output.
        output.CloseWrite();
        WaitUntilFull(output);
        kill(child, signal);
        // Reading frees the blocked child so that it can notice the signal. It must come before
        // FinishCli, or the test would wait for a child that waits for room in the pipe.
        const std::string printed = ReadAll(output.Read());
        const TCliResult result = FinishCli(root.Path(), child);

        // The same code for both signals: SIGTERM does not give 143, its usual 128 + 15.
        EXPECT_EQ(result.ExitCode, 130);
        // The expected lines are rebuilt from the disk: x_file_1000.txt gives "file_1000.txt ->
        // x_file_1000.txt". Equal sets mean that no rename went unreported and none was reported
        // without being done.
        std::set<std::string> renamed;
        for (const std::string& name : NamesIn(work)) {
            if (name.starts_with("x_")) {
                renamed.insert(name.substr(2) + " -> " + name);
            }
        }
        std::set<std::string> printedLines = Lines(printed);
        // Takes out the heading and checks that it was printed. Only renames may remain, so an
        // interrupted run prints no summary here; its count goes to standard error.
        EXPECT_EQ(printedLines.erase("Renaming in " + work + ":"), 1u);
        EXPECT_EQ(printedLines, renamed);
        EXPECT_LT(renamed.size(), static_cast<std::size_t>(count));
        EXPECT_EQ(result.Errors, "quorvel-cli: interrupted; " + std::to_string(renamed.size()) +
                                     " of " + std::to_string(count) + " renamed\n");

        // The history tells where the run stopped, and Undo gives back all it did.
        const std::string done = std::to_string(renamed.size());
        // Only the end of the last history line is compared; what stands before the folder is left
        // open.
        const std::string history = RunCli(root.Path(), {"--history"}).Output;
        EXPECT_TRUE(history.ends_with("\t" + work + "\t" + done + "\tinterrupted after " + done +
                                      " of " + std::to_string(count) + "\n"))
            << history;
        // No run id is given, so this undoes the latest run, the only one made under this root.
        const TCliResult undo = RunCli(root.Path(), {"--undo", "--yes"});
        EXPECT_EQ(undo.ExitCode, 0) << undo.Errors;
        EXPECT_EQ(undo.Errors, "");
        const std::vector<std::string> names = NamesIn(work);
        EXPECT_TRUE(std::none_of(names.begin(), names.end(),
                                 [](const std::string& name) { return name.starts_with("x_"); }));
        EXPECT_TRUE(RunCli(root.Path(), {"--history"}).Output.ends_with("\tundone\n"));
    }
}

} // namespace

// A cycle is finished before an interrupt is heeded; when it was the run's last step, the
// run is complete and says so. The run is held inside its one cycle by a full output pipe.
TEST(QuorvelCliCases, ARunWhoseLastCycleCompletesAfterAnInterruptIsComplete) {
    const TTempFolder root;
    const std::string work = root / "work";
    std::filesystem::create_directory(work);
    // By size, n.txt comes first and every other i.txt after i - 1: numbered in that order,
    // the names turn round in one cycle.
    const int count = 500;
    for (int i = 1; i <= count; ++i) {
        // The sizes are i % 500: 500.txt is empty, 1.txt has 1 byte and 499.txt has 499. By size
        // the order is 500, 1, 2 up to 499, so 500 becomes 1, 1 becomes 2 and 499 becomes 500, and
        // every new name is held by another file of the run.
        WriteFile(work + "/" + std::to_string(i) + ".txt", std::string(i % count, 'x'));
    }
    WriteFile(root / "rules.ini", "[Number]\r\nMode=3\r\n");
    TPipe output;
    fcntl(output.Write(), F_SETPIPE_SZ, 4096);
    const pid_t child =
        StartCli(root.Path(), {"--settings", root / "rules.ini", "--sort", "size", "--yes", work},
                 {.Output = output.Write()});
    output.CloseWrite();
    WaitUntilFull(output);
    kill(child, SIGINT);
    const std::string printed = ReadAll(output.Read());
    const TCliResult result = FinishCli(root.Path(), child);

    // The signal arrived, yet nothing was left undone, so the run ends as if it had not come.
    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_EQ(result.Errors, "");
    EXPECT_TRUE(printed.ends_with("\n500.txt -> 1.txt\n500 renamed, 0 unchanged\n")) << printed;
    // The 500 renames, the heading and the summary, all different, make 502 lines.
    EXPECT_EQ(Lines(printed).size(), static_cast<std::size_t>(count + 2));
    // The empty file was 500.txt before; the old 1.txt held one byte. This shows that the contents
    // moved along with the names.
    EXPECT_EQ(ReadFile(work + "/1.txt"), "");
}

// Undo prints each entry as it gets its old name back, so an Undo stopped mid-way, by
// Ctrl+C here or by a kill, has shown every entry it restored.
TEST(QuorvelCliCases, AnInterruptedUndoHasReportedEveryEntryItRestored) {
    const TTempFolder root;
    const std::string work = root / "work";
    std::filesystem::create_directory(work);
    const int count = 500;
    for (int i = 0; i < count; ++i) {
        WriteFile(work + "/file_" + std::to_string(1000 + i) + ".txt", "");
    }
    WriteFile(root / "rules.ini", prefix);
    // There must be a complete run to undo, so the test stops here if it failed. The small pipe is
    // made only afterwards, so that this first run is not held up.
    ASSERT_EQ(RunCli(root.Path(), {"--settings", root / "rules.ini", "--yes", work}).ExitCode, 0);
    TPipe output;
    fcntl(output.Write(), F_SETPIPE_SZ, 4096);
    const pid_t child = StartCli(root.Path(), {"--undo", "--yes"}, {.Output = output.Write()});
    output.CloseWrite();
    WaitUntilFull(output);
    kill(child, SIGINT);
    const std::string printed = ReadAll(output.Read());
    const TCliResult result = FinishCli(root.Path(), child);

    EXPECT_EQ(result.ExitCode, 130) << result.Errors;
    // Here the names without x_ are the ones already given back, and the lines run the other way:
    // "x_file_1000.txt -> file_1000.txt".
    std::set<std::string> restored;
    for (const std::string& name : NamesIn(work)) {
        if (!name.starts_with("x_")) {
            restored.insert("x_" + name + " -> " + name);
        }
    }
    // Both bounds are needed: they show that the signal came after the first entry was restored
    // and before the last.
    EXPECT_GT(restored.size(), 0u);
    EXPECT_LT(restored.size(), static_cast<std::size_t>(count));
    std::set<std::string> printedLines = Lines(printed);
    // Unlike an interrupted rename, an interrupted Undo still prints its summary on standard
    // output, with the count of what it restored. Once that is taken out, only the restored
    // entries may remain.
    EXPECT_EQ(
        printedLines.erase(std::to_string(restored.size()) + " restored, 0 skipped, 0 unread"), 1u);
    EXPECT_EQ(printedLines, restored);
}
