#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

// A stable sort of a list's positions by a 64-bit key each, then by name, that never moves
// the list's own items: the caller adds what each position is ordered by, in position order,
// and applies the positions sorted to its list in one pass. The keys are sorted as compact
// items by a radix sort; only runs of equal keys read the names, eight bytes at a time as
// CompareNames orders them.

// One position of the list with the key it is sorted by.
struct TKeyedPosition {
    std::uint64_t Key;
    std::uint32_t Position;
};

// What decides the order within each group.
enum class TKeyOrder {
    // The names as CompareNames orders them, or the reverse.
    NamesAscending,
    NamesDescending,
    // The values added with the positions, ascending (the caller inverts them for the
    // reverse), and equal values by names ascending.
    ValuesThenNames,
    // The values ascending, and equal values in the order they were added: for positions
    // added in the order by name, the same order as ValuesThenNames without reading a name.
    ValuesThenPositions,
};

class TKeySort {
public:
    // For a list of at most count positions, each to be added once before the sort; lists
    // longer than the positions' 32 bits cannot be sorted.
    TKeySort(std::size_t count, TKeyOrder order);

    // Adds the next position: its name, unless the order reads none, and its value for the
    // orders by values. The leading positions (folders, in the file list) all come before
    // the others. The name must stay where it is until Sort has returned.
    void Add(bool leading, std::string_view name, std::uint64_t value = 0);

    // The positions added, in order: the leading ones first, each group by the order, and
    // positions that compare equal in the order they were added.
    std::vector<std::uint32_t> Sort();

private:
    TKeyOrder FOrder;
    // The leading positions from the front, the others from the back in reverse.
    std::unique_ptr<TKeyedPosition[]> FItems;
    std::size_t FCount;
    std::size_t FLeading = 0;
    std::size_t FTrailing = 0;
    // Each position's name, for the orders that read names.
    std::vector<std::string_view> FNames;
    // For an order by names, each position's name key of the bytes after the first eight,
    // which most runs of equal first keys are ordered by.
    std::vector<std::uint64_t> FSecondKeys;
};
