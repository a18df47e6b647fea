#pragma once

#include <cstddef>
#include <functional>

// Work over a long list split into consecutive slices that threads take in turn, for work
// whose items do not depend on one another.

// One slice of a list: the items [Begin, End), the Index-th of the slices in list order.
struct TSlice {
    std::size_t Begin = 0;
    std::size_t End = 0;
    std::size_t Index = 0;
    // Which thread handles the slice: 0 for the calling thread, 1 and on for the others.
    std::size_t Worker = 0;
};

// How many slices of about sliceItems items each a list of that many items is cut into;
// at least 1. Starting a thread costs about as much as handling some thousands of items,
// and a list of one slice is handled without one.
std::size_t SliceCount(std::size_t items, std::size_t sliceItems);

// How many threads, the calling one included, handle that many slices.
std::size_t WorkerCount(std::size_t sliceCount);

// Runs work once for each of sliceCount slices of about equal length covering [0, items)
// and returns when all are done. The calling thread and up to one more thread per further
// core take the slices one after another as each becomes free, so that a thread that the
// system keeps waiting holds up no more than the slice it has. An exception thrown by a
// slice is thrown again here, the first slice's first.
void ForEachSlice(std::size_t items, std::size_t sliceCount,
                  const std::function<void(const TSlice& slice)>& work);
