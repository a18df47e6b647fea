/*
 * Runs quorvel-cli over a real folder tree and checks which entries a listing takes, in what order
 * the plan names them, and what is on the disk after a run and its undo. Plans are compared as
 * printed text, the disk as a set of relative paths. Rules come from options over a settings file
 * that sets nothing, except where a test writes the listing keys itself to compare them with the
 * options. The undo finds the run through the same home folder, so both must share it.
 */
#include "tests/cli/clirunner.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// quorvel-cli over a folder tree: a music collection of albums, one with a disc folder, a
// song at the top and a hidden folder that no recursive listing enters.
class CliTree : public ::testing::Test {
protected:
    // Folders come before what they hold, "Album A" before "Album A/CD1", so the place for each
    // entry exists when it is made.
    void SetUp() override {
        for (const char* folder : {"Album A", "Album A/CD1", "Album B", ".git"}) {
            Music.AddFolder(folder);
        }
        for (const char* file : {"Album A/x.mp3", "Album A/y.mp3", "Album A/CD1/z.mp3",
                                 "Album B/p.mp3", "Album B/q.mp3", "top.mp3", ".git/HEAD"}) {
            Music.AddFile(file);
        }
        // A section with no keys leaves the listing at its defaults.
        WriteFile(Home / "empty.ini", "[Look]\n");
    }

    // Adds the settings file in front and the music folder at the end. The undo below names
    // neither, so it calls RunCli directly.
    TCliResult Run(std::vector<std::string> arguments) const {
        arguments.insert(arguments.begin(), {"--settings", Home / "empty.ini"});
        arguments.push_back(Music.Path());
        return RunCli(Home.Path(), arguments);
    }

    // Every path below the folder, relative to it.
    std::set<std::string> Tree() const {
        // The iterator gives entries in no set order, so a sorted set makes two trees comparable.
        // It enters .git too, which lets a test see that hidden entries were left alone.
        std::set<std::string> paths;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Music.Path())) {
            paths.insert(std::filesystem::relative(entry.path(), Music.Path()).string());
        }
        return paths;
    }

    TTempFolder Home;
    TTempFolder Music;
};

// Every album's songs numbered from 01 and the album folders renamed in the same run: each
// entry by its path, the contents of a folder renamed before the folder; Undo gives every
// name back.
TEST_F(CliTree, NumbersEachFolderAndRenamesTheFoldersInOneRunThenUndoes) {
    const std::set<std::string> before = Tree();
    // The mask holds two patterns parted by a space. CD1 matches neither, so it keeps its name,
    // yet the listing still goes into it and numbers its song.
    const std::vector<std::string> rules{
        "-r",    "--mask", "*.mp3 Album*",       "--number", "name-prefix",
        "--pad", "2",      "--number-per-folder"};
    std::vector<std::string> dryRun = rules;
    dryRun.push_back("--dry-run");
    const TCliResult plan = Run(dryRun);
    EXPECT_EQ(plan.ExitCode, 0) << plan.Errors;
    // Numbers start again in each folder, and folders and files share them: the top level has 01,
    // 02 and 03, Album A has 01 and 02, and CD1 has 01 again. The plan shows the paths with the
    // folders' old names, although those folders are renamed in the same run.
    EXPECT_EQ(plan.Output, "Album A -> 01Album A\n"
                           "Album B -> 02Album B\n"
                           "top.mp3 -> 03top.mp3\n"
                           "Album A/x.mp3 -> Album A/01x.mp3\n"
                           "Album A/y.mp3 -> Album A/02y.mp3\n"
                           "Album A/CD1/z.mp3 -> Album A/CD1/01z.mp3\n"
                           "Album B/p.mp3 -> Album B/01p.mp3\n"
                           "Album B/q.mp3 -> Album B/02q.mp3\n"
                           "8 to rename, 0 unchanged\n");

    std::vector<std::string> run = rules;
    run.push_back("--yes");
    const TCliResult renamed = Run(run);
    EXPECT_EQ(renamed.ExitCode, 0) << renamed.Errors;
    // CD1 shows up under 01Album A only because its parent was renamed.
    EXPECT_EQ(Tree(), (std::set<std::string>{"01Album A", "01Album A/01x.mp3", "01Album A/02y.mp3",
                                             "01Album A/CD1", "01Album A/CD1/01z.mp3", "02Album B",
                                             "02Album B/01p.mp3", "02Album B/02q.mp3", "03top.mp3",
                                             ".git", ".git/HEAD"}));

    const TCliResult undone = RunCli(Home.Path(), {"--undo", "--yes"});
    EXPECT_EQ(undone.ExitCode, 0) << undone.Errors;
    // Both sides say Album A and not 01Album A, because the songs were renamed while their folder
    // still had its old name.
    EXPECT_NE(undone.Output.find("Album A/01x.mp3 -> Album A/x.mp3\n"), std::string::npos)
        << undone.Output;
    EXPECT_EQ(Tree(), before);
}

// What a recursive listing takes, by options and by the settings file's keys alike; without
// them the folder's own entries alone, as always.
TEST_F(CliTree, DepthKindsAndHiddenEntriesByOptionsOrSettings) {
    // Depth counts the levels below the folder itself: with 1, Album A/CD1 is listed but z.mp3
    // inside it is not, and with 2 it is. The third case has no -r, so --depth alone makes the
    // listing recursive. Without recursion .git is listed like any other entry, while a recursive
    // listing needs --hidden for it.
    const struct {
        std::vector<std::string> Options;
        const char* Settings;
        const char* Output;
    } cases[] = {
        {{}, "", ".git -> x.git\nAlbum A -> xAlbum A\nAlbum B -> xAlbum B\ntop.mp3 -> xtop.mp3\n"},
        {{"-r", "--depth", "1", "--only", "folders"},
         "Recursive=1\nDepth=1\nOnly=folders\n",
         "Album A -> xAlbum A\nAlbum B -> xAlbum B\nAlbum A/CD1 -> Album A/xCD1\n"},
        {{"--depth", "2", "--only", "files", "--mask", "*.mp3"},
         "Recursive=1\nDepth=2\nOnly=files\nMask=*.mp3\n",
         "top.mp3 -> xtop.mp3\nAlbum A/x.mp3 -> Album A/xx.mp3\n"
         "Album A/y.mp3 -> Album A/xy.mp3\nAlbum A/CD1/z.mp3 -> Album A/CD1/xz.mp3\n"
         "Album B/p.mp3 -> Album B/xp.mp3\nAlbum B/q.mp3 -> Album B/xq.mp3\n"},
        {{"-r", "--hidden", "--mask", "HEAD"},
         "Recursive=1\nHidden=1\nMask=HEAD\n",
         ".git/HEAD -> .git/xHEAD\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> options = c.Options;
        options.insert(options.end(), {"--name", "prefix", "--name-text", "x", "--dry-run"});
        const TCliResult byOptions = Run(options);
        EXPECT_EQ(byOptions.ExitCode, 0) << byOptions.Errors;
        // Cuts off the summary line. The search starts before the final line break and so finds
        // the one that ends the last entry: "a -> xa\n1 to rename, 0 unchanged\n" becomes "a ->
        // xa\n". If the summary stood alone, npos + 1 would be 0 and the result empty.
        EXPECT_EQ(byOptions.Output.substr(
                      0, byOptions.Output.rfind('\n', byOptions.Output.size() - 2) + 1),
                  c.Output)
            << c.Settings;
        // Only the listing keys move into the file; the name rule stays an option, so a difference
        // can come only from the listing.
        WriteFile(Home / "look.ini", std::string("[Look]\n") + c.Settings);
        const TCliResult bySettings =
            RunCli(Home.Path(), {"--settings", Home / "look.ini", "--name", "prefix", "--name-text",
                                 "x", "--dry-run", Music.Path()});
        // Here the summary is compared as well, so the counts have to agree too.
        EXPECT_EQ(bySettings.Output, byOptions.Output) << c.Settings;
    }
}

TEST_F(CliTree, WrongLookOptionsAreRefused) {
    // The first element spells out its type because the loop cannot deduce one from nested braces
    // alone. The tests above accept -r, so in the last case it is the --edit beside it that is
    // refused.
    for (const std::vector<std::string>& options : {std::vector<std::string>{"--depth", "x"},
                                                    {"--depth", "-1"},
                                                    {"--only", "both"},
                                                    {"--only", "links"},
                                                    {"-r", "--edit"}}) {
        const TCliResult result = Run(options);
        // The messages print options[1], so a new case needs at least two arguments.
        EXPECT_EQ(result.ExitCode, 2) << options[1];
        EXPECT_NE(result.Errors, "") << options[1];
    }
}

// A folder that cannot be read leaves its entries out and is told, the rest renamed.
TEST_F(CliTree, AnUnreadableFolderIsToldAndTheRestListed) {
    // Permissions do not stop root, so the folder would be read and the warning would not come.
    if (geteuid() == 0) {
        GTEST_SKIP() << "root reads every folder";
    }
    std::filesystem::permissions(Music / "Album B", std::filesystem::perms::none);
    const TCliResult result =
        Run({"-r", "--mask", "*.mp3", "--name", "prefix", "--name-text", "x", "--dry-run"});
    // Given back before the first check, so that the folder can be read and removed again whatever
    // the checks find.
    std::filesystem::permissions(Music / "Album B", std::filesystem::perms::owner_all);
    // An unreadable folder is a warning and not a failure, so the code stays 0.
    EXPECT_EQ(result.ExitCode, 0) << result.Errors;
    EXPECT_NE(result.Errors.find("1 folder could not be read, their entries left out; the "
                                 "first: Album B\n"),
              std::string::npos)
        << result.Errors;
    // The slash matters: it looks for entries inside the folder, while the warning names the
    // folder itself in the error text.
    EXPECT_EQ(result.Output.find("Album B/"), std::string::npos);
}

} // namespace
