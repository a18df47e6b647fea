#pragma once

#include <cstddef>
#include <functional>

// Work over a long list split into consecutive slices, one a core, for work whose items do
// not depend on one another.

// One slice of a list: the items [Begin, End), the Index-th of the slices in list order.
struct TSlice {
    std::size_t Begin = 0;
    std::size_t End = 0;
    std::size_t Index = 0;
};

// How many slices a list of that many items is worth splitting into: one per core, but
// never so many that a slice is shorter than minItems, since starting a thread costs about
// as much as handling some thousands of items. At least 1.
std::size_t SliceCount(std::size_t items, std::size_t minItems);

// Runs work once for each of sliceCount slices of about equal length covering [0, items),
// the first on the calling thread and each other one on a thread of its own, and returns
// when all are done. An exception thrown by a slice is thrown again here, the first
// slice's first.
void ForEachSlice(std::size_t items, std::size_t sliceCount,
                  const std::function<void(const TSlice& slice)>& work);
