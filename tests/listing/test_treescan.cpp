/*
 * Runs ListTree, and TTreeScan, which does the same listing while the caller waits and takes
 * entries, on real trees in temporary folders. Most tests flatten a listing with Paths and
 * FolderPaths, so that order, depth, masks, kinds and hidden names are compared as plain text. The
 * others set up harder ground first: links and a bind mount that lead back into the tree, folders
 * without permissions, and a chain deeper than the descriptor limit. The last two take a listing
 * piece by piece and stop one early.
 */
#include "files/filedescriptor.h"
#include "listing/treescan.h"
#include "tests/listing/testlocale.h"
#include "tests/support/tempfolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using TNames = std::vector<std::string>;

// The listing as the relative paths of its entries in order, a folder's ending in "/".
std::string Paths(const TTreeListing& listing) {
    std::string paths;
    for (const TListEntry& entry : listing.Entries) {
        // The separator goes in before each entry but the first, because AppendRelativePath adds
        // to the end of what paths already holds.
        if (!paths.empty()) {
            paths += ' ';
        }
        listing.Folders.AppendRelativePath(paths, entry.Folder, entry.Name);
        if (IsFolder(entry)) {
            paths += '/';
        }
    }
    return paths;
}

// The relative paths of the listing's folders in index order.
TNames FolderPaths(const TTreeListing& listing) {
    TNames paths;
    // Index 0 is the chosen folder itself, whose relative path is empty; that is why the expected
    // lists start with "".
    for (std::uint32_t i = 0; i < listing.Folders.Size(); ++i) {
        paths.push_back(listing.Folders.RelativePath(i));
    }
    return paths;
}

// Permission bits do not hold root back, so a test that locks folders with mode 0 has nothing to
// check when this is true.
bool RunsAsRoot() {
    return geteuid() == 0;
}

// A photo library with a hidden file, a .git folder and a music folder:
//   b.jpg a.txt .hidden.jpg
//   2024/notes.txt 2024/07/img_1.jpg 2024/07/IMG_2.jpg 2024/07/day/x.jpg
//   .git/HEAD .git/objects/o.jpg
//   Album/track.mp3
class TreeScan : public ::testing::Test {
protected:
    TreeScan() {
        // Parents stand before the folders inside them, so each folder's parent is there when it
        // is added.
        for (const char* folder :
             {"2024", "2024/07", "2024/07/day", ".git", ".git/objects", "Album"}) {
            Folder.AddFolder(folder);
        }
        for (const char* file : {"b.jpg", "a.txt", ".hidden.jpg", "2024/notes.txt",
                                 "2024/07/img_1.jpg", "2024/07/IMG_2.jpg", "2024/07/day/x.jpg",
                                 ".git/HEAD", ".git/objects/o.jpg", "Album/track.mp3"}) {
            Folder.AddFile(file);
        }
    }

    // Depth 0 sets no limit. Depth n enters folders down to level n, so the deepest entries listed
    // lie one level below that: with depth 1, 2024 is entered and 2024/07/ is listed, but nothing
    // inside 2024/07 is.
    TTreeListing List(std::uint32_t depth, std::string masks = "*",
                      TListKinds kinds = TListKinds::Both, bool hidden = false) const {
        return ListTree({Folder.Path(), std::move(masks), depth, kinds, hidden}, TestLocale());
    }

    TTempFolder Folder;
};

TEST_F(TreeScan, DepthLimitsTheLevelsEnteredFolderByFolderInListOrder) {
    const struct {
        std::uint32_t Depth;
        const char* Paths;
        TNames Folders;
    } cases[] = {
        {1,
         "2024/ Album/ a.txt b.jpg 2024/07/ 2024/notes.txt Album/track.mp3",
         {"", "2024", "Album"}},
        {2,
         "2024/ Album/ a.txt b.jpg 2024/07/ 2024/notes.txt 2024/07/day/ 2024/07/img_1.jpg "
         "2024/07/IMG_2.jpg Album/track.mp3",
         {"", "2024", "2024/07", "Album"}},
        {0,
         "2024/ Album/ a.txt b.jpg 2024/07/ 2024/notes.txt 2024/07/day/ 2024/07/img_1.jpg "
         "2024/07/IMG_2.jpg 2024/07/day/x.jpg Album/track.mp3",
         {"", "2024", "2024/07", "2024/07/day", "Album"}},
    };
    for (const auto& c : cases) {
        const TTreeListing listing = List(c.Depth);
        EXPECT_EQ(Paths(listing), c.Paths) << c.Depth;
        EXPECT_EQ(FolderPaths(listing), c.Folders) << c.Depth;
        // Unlisted runs parallel to Folders: the element at a folder's index holds the names left
        // out in that folder, so the two sizes must agree.
        EXPECT_EQ(listing.Unlisted.size(), listing.Folders.Size()) << c.Depth;
        EXPECT_EQ(listing.UnreadableCount, 0u) << c.Depth;
    }
}

TEST_F(TreeScan, FoldersKnowTheirParentDepthAndIdentity) {
    const TTreeListing listing = List(0);
    struct stat info {};
    ASSERT_EQ(stat((Folder / "2024/07/day").c_str(), &info), 0);
    // Folders are indexed depth first: the chosen folder is 0, 2024 is 1, 2024/07 is 2, and so
    // 2024/07/day is 3.
    const TListFolder& day = listing.Folders[3];
    EXPECT_EQ(day.Name, "day");
    EXPECT_EQ(day.Depth, 3u);
    EXPECT_EQ(listing.Folders[day.Parent].Name, "07");
    // Device and inode together identify a folder whatever path leads to it, so they must equal
    // what stat reports.
    EXPECT_EQ(day.Device, info.st_dev);
    EXPECT_EQ(day.Inode, info.st_ino);
    ASSERT_EQ(stat(Folder.Path().c_str(), &info), 0);
    EXPECT_EQ(listing.Folders[0].Inode, info.st_ino);
    EXPECT_EQ(listing.Folders[0].Depth, 0u);
    // The entries keep their own names and carry their details.
    EXPECT_EQ(listing.Entries.back().Name, "track.mp3");
    EXPECT_TRUE(listing.Entries.back().Sized);
}

TEST_F(TreeScan, KindsLeaveTheOthersUnlistedButEnterEveryFolder) {
    const struct {
        TListKinds Kinds;
        const char* Paths;
        TNames ChosenUnlisted;
    } cases[] = {
        {TListKinds::Files,
         "a.txt b.jpg 2024/notes.txt 2024/07/img_1.jpg 2024/07/IMG_2.jpg 2024/07/day/x.jpg "
         "Album/track.mp3",
         {".git", ".hidden.jpg", "2024", "Album"}},
        {TListKinds::Folders,
         "2024/ Album/ 2024/07/ 2024/07/day/",
         {".git", ".hidden.jpg", "a.txt", "b.jpg"}},
    };
    for (const auto& c : cases) {
        const TTreeListing listing = List(0, "*", c.Kinds);
        EXPECT_EQ(Paths(listing), c.Paths);
        // The folders entered are the same for both kinds, even where the folders themselves are
        // not listed as entries.
        EXPECT_EQ(FolderPaths(listing), (TNames{"", "2024", "2024/07", "2024/07/day", "Album"}));
        EXPECT_EQ(listing.Unlisted[0].Names, c.ChosenUnlisted);
    }
    // Index 2 is 2024/07. Unlisted names come in byte order, capitals first, so IMG_2.jpg stands
    // before img_1.jpg, while the listing itself puts img_1.jpg first.
    EXPECT_EQ(List(0, "*", TListKinds::Folders).Unlisted[2].Names,
              (TNames{"IMG_2.jpg", "img_1.jpg"}));
}

TEST_F(TreeScan, HiddenNamesAreLeftOutAndNotEnteredUnlessAskedFor) {
    const TTreeListing plain = List(0);
    EXPECT_EQ(plain.Unlisted[0].Names, (TNames{".git", ".hidden.jpg"}));
    // No path may contain .git at any level, which also rules out .git/objects, reachable only
    // through it.
    for (const std::string& path : FolderPaths(plain)) {
        EXPECT_EQ(path.find(".git"), std::string::npos) << path;
    }
    const TTreeListing hidden = List(0, "*", TListKinds::Both, true);
    EXPECT_EQ(FolderPaths(hidden),
              (TNames{"", ".git", ".git/objects", "2024", "2024/07", "2024/07/day", "Album"}));
    EXPECT_NE(Paths(hidden).find(".git/objects/o.jpg"), std::string::npos);
    EXPECT_TRUE(hidden.Unlisted[0].Names.empty());

    // The chosen folder is listed whatever its own name.
    const TTreeListing git = ListTree({Folder / ".git", "*", 0}, TestLocale());
    EXPECT_EQ(Paths(git), "objects/ HEAD objects/o.jpg");
}

TEST_F(TreeScan, MasksApplyAtEveryLevelMaskAfterMaskAndFoldersAreStillEntered) {
    const TTreeListing jpegs = List(0, "*.jpg");
    EXPECT_EQ(Paths(jpegs), "b.jpg 2024/07/img_1.jpg 2024/07/IMG_2.jpg 2024/07/day/x.jpg");
    EXPECT_EQ(FolderPaths(jpegs), (TNames{"", "2024", "2024/07", "2024/07/day", "Album"}));
    // One list for each folder index: the chosen folder, 2024, 2024/07, 2024/07/day and Album. The
    // mask applies to folders too, so 2024, Album, 07 and day count as unlisted although they are
    // entered. In 2024/07/day the only file matches, which leaves its list empty.
    const TNames unlisted[] = {{".git", ".hidden.jpg", "2024", "Album", "a.txt"},
                               {"07", "notes.txt"},
                               {"day"},
                               {},
                               {"track.mp3"}};
    for (std::size_t i = 0; i < std::size(unlisted); ++i) {
        EXPECT_EQ(jpegs.Unlisted[i].Names, unlisted[i]) << i;
    }
    // Each folder lists the first mask's entries, then the next mask's; a hidden name
    // matched by a later mask stays unlisted.
    const TTreeListing two = List(1, "*.txt .hidden*");
    EXPECT_EQ(Paths(two), "a.txt 2024/notes.txt");
    EXPECT_EQ(two.Unlisted[0].Names, (TNames{".git", ".hidden.jpg", "2024", "Album", "b.jpg"}));
    // The masks are worked through within one folder before the next folder starts: b.jpg, matched
    // only by the second mask, still comes before 2024/notes.txt, matched by the first.
    EXPECT_EQ(Paths(List(1, "*.txt *.jpg")), "a.txt b.jpg 2024/notes.txt");
}

TEST_F(TreeScan, LinksToFoldersAreListedButNeverEntered) {
    ASSERT_EQ(symlink("2024", (Folder / "link").c_str()), 0);
    // The target "." resolves to Album itself, so a walk that followed it would go down
    // Album/loop/loop and on without end.
    ASSERT_EQ(symlink(".", (Folder / "Album/loop").c_str()), 0);
    const TTreeListing listing = List(0, "*", TListKinds::Both);
    EXPECT_EQ(FolderPaths(listing), (TNames{"", "2024", "2024/07", "2024/07/day", "Album"}));
    const std::string paths = Paths(listing);
    // IsFolder is false for a link, even one to a folder, so Paths puts no "/" after it. The
    // spaces on both sides make sure a whole entry is matched.
    EXPECT_NE(paths.find(" link "), std::string::npos) << paths;
    EXPECT_NE(paths.find("Album/loop Album/track.mp3"), std::string::npos) << paths;
}

// A folder bound inside itself is met again below itself: it is listed there but not
// entered. Binding needs a mount namespace of its own, made in a child process where the
// system lets a user make one.
TEST(TreeScanMounts, AFolderBoundInsideItselfIsNotEnteredAgain) {
    TTempFolder folder;
    folder.AddFolder("inside");
    folder.AddFile("file");
    // The child reports through its exit status: 0 for the expected listing, 1 for another one, 2
    // when the namespace or the mount is refused, which skips the test.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Should the walk go round without end, the signal kills the child after 20 seconds;
        // WIFEXITED is then false and the test fails instead of hanging.
        alarm(20);
        // The new user namespace gives an ordinary user the right to mount inside the new mount
        // namespace. The bind is seen only there and goes away with the child.
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 ||
            mount(folder.Path().c_str(), (folder / "inside").c_str(), nullptr, MS_BIND, nullptr) !=
                0) {
            // _exit skips destructors and exit handlers, so the child does not remove the
            // temporary folder that the parent still owns, nor run the parent's test shutdown.
            _exit(2);
        }
        const TTreeListing listing = ListTree({folder.Path(), "*", 0}, TestLocale());
        _exit(Paths(listing) == "inside/ file" && listing.Folders.Size() == 1 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2) {
        GTEST_SKIP() << "no mount namespace for this user";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(TreeScan, AnUnreadableFolderIsCountedAndTheRestListed) {
    if (RunsAsRoot()) {
        GTEST_SKIP() << "root reads any folder";
    }
    Folder.AddFolder("Album/locked");
    ASSERT_EQ(chmod((Folder / "2024/07").c_str(), 0), 0);
    ASSERT_EQ(chmod((Folder / "Album/locked").c_str(), 0), 0);
    const TTreeListing listing = List(0);
    // A locked folder still appears as an entry of its parent, but it gets no index in Folders,
    // since it could not be entered. FirstUnreadable names the one met first in list order.
    EXPECT_EQ(listing.UnreadableCount, 2u);
    EXPECT_EQ(listing.FirstUnreadable, "2024/07");
    EXPECT_EQ(Paths(listing),
              "2024/ Album/ a.txt b.jpg 2024/07/ 2024/notes.txt Album/locked/ Album/track.mp3");
    EXPECT_EQ(FolderPaths(listing), (TNames{"", "2024", "Album"}));

    // When the chosen folder itself cannot be read, ListTree does not throw: it returns no entries
    // and counts that folder as the one unreadable.
    const TTreeListing missing = ListTree({Folder / "missing", "*", 0}, TestLocale());
    EXPECT_TRUE(missing.Entries.empty());
    EXPECT_EQ(missing.UnreadableCount, 1u);
    EXPECT_EQ(missing.FirstUnreadable, "");
}

// Lowers the limit of open descriptors for the test's length.
class TDescriptorLimit {
public:
    explicit TDescriptorLimit(rlim_t limit) {
        getrlimit(RLIMIT_NOFILE, &FSaved);
        // Only the soft limit is lowered. The hard limit stays as it was, so the destructor can
        // raise the soft limit again without special rights.
        rlimit lowered = FSaved;
        lowered.rlim_cur = limit;
        setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~TDescriptorLimit() { setrlimit(RLIMIT_NOFILE, &FSaved); }
    // A copy would set the saved limit a second time, perhaps while another lowered limit is meant
    // to hold.
    TDescriptorLimit(const TDescriptorLimit&) = delete;
    TDescriptorLimit& operator=(const TDescriptorLimit&) = delete;

private:
    rlimit FSaved{};
};

// The descriptor limit bounds the numbers given out, not how many are open, so the highest number
// in use is what counts. The iterator's own descriptor is among those read, so the result may come
// out slightly high.
int HighestOpenDescriptor() {
    int highest = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        highest = std::max(highest, std::stoi(entry.path().filename().string()));
    }
    return highest;
}

// A chain of folders "a" deeper than the limit of descriptors allows to hold, each holding
// besides a folder "z" with a file: the walk goes down the chain first and, coming back up,
// enters each "z" through a folder whose descriptor it closed on the way down.
TEST(TreeScanDepth, ADeepTreeKeepsTheDescriptorsOpenBounded) {
    // Numbers up to the highest one open count as taken; above them the walk gets MaxOpenLevels
    // and four to spare. The chain is 20 levels deeper than the whole limit, so holding one
    // descriptor for each level would have to fail.
    const int limit = HighestOpenDescriptor() + 1 + static_cast<int>(MaxOpenLevels) + 4;
    const int levels = limit + 20;
    TTempFolder folder;
    std::optional<TFileDescriptor> level;
    level.emplace(open(folder.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    for (int i = 0; i < levels; ++i) {
        ASSERT_EQ(mkdirat(level->Get(), "z", 0755), 0);
        ASSERT_GE(TFileDescriptor(openat(level->Get(), "z/f", O_CREAT | O_WRONLY | O_CLOEXEC, 0644))
                      .Get(),
                  0);
        ASSERT_EQ(mkdirat(level->Get(), "a", 0755), 0);
        // The argument is evaluated before emplace destroys the old value, so openat can still use
        // the parent's descriptor. Just one level is held at a time while the chain is built.
        level.emplace(openat(level->Get(), "a", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    }
    level.reset();
    TTreeListing listing;
    {
        // The limit holds for the listing alone; the block ends before the checks, so they run
        // with the usual one.
        const TDescriptorLimit lowered(static_cast<rlim_t>(limit));
        listing = ListTree({folder.Path(), "*", 0}, TestLocale());
    }
    EXPECT_EQ(listing.UnreadableCount, 0u) << listing.FirstUnreadable;
    // The chosen folder and an "a" and a "z" for each level: three levels would give 1 + 2 * 3 =
    // 7.
    EXPECT_EQ(listing.Folders.Size(), 1u + 2 * static_cast<std::size_t>(levels));
    std::size_t files = 0;
    for (const TListEntry& entry : listing.Entries) {
        files += entry.Name == "f" && listing.Folders[entry.Folder].Name == "z";
    }
    EXPECT_EQ(files, static_cast<std::size_t>(levels));
    // At each level "a" and all below it come before "z", so the last folder indexed is the "z"
    // directly in the chosen folder, at depth 1.
    EXPECT_EQ(listing.Folders[listing.Folders.Size() - 1].Depth, 1u);
}

TEST(TreeScanThread, TakesAddUpToTheListingInOneGo) {
    TTempFolder folder;
    for (int i = 0; i < 40; ++i) {
        const std::string sub = std::to_string(100 + i);
        folder.AddFolder(sub);
        folder.AddFolder(sub + "/inner");
        // With the mask *.jpg each sub gives 30 entries, while the inner folders and their .txt
        // files fill the unlisted names, so the comparison below covers both.
        for (int j = 0; j < 30; ++j) {
            folder.AddFile(sub + "/x" + std::to_string(j) + ".jpg");
            folder.AddFile(sub + "/inner/" + std::to_string(j) + ".txt");
        }
    }
    folder.AddFile(".hidden");
    const TTreeRequest request{folder.Path(), "*.jpg", 0};
    const TTreeListing whole = ListTree(request, TestLocale());

    TTreeScan scan(request, TestLocale());
    TTreeListing first;
    std::size_t takes = 0;
    // WaitFor returns true once the scan has ended. Until then each TakeFirst hands over a further
    // piece, and AppendTaken joins the pieces in the order taken.
    while (!scan.WaitFor(std::chrono::milliseconds(1))) {
        AppendTaken(first, scan.TakeFirst());
        ++takes;
    }
    // Entries may arrive between the last take in the loop and the end of the scan, so one more
    // take is needed to get them all.
    AppendTaken(first, scan.TakeFirst());
    const std::optional<TTreeListing> given = scan.TakeWhole();
    ASSERT_TRUE(given.has_value());
    // The whole listing is handed over once; a second call gives nothing.
    EXPECT_FALSE(scan.TakeWhole().has_value());
    const TTreeListing& taken = *given;
    EXPECT_FALSE(scan.Failure());
    EXPECT_GT(takes, 0u);
    // Fewer entries than the limit: the first entries given are all of them.
    EXPECT_EQ(Paths(first), Paths(whole));
    EXPECT_EQ(Paths(taken), Paths(whole));
    EXPECT_EQ(FolderPaths(taken), FolderPaths(whole));
    EXPECT_EQ(taken.Folders[0].Inode, whole.Folders[0].Inode);
    ASSERT_EQ(taken.Unlisted.size(), whole.Unlisted.size());
    for (std::size_t i = 0; i < whole.Unlisted.size(); ++i) {
        EXPECT_EQ(taken.Unlisted[i].Names, whole.Unlisted[i].Names) << i;
    }
}

TEST(TreeScanThread, StopsEarlyAndAStopFlagEndsTheListing) {
    TTempFolder folder;
    for (int i = 0; i < 20; ++i) {
        folder.AddFolder(std::to_string(100 + i));
    }
    // The flag is set before the listing starts, so not even the 20 folders directly in the chosen
    // folder are listed.
    const std::atomic<bool> stopping = true;
    const TTreeListing stopped = ListTree({folder.Path(), "*", 0}, TestLocale(), &stopping);
    EXPECT_TRUE(stopped.Entries.empty());
    {
        TTreeScan scan({folder.Path(), "*", 0}, TestLocale());
        scan.Stop();
        // A scan stopped right after its start must still be reported as ended, well within the
        // ten seconds allowed.
        EXPECT_TRUE(scan.WaitFor(std::chrono::seconds(10)));
    }
}

} // namespace
