#pragma once

#include "listing/listentry.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

// Puts a list's entries into a new order by moving each entry once, along the cycles of the
// permutation, a slice at a time: between two slices the list holds every entry once, in
// an order on its way from the old to the new, so that it can be shown and used meanwhile.
class TReorder {
public:
    // Sources[i] is the place the entry that goes to place i comes from.
    explicit TReorder(std::vector<std::uint32_t> sources);

    // Moves entries until every one is in its place or the deadline has passed; true when
    // done. The list is the one of the sources, each slice given the same list.
    bool Step(TListEntries& entries, std::chrono::steady_clock::time_point deadline);

private:
    void Resume(TListEntries& entries, std::chrono::steady_clock::time_point deadline);

    // For each place not yet done, where its entry comes from; a place done reads as its own.
    std::vector<std::uint32_t> FSources;
    // Where to look for the next cycle to move.
    std::size_t FNextStart = 0;
    // A cycle stopped by a deadline: where it began, and the place that holds the entry of
    // that beginning meanwhile.
    bool FInCycle = false;
    std::size_t FCycleStart = 0;
    std::size_t FHeldAt = 0;
    // The moves made, for a look at the clock now and then.
    std::size_t FMoves = 0;
};

// Puts the entries in the order of the sources in one go.
void ApplyOrder(TListEntries& entries, std::vector<std::uint32_t> sources);
