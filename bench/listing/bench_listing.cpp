#include "bench/support/benchfolder.h"
#include "listing/filelist.h"
#include "listing/listorder.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

// The scan against a bare readdir + fstatat loop over the same folder of 100,000 empty
// files, and the sort by each key against a stable sort of the same entries by an integer
// (QUORVEL_BENCH_ENTRIES sets another number of entries).

namespace {

// 100,000 entries, or as many as QUORVEL_BENCH_ENTRIES says (1000000 for a million).
const int EntryCount = [] {
    const char* count = std::getenv("QUORVEL_BENCH_ENTRIES");
    return count != nullptr && std::atoi(count) > 0 ? std::atoi(count) : 100000;
}();

const TListLocale Locale{
    .ThousandSeparator = ",", .ShortDateFormat = "%d/%m/%Y", .LongTimeFormat = "%H:%M:%S"};

// A temporary folder of empty files, made once for the whole run and removed at its end.
const TBenchFolder& Folder() {
    static const TBenchFolder folder;
    static const bool filled = [] {
        for (int i = 0; i < EntryCount; ++i) {
            folder.AddFile("file_" + std::to_string(i) + ".txt");
        }
        return true;
    }();
    static_cast<void>(filled);
    return folder;
}

void BareScan(benchmark::State& state) {
    const std::string& path = Folder().Path();
    for (auto _ : state) {
        DIR* dir = opendir(path.c_str());
        std::int64_t total = 0;
        while (const dirent* found = readdir(dir)) {
            struct stat info {};
            if (fstatat(dirfd(dir), found->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0) {
                total += info.st_mtim.tv_sec;
            }
        }
        closedir(dir);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BareScan)->Unit(benchmark::kMillisecond);

void Scan(benchmark::State& state) {
    const std::string& path = Folder().Path();
    TListEntries entries;
    for (auto _ : state) {
        FillFileList(entries, path, "", Locale);
        benchmark::DoNotOptimize(entries.data());
    }
    state.counters["entries"] = static_cast<double>(entries.size());
}
BENCHMARK(Scan)->Unit(benchmark::kMillisecond);

// Entries as a scan of a mixed folder gives them, in random order: 5% folders, sizes up
// to 1 GB, dates over ten years. The integer each is ranked by for the baseline sort is
// kept in a vector beside them.
struct TSortInput {
    TListEntries Entries;
    std::vector<int> Ranks;
};

const TSortInput& SortInput() {
    static const TSortInput input = [] {
        std::mt19937_64 random(42);
        TSortInput made;
        for (int i = 0; i < EntryCount; ++i) {
            TListEntry entry;
            entry.Name = "File_" + std::to_string(random() % 1000000) + ".txt";
            entry.Preview = entry.Name;
            entry.Kind = random() % 20 == 0 ? TEntryKind::Folder : TEntryKind::File;
            SetFileSize(entry, random() % 1000000000);
            SetLastWrite(entry, 1500000000 + static_cast<std::int64_t>(random() % 315000000),
                         Locale);
            made.Entries.push_back(std::move(entry));
            made.Ranks.push_back(static_cast<int>(random() % EntryCount));
        }
        return made;
    }();
    return input;
}

void Sort(benchmark::State& state) {
    const TListOrder order{.Key = static_cast<int>(state.range(0))};
    for (auto _ : state) {
        state.PauseTiming();
        TListEntries entries = SortInput().Entries;
        state.ResumeTiming();
        AlphaSort(entries, order);
        benchmark::DoNotOptimize(entries.data());
    }
}
BENCHMARK(Sort)->Arg(1)->Arg(-1)->Arg(3)->Arg(-3)->Arg(4)->Arg(-4)->Unit(benchmark::kMillisecond);

// The same entries, each carrying its precomputed integer in its listed inode number.
void SortByInteger(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        TListEntries entries = SortInput().Entries;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            entries[i].ListedInode = static_cast<std::uint64_t>(SortInput().Ranks[i]);
        }
        state.ResumeTiming();
        std::stable_sort(
            entries.begin(), entries.end(),
            [](const TListEntry& a, const TListEntry& b) { return a.ListedInode < b.ListedInode; });
        benchmark::DoNotOptimize(entries.data());
    }
}
BENCHMARK(SortByInteger)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
