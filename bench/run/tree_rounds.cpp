// Times the plan and the run of a folder tree against their yardsticks, side by side in
// interleaved rounds:
//   the plan of a list of 1,000,000 entries in 10,000 folders (100 folders holding 99
//   sub-folders each, 100 entries a folder) against the plan of the same entries in one
//   folder: the names are the same, only the folder each entry is in differs;
//   a run renaming 100,000 files in 1,000 folders (10 folders holding 99 sub-folders each)
//   with its journal, as quorvel-cli runs it just after its scan, against a bare loop doing
//   the same renames through folder descriptors (each folder opened from the chosen folder
//   by name, then renameat2 with RENAME_NOREPLACE), and the same run without its journal
//   against the same loop; the two take turns at renaming the tree, each from where the
//   other left it, and which one goes first alternates between rounds.
// Each timed piece of work starts after sync(), so that none pays for what the one before
// left unwritten, and is timed by the wall clock and by the CPU time of the process. On a
// shared machine the load drifts, so each round's ratio is taken within the round, and the
// figures are medians over the rounds.
// With --bare-list, the bare loop alone does the renames of a list, as quorvel-cli -z
// --dry-run -r prints them (OLD NUL NEW NUL, paths relative to FOLDER, no folder renamed),
// and prints the milliseconds its renames took: bench/cli/bench_clitree.sh times it beside
// quorvel-cli.
// Usage: tree_rounds [--rounds N] [--only plan|run]
//        tree_rounds --bare-list FOLDER LIST
#include "bench/support/benchfolder.h"
#include "bench/support/roundtimes.h"
#include "run/renameplan.h"
#include "run/renamerun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

void Fail(const char* what) {
    std::fprintf(stderr, "tree_rounds: %s\n", what);
    std::exit(1);
}

bool GoOn(std::size_t) {
    return true;
}

// A tree of `tops` folders below the chosen folder, each holding 99 sub-folders: 100 *
// tops folders besides the chosen one, the top folder of each group first.
std::shared_ptr<TListFolders> TreeFolders(int tops) {
    auto folders = std::make_shared<TListFolders>();
    char name[16];
    for (int top = 0; top < tops; ++top) {
        std::snprintf(name, sizeof name, "d%03d", top);
        const std::uint32_t parent = folders->Add({0, 1, name, 0, 0});
        for (int sub = 1; sub < 100; ++sub) {
            std::snprintf(name, sizeof name, "s%02d", sub);
            folders->Add({parent, 2, name, 0, 0});
        }
    }
    return folders;
}

// The name of the entry of the index in its folder, with a mark telling the state of the
// tree, unique across the tree so that the one-folder list holds the same names.
std::string EntryName(std::size_t folder, int entry, const char* mark) {
    char name[48];
    std::snprintf(name, sizeof name, "%s_%05zu_%02d.jpg", mark, folder, entry);
    return name;
}

// 100 entries in every folder but the chosen one, each selected and renamed from the marks
// from to to, with the inode numbers a listing gave when they are known.
TListEntries TreeEntries(const TListFolders& folders, const char* from, const char* to,
                         const std::vector<std::uint64_t>& inodes = {}) {
    TListEntries entries;
    entries.reserve((folders.Size() - 1) * 100);
    for (std::size_t folder = 1; folder < folders.Size(); ++folder) {
        for (int entry = 0; entry < 100; ++entry) {
            TListEntry listed;
            listed.Name = EntryName(folder, entry, from);
            listed.Preview = EntryName(folder, entry, to);
            listed.Selected = true;
            listed.Folder = static_cast<std::uint32_t>(folder);
            listed.ListedInode = inodes.empty() ? 0 : inodes[entries.size()];
            entries.push_back(std::move(listed));
        }
    }
    return entries;
}

TRoundTimes PlanRounds(int rounds) {
    const std::shared_ptr<TListFolders> folders = TreeFolders(100);
    const TListEntries tree = TreeEntries(*folders, "IMG", "photo");
    TListEntries flat = tree;
    for (TListEntry& entry : flat) {
        entry.Folder = 0;
    }
    const std::vector<TFolderNaming> naming(folders->Size());
    TRoundTimes times;
    for (int round = 0; round < rounds; ++round) {
        times.Work.push_back(TimesOf([&] {
            const TRenamePlan plan = PlanTreeRenames(tree, *folders, {}, naming);
            if (plan.ConflictCount != 0) {
                Fail("the plan of the tree found conflicts");
            }
        }));
        times.Yardstick.push_back(TimesOf([&] {
            const TRenamePlan plan = PlanRenames(flat, {}, 255);
            if (plan.ConflictCount != 0) {
                Fail("the plan of one folder found conflicts");
            }
        }));
    }
    return times;
}

// The tree on disk, its files under the names of the first mark.
void MakeTree(const std::string& root, const TListFolders& folders, const TListEntries& entries) {
    for (std::uint32_t folder = 1; folder < folders.Size(); ++folder) {
        std::filesystem::create_directory(root + "/" + folders.RelativePath(folder));
    }
    for (const TListEntry& entry : entries) {
        const std::string path = root + "/" + folders.RelativePath(entry.Folder, entry.Name);
        close(open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644));
    }
}

// The bare loop: each folder opened from the chosen folder by name when its entries begin,
// its renames through the descriptor.
void BareRenames(int root, const TListFolders& folders, const TListEntries& entries) {
    std::uint32_t openIndex = 0;
    int folder = -1;
    for (const TListEntry& entry : entries) {
        if (folder < 0 || entry.Folder != openIndex) {
            if (folder >= 0 && folder != root) {
                close(folder);
            }
            const std::string path = folders.RelativePath(entry.Folder);
            folder = root;
            int parent = -1;
            for (std::size_t begin = 0; begin < path.size();) {
                const std::size_t slash = std::min(path.find('/', begin), path.size());
                const std::string name = path.substr(begin, slash - begin);
                parent = folder;
                folder =
                    openat(parent, name.c_str(), O_PATH | O_NOFOLLOW | O_DIRECTORY | O_CLOEXEC);
                if (parent != root) {
                    close(parent);
                }
                begin = slash + 1;
            }
            openIndex = entry.Folder;
        }
        if (renameat2(folder, entry.Name.c_str(), folder, entry.Preview.c_str(),
                      RENAME_NOREPLACE) != 0) {
            Fail("a rename of the bare loop failed");
        }
    }
    if (folder >= 0 && folder != root) {
        close(folder);
    }
}

TRoundTimes RunRounds(int rounds, bool withJournal) {
    const TBenchFolder tree;
    const TBenchFolder state;
    const std::shared_ptr<TListFolders> folders = TreeFolders(10);
    const std::shared_ptr<const TListFolders> shared = folders;
    const TListEntries made = TreeEntries(*folders, "IMG", "photo");
    MakeTree(tree.Path(), *folders, made);
    // The identities a listing gives, as quorvel-cli's list, scanned just before its run, has
    // them.
    for (std::uint32_t folder = 1; folder < folders->Size(); ++folder) {
        struct stat status {};
        stat((tree.Path() + "/" + folders->RelativePath(folder)).c_str(), &status);
        (*folders)[folder].Device = status.st_dev;
        (*folders)[folder].Inode = status.st_ino;
    }
    std::vector<std::uint64_t> inodes;
    for (const TListEntry& entry : made) {
        struct stat status {};
        stat((tree.Path() + "/" + folders->RelativePath(entry.Folder, entry.Name)).c_str(),
             &status);
        inodes.push_back(status.st_ino);
    }
    const int root = open(tree.Path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    TRunEnvironment environment;
    if (withJournal) {
        environment.JournalFolder = state.Path() + "/quorvel";
    }
    environment.Folders = shared;
    environment.ScannedJustNow = true;
    // The marks the tree's names have now, and the next ones.
    bool photos = false;
    TRoundTimes times;
    const auto marks = [&] {
        return photos ? std::pair("photo", "IMG") : std::pair("IMG", "photo");
    };
    const auto quorvelRun = [&] {
        TListEntries entries = TreeEntries(*folders, marks().first, marks().second, inodes);
        times.Work.push_back(
            TimesOf([&] { RenameSelected(entries, tree.Path(), false, GoOn, environment); }));
        photos = !photos;
    };
    const auto bareRun = [&] {
        const TListEntries entries = TreeEntries(*folders, marks().first, marks().second);
        times.Yardstick.push_back(TimesOf([&] { BareRenames(root, *folders, entries); }));
        photos = !photos;
    };
    for (int round = 0; round < rounds; ++round) {
        if (round % 2 == 0) {
            quorvelRun();
            bareRun();
        } else {
            bareRun();
            quorvelRun();
        }
    }
    close(root);
    return times;
}

// The index of the folder of the relative path, its folders added to the list as needed.
std::uint32_t FolderOf(TListFolders& folders, std::string_view path) {
    std::uint32_t folder = 0;
    for (std::size_t begin = 0; begin < path.size();) {
        const std::size_t slash = std::min(path.find('/', begin), path.size());
        const std::string_view name = path.substr(begin, slash - begin);
        const std::optional<std::uint32_t> child = folders.FindChild(folder, name);
        folder = child ? *child
                       : folders.Add({folder, folders[folder].Depth + 1, std::string(name), 0, 0});
        begin = slash + 1;
    }
    return folder;
}

// The bare loop over the renames of the list; gives the milliseconds they took.
double BareListRenames(const char* root, const char* listPath) {
    std::ifstream listFile(listPath, std::ios::binary);
    const std::string list((std::istreambuf_iterator<char>(listFile)), {});
    TListFolders folders;
    TListEntries entries;
    // The list gives a folder's entries one after the other.
    std::string_view lastFolderPath;
    std::uint32_t lastFolder = 0;
    for (std::size_t begin = 0; begin < list.size();) {
        const std::size_t oldEnd = list.find('\0', begin);
        const std::size_t newEnd = list.find('\0', oldEnd + 1);
        if (oldEnd == std::string::npos || newEnd == std::string::npos) {
            Fail("the list is cut short");
        }
        const std::string_view oldPath(list.data() + begin, oldEnd - begin);
        const std::string_view newPath(list.data() + oldEnd + 1, newEnd - oldEnd - 1);
        const std::size_t oldSlash = oldPath.rfind('/');
        const std::size_t newSlash = newPath.rfind('/');
        const std::string_view folderPath =
            oldPath.substr(0, oldSlash == std::string_view::npos ? 0 : oldSlash);
        if (folderPath != lastFolderPath) {
            lastFolderPath = folderPath;
            lastFolder = FolderOf(folders, folderPath);
        }
        TListEntry entry;
        entry.Folder = lastFolder;
        entry.Name = oldPath.substr(oldSlash + 1);
        entry.Preview = newPath.substr(newSlash + 1);
        entries.push_back(std::move(entry));
        begin = newEnd + 1;
    }
    const int folder = open(root, O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        Fail("cannot open the folder");
    }
    const TTimes times = TimesOf([&] { BareRenames(folder, folders, entries); });
    close(folder);
    return times.Wall;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc == 4 && std::strcmp(argv[1], "--bare-list") == 0) {
        std::printf("%.1f\n", BareListRenames(argv[2], argv[3]));
        return 0;
    }
    int rounds = 5;
    std::string only;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--rounds") == 0) {
            rounds = std::atoi(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--only") == 0) {
            only = argv[i + 1];
        } else {
            Fail("usage: tree_rounds [--rounds N] [--only plan|run]");
        }
    }
    if (rounds < 1) {
        Fail("the rounds must be at least 1");
    }
    std::printf("%d rounds\n", rounds);
    if (only.empty() || only == "plan") {
        PrintRounds("plan of 1,000,000 in 10,000 folders", "plan of them in one folder",
                    PlanRounds(rounds), 34);
    }
    if (only.empty() || only == "run") {
        PrintRounds("run of 100,000 in 1,000 folders", "bare renameat2 loop",
                    RunRounds(rounds, true), 34);
        PrintRounds("the same run without its journal", "bare renameat2 loop",
                    RunRounds(rounds, false), 34);
    }
    return 0;
}
