#include "listing/reorder.h"

#include "base/slicedwork.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <utility>

namespace {

// How many places ahead along a cycle the moves ask for the entries they will read.
constexpr std::size_t moveLookahead = 8;

// How many moves go between two looks at the clock.
constexpr std::size_t movesPerLook = 4096;

// How many entries a list has at least to be put in order on every core.
constexpr std::size_t everyCoreEntries = 65536;

// Asks for both ends of the entry, which spans more than one cache line, to be written soon.
void AskFor(const TListEntry& entry) {
    const char* bytes = reinterpret_cast<const char*>(&entry);
    __builtin_prefetch(bytes, 1);
    __builtin_prefetch(bytes + sizeof(TListEntry) - 1, 1);
}

} // namespace

TReorder::TReorder(std::vector<std::uint32_t> sources) : FSources(std::move(sources)) {}

bool TReorder::Step(TListEntries& entries, std::chrono::steady_clock::time_point deadline) {
    while (FInCycle || FNextStart < FSources.size()) {
        if (!FInCycle) {
            if (FSources[FNextStart] == FNextStart) {
                ++FNextStart;
                continue;
            }
            FInCycle = true;
            FCycleStart = FNextStart;
            FHeldAt = FNextStart;
        }
        Resume(entries, deadline);
        if (FInCycle) {
            return false;
        }
    }
    return true;
}

// Goes on along the cycle: each place takes the entry of its source, and the entry of the
// cycle's beginning, held aside, goes to the last place. A scout runs some places ahead and
// asks for the entries the moves will read, so that they do not wait for memory one
// scattered entry at a time. At the deadline, the held entry waits in the place the moves
// reached, which the next slice takes it from again.
void TReorder::Resume(TListEntries& entries, std::chrono::steady_clock::time_point deadline) {
    const std::size_t start = FCycleStart;
    std::size_t at = FHeldAt;
    std::size_t scout = at;
    for (std::size_t ahead = 0; ahead < moveLookahead && (scout = FSources[scout]) != start;
         ++ahead) {
        AskFor(entries[scout]);
    }
    TListEntry held = std::move(entries[at]);
    for (std::size_t from = FSources[at]; from != start; from = FSources[at]) {
        entries[at] = std::move(entries[from]);
        // Done: the place reads as one in its place from now on.
        FSources[at] = static_cast<std::uint32_t>(at);
        at = from;
        if (scout != start && (scout = FSources[scout]) != start) {
            AskFor(entries[scout]);
        }
        if (++FMoves % movesPerLook == 0 && std::chrono::steady_clock::now() >= deadline) {
            entries[at] = std::move(held);
            FHeldAt = at;
            return;
        }
    }
    entries[at] = std::move(held);
    FSources[at] = static_cast<std::uint32_t>(at);
    FInCycle = false;
}

namespace {

// Puts a long list in order on every core: each thread takes the places of its slice of the
// list and moves along the cycle from each place no thread has taken yet, taking the places
// it moves, until the next place is taken. Such a run holds the entry of its first place
// aside: back at its first place, it ends its cycle as one thread does; otherwise it leaves
// its last place to the entry held by the run that begins where it ended, given once every
// run is done. A random order is mostly one long cycle, which the runs share among the
// threads as they go.
void ApplyOrderOnEveryCore(TListEntries& entries, const std::vector<std::uint32_t>& sources) {
    struct TRun {
        std::uint32_t First;
        std::uint32_t Last;
        TListEntry Held;
    };
    std::vector<std::atomic<bool>> taken(sources.size());
    const std::size_t slices = WorkerCount(SliceCount(sources.size(), 1));
    std::vector<std::vector<TRun>> runs(slices);
    ForEachSlice(sources.size(), slices, [&](const TSlice& slice) {
        for (std::size_t first = slice.Begin; first < slice.End; ++first) {
            if (sources[first] == first || taken[first].exchange(true)) {
                continue;
            }
            TListEntry held = std::move(entries[first]);
            std::size_t scout = first;
            for (std::size_t ahead = 0; ahead < moveLookahead; ++ahead) {
                AskFor(entries[scout = sources[scout]]);
            }
            std::size_t at = first;
            for (std::size_t from = sources[at]; !taken[from].exchange(true); from = sources[at]) {
                entries[at] = std::move(entries[from]);
                at = from;
                AskFor(entries[scout = sources[scout]]);
            }
            if (sources[at] == first) {
                entries[at] = std::move(held);
            } else {
                runs[slice.Index].push_back({static_cast<std::uint32_t>(first),
                                             static_cast<std::uint32_t>(at), std::move(held)});
            }
        }
    });
    std::vector<TRun> all;
    for (std::vector<TRun>& found : runs) {
        std::move(found.begin(), found.end(), std::back_inserter(all));
    }
    std::sort(all.begin(), all.end(),
              [](const TRun& a, const TRun& b) { return a.First < b.First; });
    for (const TRun& run : all) {
        const auto next = std::partition_point(all.begin(), all.end(), [&](const TRun& other) {
            return other.First < sources[run.Last];
        });
        entries[run.Last] = std::move(next->Held);
    }
}

} // namespace

void ApplyOrder(TListEntries& entries, std::vector<std::uint32_t> sources) {
    if (entries.size() >= everyCoreEntries && WorkerCount(SliceCount(entries.size(), 1)) > 1) {
        ApplyOrderOnEveryCore(entries, sources);
        return;
    }
    TReorder(std::move(sources)).Step(entries, std::chrono::steady_clock::time_point::max());
}
