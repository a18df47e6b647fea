// The listing of a folder tree against the floor and a peer, on a tree of 1,000,000 empty
// files in 10,000 folders (100 folders of 100 folders of 100 files IMG_0001.jpg ...), or
// with --small of 100,000 files in 1,000 folders (10 x 100 x 100):
//   (a) a bare walk on one thread: openat, getdents64 and fstatat, nothing kept;
//   (b) ListTree with the full details;
//   (c) find DIR -printf '%s %T@ %p\n' > /dev/null;
//   (d) the bare walk on two threads, each taking every other top folder: what listing
//       folders on both cores could gain at best.
// Three rounds (or N), each timing (a) to (d) one after the other; the medians of the times
// and of the ratios within a round. Then the memory of the listing: the growth of the peak
// resident memory while ListTree runs, and what the allocator holds for the listing kept,
// each per entry, with the names' bytes, and per folder; and how soon a threaded scan gives
// its first screenful of entries.
//
// With --walk and a FOLDER, the bare walk alone, once, after the tree is made: it prints its
// milliseconds, for bench/cli/bench_clitree.sh, which times it beside quorvel-cli.
//
// usage: bench_treescan [--small] [--rounds N | --walk] [FOLDER]
// The tree is made once in FOLDER and kept there for later runs; without FOLDER it is made
// under the temporary folder and removed at the end.

#include "listing/treescan.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

const TListLocale Locale{
    .ThousandSeparator = ",", .ShortDateFormat = "%d/%m/%Y", .LongTimeFormat = "%H:%M:%S"};

struct TShape {
    int Top;
    int Middle;
    int Files;
};

std::string Numbered(const char* prefix, int number, const char* suffix) {
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "%s%04d%s", prefix, number, suffix);
    return text.data();
}

void MakeFolder(int parent, const std::string& name) {
    if (mkdirat(parent, name.c_str(), 0755) != 0 && errno != EEXIST) {
        throw std::runtime_error("cannot make the folder " + name);
    }
}

int OpenFolder(int parent, const std::string& name) {
    const int folder = openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        throw std::runtime_error("cannot open the folder " + name);
    }
    return folder;
}

// Makes the tree unless a run before made it whole (a mark file tells).
void MakeTree(const std::string& root, const TShape& shape) {
    const std::string mark = root + "/.made";
    if (access(mark.c_str(), F_OK) == 0) {
        return;
    }
    std::filesystem::create_directories(root);
    const int rootFolder = OpenFolder(AT_FDCWD, root);
    for (int top = 0; top < shape.Top; ++top) {
        const std::string topName = Numbered("folder_", top, "");
        MakeFolder(rootFolder, topName);
        const int topFolder = OpenFolder(rootFolder, topName);
        for (int middle = 0; middle < shape.Middle; ++middle) {
            const std::string middleName = Numbered("album_", middle, "");
            MakeFolder(topFolder, middleName);
            const int folder = OpenFolder(topFolder, middleName);
            for (int file = 1; file <= shape.Files; ++file) {
                const std::string name = Numbered("IMG_", file, ".jpg");
                const int made = openat(folder, name.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
                if (made < 0) {
                    throw std::runtime_error("cannot make the file " + name);
                }
                close(made);
            }
            close(folder);
        }
        close(topFolder);
    }
    close(rootFolder);
    std::ofstream(mark).put('\n');
}

// What the bare walk reads, so that nothing it reads is thrown away unseen.
struct TWalked {
    std::uint64_t Entries = 0;
    std::uint64_t Sum = 0;
};

// Reads the folder with getdents64 and each entry with fstatat, then goes into its
// sub-folders; the folder's descriptor is the caller's.
void BareWalk(int folder, TWalked& walked, const std::vector<std::string>* only = nullptr) {
    alignas(8) static thread_local std::array<char, 64 * 1024> buffer;
    std::vector<std::string> subFolders;
    for (;;) {
        const ssize_t read = getdents64(folder, buffer.data(), buffer.size());
        if (read <= 0) {
            break;
        }
        for (ssize_t offset = 0; offset < read;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer.data() + offset);
            offset += entry->d_reclen;
            const char* name = entry->d_name;
            if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) {
                continue;
            }
            struct stat info {};
            if (fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
                continue;
            }
            ++walked.Entries;
            walked.Sum += static_cast<std::uint64_t>(info.st_size + info.st_mtim.tv_sec);
            if (S_ISDIR(info.st_mode) &&
                (only == nullptr || std::find(only->begin(), only->end(), name) != only->end())) {
                subFolders.emplace_back(name);
            }
        }
    }
    for (const std::string& name : subFolders) {
        const int sub =
            openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (sub >= 0) {
            BareWalk(sub, walked);
            close(sub);
        }
    }
}

double Seconds(TClock::time_point start) {
    return std::chrono::duration<double>(TClock::now() - start).count();
}

double TimeBareWalk(const std::string& root) {
    const auto start = TClock::now();
    const int folder = OpenFolder(AT_FDCWD, root);
    TWalked walked;
    BareWalk(folder, walked);
    close(folder);
    const double seconds = Seconds(start);
    std::fprintf(stderr, "  bare walk: %llu entries (%llu)\n",
                 static_cast<unsigned long long>(walked.Entries),
                 static_cast<unsigned long long>(walked.Sum % 10));
    return seconds;
}

// The bare walk with the top folders shared out between two threads.
double TimeBareWalkOnTwo(const std::string& root) {
    std::vector<std::string> tops;
    for (const auto& entry : std::filesystem::directory_iterator(root)) {
        if (entry.is_directory()) {
            tops.push_back(entry.path().filename().string());
        }
    }
    std::sort(tops.begin(), tops.end());
    std::array<std::vector<std::string>, 2> shares;
    for (std::size_t i = 0; i < tops.size(); ++i) {
        shares[i % 2].push_back(tops[i]);
    }
    const auto start = TClock::now();
    std::array<TWalked, 2> walked;
    {
        std::vector<std::jthread> threads;
        for (std::size_t i = 0; i < 2; ++i) {
            threads.emplace_back([&, i] {
                const int folder = OpenFolder(AT_FDCWD, root);
                BareWalk(folder, walked[i], &shares[i]);
                close(folder);
            });
        }
    }
    return Seconds(start);
}

double TimeListTree(const std::string& root) {
    const auto start = TClock::now();
    const TTreeListing listing = ListTree({root, "*", 0}, Locale);
    const double seconds = Seconds(start);
    std::fprintf(stderr, "  ListTree: %zu entries in %zu folders\n", listing.Entries.size(),
                 listing.Folders.Size());
    return seconds;
}

double TimeFind(const std::string& root) {
    const std::string command = "find '" + root + "' -printf '%s %T@ %p\\n' > /dev/null";
    const auto start = TClock::now();
    if (std::system(command.c_str()) != 0) {
        throw std::runtime_error("find failed");
    }
    return Seconds(start);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The peak resident memory, in bytes, since the last reset.
std::size_t PeakResident() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stoull(line.substr(6)) * 1024;
        }
    }
    return 0;
}

void ResetPeakResident() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

std::size_t AllocatedBytes() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void ReportMemory(const std::string& root) {
    malloc_trim(0);
    ResetPeakResident();
    const std::size_t residentBefore = PeakResident();
    const std::size_t allocatedBefore = AllocatedBytes();
    const TTreeListing listing = ListTree({root, "*", 0}, Locale);
    const std::size_t residentGrowth = PeakResident() - residentBefore;
    const std::size_t allocated = AllocatedBytes() - allocatedBefore;

    const double entries = static_cast<double>(listing.Entries.size());
    const double folders = static_cast<double>(listing.Folders.Size());
    std::size_t nameBytes = 0;
    for (const TListEntry& entry : listing.Entries) {
        nameBytes += entry.Name.size();
    }
    // What the allocator holds beyond the entries' own room is the folders' (names longer
    // than 31 bytes would count here too; the tree has none).
    const std::size_t entriesRoom = listing.Entries.capacity() * sizeof(TListEntry);
    std::printf("memory: sizeof(TListEntry) %zu bytes, names %.1f bytes per entry\n",
                sizeof(TListEntry), static_cast<double>(nameBytes) / entries);
    std::printf("  peak resident growth while listing: %.1f bytes per entry (%.1f MB)\n",
                static_cast<double>(residentGrowth) / entries,
                static_cast<double>(residentGrowth) / 1e6);
    std::printf("  allocated for the listing kept: %.1f bytes per entry (%.1f MB); of it the "
                "entries' vector %.1f, the rest %.1f bytes per folder\n",
                static_cast<double>(allocated) / entries, static_cast<double>(allocated) / 1e6,
                static_cast<double>(entriesRoom) / entries,
                (static_cast<double>(allocated) - static_cast<double>(entriesRoom)) / folders);
}

// How long a threaded scan takes to give the first 50 entries and to end.
void ReportFirstScreen(const std::string& root) {
    const auto start = TClock::now();
    TTreeScan scan({root, "*", 0}, Locale);
    TTreeListing taken;
    double first = 0;
    while (!scan.WaitFor(std::chrono::milliseconds(5))) {
        AppendTaken(taken, scan.TakeFirst());
        if (first == 0 && taken.Entries.size() >= 50) {
            first = Seconds(start);
        }
    }
    taken = scan.TakeWhole().value_or(TTreeListing());
    std::printf("threaded scan: first 50 entries after %.3f s, all %zu after %.2f s\n", first,
                taken.Entries.size(), Seconds(start));
}

} // namespace

int main(int argc, char* argv[]) {
    TShape shape{100, 100, 100};
    int rounds = 3;
    bool walkOnly = false;
    std::string root;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--small") == 0) {
            shape = {10, 100, 100};
        } else if (std::strcmp(argv[i], "--walk") == 0) {
            walkOnly = true;
        } else if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
            rounds = std::max(1, std::atoi(argv[++i]));
        } else {
            root = argv[i];
        }
    }
    const long files = static_cast<long>(shape.Top) * shape.Middle * shape.Files;
    const bool kept = !root.empty();
    if (walkOnly && !kept) {
        std::fprintf(stderr, "bench_treescan: --walk needs the FOLDER of the tree\n");
        return 2;
    }
    if (!kept) {
        root =
            (std::filesystem::temp_directory_path() / ("quorvel-tree-" + std::to_string(getpid())))
                .string();
    }
    try {
        const auto making = TClock::now();
        MakeTree(root, shape);
        if (walkOnly) {
            std::printf("%.1f\n", TimeBareWalk(root) * 1000);
            return 0;
        }
        std::printf("tree: %ld files in %d folders at %s (ready after %.1f s)\n", files,
                    shape.Top * (shape.Middle + 1) + 1, root.c_str(), Seconds(making));
        TimeBareWalk(root); // warms the caches
        std::vector<double> bare, listed, found, twoThreads, listedByBare, listedByFind, twoByBare;
        for (int round = 0; round < rounds; ++round) {
            bare.push_back(TimeBareWalk(root));
            listed.push_back(TimeListTree(root));
            found.push_back(TimeFind(root));
            twoThreads.push_back(TimeBareWalkOnTwo(root));
            listedByBare.push_back(listed.back() / bare.back());
            listedByFind.push_back(listed.back() / found.back());
            twoByBare.push_back(twoThreads.back() / bare.back());
        }
        std::printf("medians of %d rounds (seconds):\n", rounds);
        std::printf("  (a) bare walk, one thread   %.3f\n", Median(bare));
        std::printf("  (b) ListTree, full details  %.3f   b/a %.2f (goal <= 1.20)\n",
                    Median(listed), Median(listedByBare));
        std::printf("  (c) find -printf            %.3f   b/c %.2f (goal < 1)\n", Median(found),
                    Median(listedByFind));
        std::printf("  (d) bare walk, two threads  %.3f   d/a %.2f\n", Median(twoThreads),
                    Median(twoByBare));
        ReportMemory(root);
        ReportFirstScreen(root);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_treescan: %s\n", error.what());
        if (!kept) {
            std::filesystem::remove_all(root);
        }
        return 1;
    }
    if (!kept) {
        std::filesystem::remove_all(root);
    }
    return 0;
}
