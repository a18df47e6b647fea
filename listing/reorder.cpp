#include "listing/reorder.h"

#include <utility>

namespace {

// How many places ahead along a cycle the moves ask for the entries they will read.
constexpr std::size_t moveLookahead = 8;

// How many moves go between two looks at the clock.
constexpr std::size_t movesPerLook = 4096;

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

void ApplyOrder(TListEntries& entries, std::vector<std::uint32_t> sources) {
    TReorder(std::move(sources)).Step(entries, std::chrono::steady_clock::time_point::max());
}
