#include "run/listedfolder.h"
#include "run/renameplan.h"
#include "run/renamerun.h"
#include "run/undorun.h"
#include "tests/run/planwords.h"
#include "tests/support/tempfolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <tuple>
#include <vector>

bool operator<(const TRestoredEntry& a, const TRestoredEntry& b) {
    return std::tie(a.Folder, a.NewName, a.OldName) < std::tie(b.Folder, b.NewName, b.OldName);
}

namespace {

// A list of a folder tree as a recursive listing makes it: folders after their parents,
// entries by folder index.
struct TTreeList {
    // A folder below the parent; its identity is read from disk when root is given.
    std::uint32_t AddFolder(std::uint32_t parent, const std::string& name,
                            const std::string& root = {}) {
        TListFolder folder{parent, (*Folders)[parent].Depth + 1, name, 0, 0};
        if (!root.empty()) {
            struct stat status {};
            const std::string path = root + "/" + Folders->RelativePath(parent, name);
            EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
            folder.Device = status.st_dev;
            folder.Inode = status.st_ino;
        }
        return Folders->Add(folder);
    }

    // An entry as "name" (unselected) or "name>preview" (selected).
    void Add(std::uint32_t folder, const std::string& text, bool isFolder = false) {
        TListEntry entry;
        const std::size_t arrow = text.find('>');
        entry.Selected = arrow != std::string::npos;
        entry.Name = text.substr(0, arrow);
        entry.Preview = entry.Selected ? text.substr(arrow + 1) : text;
        entry.Folder = folder;
        entry.Kind = isFolder ? TEntryKind::Folder : TEntryKind::File;
        Entries.push_back(entry);
    }

    TListEntries Entries;
    std::shared_ptr<TListFolders> Folders = std::make_shared<TListFolders>();
};

// A folder a, its sub-folder a/b and b's sub-folder a/b/c, a file in each and one in the
// chosen folder, all listed.
class TreeRun : public ::testing::Test {
protected:
    TreeRun() {
        std::filesystem::create_directories(Root / "a/b/c");
        for (const char* path : {"top", "a/fa", "a/b/fb", "a/b/c/fc"}) {
            WriteFile(Root / path, path);
        }
        A = List.AddFolder(0, "a", Root.Path());
        B = List.AddFolder(A, "b", Root.Path());
        C = List.AddFolder(B, "c", Root.Path());
    }

    void Run() {
        TRunEnvironment environment;
        environment.JournalFolder = Journals;
        environment.Folders = List.Folders;
        RenameSelected(
            List.Entries, Root.Path(), false, [](std::size_t) { return true; }, environment);
    }

    std::string RunError() {
        try {
            Run();
        } catch (const TRunError& error) {
            return error.what();
        }
        return "no error";
    }

    // Every file below the chosen folder with its content, by its relative path.
    std::set<std::string> Files() const {
        std::set<std::string> files;
        for (const auto& found : std::filesystem::recursive_directory_iterator(Root.Path())) {
            if (found.is_regular_file()) {
                const std::string path = found.path().string();
                files.insert(path.substr(Root.Path().size() + 1) + "=" + ReadFile(path));
            }
        }
        return files;
    }

    std::string LastJournalPath() const { return ReadLastRun(Journals)->JournalPath; }

    TTempFolder Root;
    TTempFolder State;
    const std::string Journals = State / "journals";
    TTreeList List;
    std::uint32_t A = 0;
    std::uint32_t B = 0;
    std::uint32_t C = 0;
    const std::set<std::string> before{"top=top", "a/fa=a/fa", "a/b/fb=a/b/fb",
                                       "a/b/c/fc=a/b/c/fc"};
};

} // namespace

// "The same new name" holds within one folder only, an unlisted name takes a new name in its
// own folder only, and the steps take the folders deepest first, so that a folder's own
// rename comes after the renames inside it.
TEST(TreePlan, ChecksEachFolderApartAndTakesTheDeepestFirst) {
    TTreeList list;
    const std::uint32_t a = list.AddFolder(0, "a");
    const std::uint32_t b = list.AddFolder(a, "b");
    list.Add(0, "a>a2", true);
    list.Add(0, "x>y");
    list.Add(a, "x>y");
    list.Add(a, "p>q");
    list.Add(a, "r>q");
    list.Add(b, "m>n");
    list.Add(0, "m>n");
    list.Add(a, "b>b2", true);
    const std::vector<TUnlistedNames> unlisted{{}, {}, {{"n"}}};
    const TRenamePlan plan =
        PlanTreeRenames(list.Entries, *list.Folders, unlisted, std::vector<TFolderNaming>(3));
    EXPECT_EQ(Conflicts(plan), "...SST..");
    EXPECT_EQ(Steps(plan), "5c 2r 3c 4c 7r 0r 1r 6r");
    EXPECT_EQ(plan.ConflictCount, 3U);
    EXPECT_EQ(plan.ChangeCount, 8U);
}

// Chains and cycles run through the names of one folder: a name another folder frees is no
// help, and each folder compares names as its own file system does.
TEST(TreePlan, ChainsCyclesAndLetterCaseStayInTheirFolder) {
    TTreeList list;
    const std::uint32_t a = list.AddFolder(0, "a");
    list.Add(0, "f>g");
    list.Add(0, "g>f");
    list.Add(0, "x>X");
    list.Add(a, "f>g");
    list.Add(a, "g");
    list.Add(a, "x>X");
    list.Add(a, "k>K");
    list.Add(a, "K");
    const TRenamePlan plan = PlanTreeRenames(list.Entries, *list.Folders, {},
                                             {TFolderNaming{255, false}, TFolderNaming{255, true}});
    EXPECT_EQ(Conflicts(plan), "...T..T.");
    EXPECT_EQ(Steps(plan), "3c 4p 5t 5f 6c 7p 0t 1r 0f 2r");
}

// A list of one folder is planned as PlanRenames plans it, whatever its entries' order.
TEST(TreePlan, PlansAListOfOneFolderAsPlanRenames) {
    TTreeList list;
    for (const char* text : {"a>b", "b>c", "c>a", "d>e", "e", "f>F", "g>h", "i>h", "j"}) {
        list.Add(0, text);
    }
    for (const bool ignoresCase : {false, true}) {
        const TUnlistedNames unlisted{{"z"}};
        const TRenamePlan tree = PlanTreeRenames(list.Entries, *list.Folders, {unlisted},
                                                 {TFolderNaming{255, ignoresCase}});
        const TRenamePlan one = PlanRenames(list.Entries, unlisted, 255, ignoresCase);
        EXPECT_EQ(Steps(tree), Steps(one)) << ignoresCase;
        EXPECT_EQ(Conflicts(tree), Conflicts(one)) << ignoresCase;
    }
}

// A listed folder is reached by name from the chosen folder and must be the one listed; a
// symbolic link in its place is never followed.
TEST(ListedFolder, OpensOnlyTheFolderListed) {
    TTempFolder root;
    TTempFolder elsewhere;
    std::filesystem::create_directories(root / "a/b");
    TTreeList list;
    const std::uint32_t a = list.AddFolder(0, "a", root.Path());
    const std::uint32_t b = list.AddFolder(a, "b", root.Path());
    const TFileDescriptor rootHandle(open(root.Path().c_str(), O_PATH | O_DIRECTORY));
    EXPECT_GE(OpenListedFolder(rootHandle.Get(), *list.Folders, b).Get(), 0);
    EXPECT_GE(OpenListedFolder(rootHandle.Get(), *list.Folders, 0).Get(), 0);

    std::filesystem::rename(root / "a/b", root / "a/b.old");
    std::filesystem::create_directory(root / "a/b");
    EXPECT_LT(OpenListedFolder(rootHandle.Get(), *list.Folders, b).Get(), 0);

    std::filesystem::remove(root / "a/b");
    std::filesystem::rename(root / "a", elsewhere / "a");
    std::filesystem::create_directory_symlink(elsewhere / "a", root / "a");
    std::filesystem::rename(elsewhere / "a/b.old", elsewhere / "a/b");
    EXPECT_LT(OpenListedFolder(rootHandle.Get(), *list.Folders, a).Get(), 0);
    EXPECT_LT(OpenListedFolder(rootHandle.Get(), *list.Folders, b).Get(), 0);
    EXPECT_LT(OpenFolderBelow(rootHandle.Get(), "a/../a", {}).Get(), 0);
}

// Files on three levels and two of the folders holding them are renamed in one run, and its
// Undo, counted beforehand across the renamed folders, gives every name back.
TEST_F(TreeRun, RenamesAndUndoesAFolderAndItsContentsInOneRun) {
    List.Add(0, "top>top1");
    List.Add(0, "a>a1", true);
    List.Add(A, "fa>fa1");
    List.Add(A, "b>b1", true);
    List.Add(B, "fb>fb1");
    List.Add(B, "c", true);
    List.Add(C, "fc>fc1");
    Run();
    EXPECT_EQ(Files(), (std::set<std::string>{"top1=top", "a1/fa1=a/fa", "a1/b1/fb1=a/b/fb",
                                              "a1/b1/c/fc1=a/b/c/fc"}));

    const TRunJournal journal = ReadRunJournal(LastJournalPath());
    ASSERT_EQ(journal.Steps.size(), 6U);
    EXPECT_EQ(journal.Steps[0].Folder, "a/b/c");
    EXPECT_EQ(journal.Steps[0].FolderId,
              (TEntryId{(*List.Folders)[C].Device, (*List.Folders)[C].Inode}));
    EXPECT_EQ(journal.Steps[5].Folder, "");

    EXPECT_EQ(ReadLastRun(Journals)->EntriesToRestore, 6U);
    EXPECT_EQ(PreviewUndo(LastJournalPath()).Skipped.size(), 0U);
    const TUndoResult undone = UndoRun(LastJournalPath(), [](std::size_t) { return true; });
    EXPECT_EQ(Files(), before);
    EXPECT_TRUE(undone.Skipped.empty());
    const std::set<TRestoredEntry> restored(undone.Restored.begin(), undone.Restored.end());
    EXPECT_EQ(restored, (std::set<TRestoredEntry>{{"top1", "top", ""},
                                                  {"a1", "a", ""},
                                                  {"fa1", "fa", "a"},
                                                  {"b1", "b", "a"},
                                                  {"fb1", "fb", "a/b"},
                                                  {"fc1", "fc", "a/b/c"}}));
    EXPECT_TRUE(ReadLastRun(Journals)->Undone);
}

// A folder swapped before the run, for a symbolic link to a copy or for another folder, is
// never entered: its step fails, naming the entry and its folder, after the deeper steps.
TEST_F(TreeRun, AFolderSwappedBeforeTheRunFailsItsStep) {
    for (const bool link : {true, false}) {
        TTempFolder elsewhere;
        List.Entries.clear();
        List.Add(C, "fc>fc1");
        List.Add(A, "fa>fa1");
        std::filesystem::rename(Root / "a", elsewhere / "a");
        if (link) {
            std::filesystem::create_directory_symlink(elsewhere / "a", Root / "a");
        } else {
            std::filesystem::copy(elsewhere / "a", Root / "a",
                                  std::filesystem::copy_options::recursive);
        }
        EXPECT_EQ(RunError(),
                  "Could not rename 'fc' to 'fc1'. Its folder 'a/b/c' is gone or is no longer "
                  "the folder listed.")
            << link;
        EXPECT_TRUE(std::filesystem::exists(elsewhere / "a/b/c/fc"));
        EXPECT_TRUE(std::filesystem::exists(elsewhere / "a/fa"));
        std::filesystem::remove_all(Root / "a");
        std::filesystem::rename(elsewhere / "a", Root / "a");
    }
}

// Undo skips the entries of a folder that is gone since the run, saying so, and gives the
// others their names back.
TEST_F(TreeRun, UndoSkipsTheEntriesOfAFolderGoneSinceTheRun) {
    List.Add(0, "top>top1");
    List.Add(B, "fb>fb1");
    List.Add(C, "fc>fc1");
    Run();
    std::filesystem::rename(Root / "a/b", Root / "a/moved");
    EXPECT_EQ(ReadLastRun(Journals)->EntriesToRestore, 1U);
    const TUndoResult undone = UndoRun(LastJournalPath(), [](std::size_t) { return true; });
    EXPECT_EQ(undone.Restored, (std::vector<TRestoredEntry>{{"top1", "top", ""}}));
    ASSERT_EQ(undone.Skipped.size(), 2U);
    EXPECT_EQ(undone.Skipped[0].Folder, "a/b");
    EXPECT_EQ(undone.Skipped[0].Reason, "its folder is gone or is another one since the run");
    EXPECT_EQ(undone.Skipped[1].Folder, "a/b/c");
    EXPECT_TRUE(std::filesystem::exists(Root / "a/moved/c/fc1"));
}

// A swap in a folder below the chosen one goes through a temporary name made in that folder,
// while the folder above it is renamed in the same run; Undo swaps back across both.
TEST_F(TreeRun, SwapsInASubFolderThroughATemporaryNameThere) {
    WriteFile(Root / "a/b/c/gc", "a/b/c/gc");
    List.Add(C, "fc>gc");
    List.Add(C, "gc>fc");
    List.Add(A, "b>b1", true);
    Run();
    EXPECT_EQ(Files(), (std::set<std::string>{"top=top", "a/fa=a/fa", "a/b1/fb=a/b/fb",
                                              "a/b1/c/gc=a/b/c/fc", "a/b1/c/fc=a/b/c/gc"}));
    const TRunJournal journal = ReadRunJournal(LastJournalPath());
    ASSERT_EQ(journal.Steps.size(), 4U);
    EXPECT_EQ(journal.Steps[0].Folder, "a/b/c");
    EXPECT_TRUE(journal.Steps[0].NewName.starts_with(".quorvel-cycle-"));

    const TUndoResult undone = UndoRun(LastJournalPath(), [](std::size_t) { return true; });
    EXPECT_TRUE(undone.Skipped.empty());
    EXPECT_EQ(undone.Restored.size(), 3U);
    EXPECT_EQ(Files(), (std::set<std::string>{"top=top", "a/fa=a/fa", "a/b/fb=a/b/fb",
                                              "a/b/c/fc=a/b/c/fc", "a/b/c/gc=a/b/c/gc"}));
}

// The run holds a folder open only while its steps go on: a tree of many more folders than
// the process may hold descriptors is renamed, journal and all.
TEST(TreeRunDescriptors, HoldsOneFolderOpenAtATime) {
    TTempFolder root;
    TTempFolder state;
    TTreeList list;
    for (int i = 0; i < 300; ++i) {
        const std::string name = std::string("d").append(std::to_string(i));
        std::filesystem::create_directory(root / name);
        WriteFile(root / name + "/f", name);
        list.Add(list.AddFolder(0, name, root.Path()), "f>g");
    }
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    const rlimit lowered{64, limit.rlim_max};
    setrlimit(RLIMIT_NOFILE, &lowered);
    TRunEnvironment environment;
    environment.JournalFolder = state / "journals";
    environment.Folders = list.Folders;
    EXPECT_NO_THROW(RenameSelected(
        list.Entries, root.Path(), false, [](std::size_t) { return true; }, environment));
    setrlimit(RLIMIT_NOFILE, &limit);
    EXPECT_TRUE(std::filesystem::exists(root / "d299/g"));
    EXPECT_EQ(ReadRunJournal(*LastJournal(state / "journals")).Steps.size(), 300U);
}
