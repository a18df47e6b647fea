// Times the directory scan over one folder, as bench_cli.sh needs it for the scaling of
// the scan with the folder's size: the median of five scans with every detail (as the
// window lists) and of five with names and kinds only (as quorvel-cli lists for an order by
// name). Prints "ENTRIES FULL_MS LEAN_MS".
#include "listing/filelist.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

const TListLocale Locale{
    .ThousandSeparator = ",", .ShortDateFormat = "%d/%m/%Y", .LongTimeFormat = "%H:%M:%S"};

struct TScanTimes {
    std::size_t Entries = 0;
    double MedianMs = 0;
};

TScanTimes TimeScans(const char* folder, TScanDetail detail) {
    std::vector<double> times;
    TScanTimes result;
    for (int i = 0; i < 5; ++i) {
        TListEntries entries;
        const auto start = std::chrono::steady_clock::now();
        FillFileList(entries, folder, "", Locale, detail);
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        times.push_back(took.count());
        result.Entries = entries.size();
    }
    std::sort(times.begin(), times.end());
    result.MedianMs = times[times.size() / 2];
    return result;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fputs("usage: scan_timer FOLDER\n", stderr);
        return 2;
    }
    const TScanTimes full = TimeScans(argv[1], TScanDetail::Full);
    const TScanTimes lean = TimeScans(argv[1], TScanDetail::NamesAndKinds);
    std::printf("%zu %.1f %.1f\n", full.Entries, full.MedianMs, lean.MedianMs);
    return 0;
}
