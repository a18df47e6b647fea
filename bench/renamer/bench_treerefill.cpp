#include "renamer/folderrenamer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <string>
#include <unistd.h>
#include <vector>

// A folder tree listed by the folder renamer as the window lists it: on the listing's own
// thread, taken from every 10 ms with the window's budget. Prints, as medians of the rounds,
// the time until a screenful of rows (40) is in the list, until the whole tree is, the
// longest take (the longest the window's thread would be kept from its events by the
// listing), and the memory the list keeps per entry (malloc's count of bytes in use, the
// names inside the entries or beside them, and the folders). The tree is made beforehand,
// for example by bench_treescan, which keeps it in the folder it is given.
// Usage: bench_treerefill FOLDER [ROUNDS [SORT_KEY]], the key as the renamer takes it (1 by
// name, the default; 3 by size, 4 by modified time, negative descending).

namespace {

using TClock = std::chrono::steady_clock;

constexpr std::size_t Screenful = 40;
constexpr auto Tick = std::chrono::milliseconds(10);
// What the window gives a take of the list at each tick.
constexpr auto Budget = std::chrono::milliseconds(8);

struct TRound {
    double FirstScreenMs = 0;
    double WholeMs = 0;
    double LongestTakeMs = 0;
    double BytesPerEntry = 0;
    std::size_t Entries = 0;
    std::size_t Folders = 0;
};

double Ms(TClock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

TRound ListOnce(const std::string& folder, int sortKey) {
    const std::size_t before = mallinfo2().uordblks + mallinfo2().hblkhd;
    TRound round;
    TFolderRenamer renamer({",", "%d/%m/%Y", "%H:%M:%S"});
    renamer.SetLook({.Recursive = true});
    renamer.Sort(sortKey);
    const TClock::time_point start = TClock::now();
    renamer.StartRefill(folder, "");
    while (renamer.Listing()) {
        renamer.AwaitScan(Tick);
        const TClock::time_point taking = TClock::now();
        const std::size_t had = renamer.Entries().size();
        renamer.TakeListed(Budget);
        const double took = Ms(TClock::now() - taking);
        if (took > 50 && std::getenv("QUORVEL_BENCH_TRACE") != nullptr) {
            std::fprintf(stderr, "take of %.1f ms: %zu -> %zu entries, listing %d\n", took, had,
                         renamer.Entries().size(), renamer.Listing() ? 1 : 0);
        }
        round.LongestTakeMs = std::max(round.LongestTakeMs, took);
        if (round.FirstScreenMs == 0 && renamer.Entries().size() >= Screenful) {
            round.FirstScreenMs = Ms(TClock::now() - start);
        }
    }
    round.WholeMs = Ms(TClock::now() - start);
    round.Entries = renamer.Entries().size();
    round.Folders = renamer.Folders().Size();
    round.BytesPerEntry = static_cast<double>(mallinfo2().uordblks + mallinfo2().hblkhd - before) /
                          static_cast<double>(std::max<std::size_t>(round.Entries, 1));
    return round;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_treerefill FOLDER [ROUNDS [SORT_KEY]]\n");
        return 2;
    }
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const int sortKey = argc > 3 ? std::atoi(argv[3]) : 1;
    std::vector<double> first, whole, longest, bytes;
    TRound round;
    for (int i = 0; i < rounds; ++i) {
        round = ListOnce(argv[1], sortKey);
        first.push_back(round.FirstScreenMs);
        whole.push_back(round.WholeMs);
        longest.push_back(round.LongestTakeMs);
        bytes.push_back(round.BytesPerEntry);
    }
    std::printf("%zu entries in %zu folders, medians of %d rounds:\n", round.Entries, round.Folders,
                rounds);
    std::printf("  first screenful   %8.1f ms (goal < 300)\n", Median(first));
    std::printf("  whole tree        %8.1f ms\n", Median(whole));
    std::printf("  longest take      %8.1f ms (goal < 50)\n", Median(longest));
    std::printf("  bytes kept/entry  %8.1f (goal <= 160 + the name's bytes)\n", Median(bytes));
    return 0;
}
