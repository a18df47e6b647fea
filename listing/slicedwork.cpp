/*
 * Splits a range of items into consecutive slices and runs a callback on each, slice 0 on the
 * calling thread and the others on threads that are joined before any failure is rethrown.
 */
#include "listing/slicedwork.h"

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

std::size_t SliceCount(std::size_t items, std::size_t minItems) {
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    // With minItems 16384, 40000 items give 2 slices if there are two cores or more; an empty list
    // still gives 1.
    return std::clamp<std::size_t>(items / std::max<std::size_t>(minItems, 1), 1, cores);
}

void ForEachSlice(std::size_t items, std::size_t sliceCount,
                  const std::function<void(const TSlice& slice)>& work) {
    sliceCount = std::max<std::size_t>(sliceCount, 1);
    const auto sliceAt = [&](std::size_t index) {
        // Each End is computed as the next Begin, so no item is missed or repeated: 10 items in 3
        // slices give [0, 3), [3, 6), [6, 10).
        return TSlice{.Begin = items * index / sliceCount,
                      .End = items * (index + 1) / sliceCount,
                      .Index = index};
    };
    // Each slice writes only its own slot, so no lock is needed.
    std::vector<std::exception_ptr> failures(sliceCount);
    const auto run = [&](std::size_t index) {
        try {
            work(sliceAt(index));
        } catch (...) {
            failures[index] = std::current_exception();
        }
    };
    {
        // Joined as the block ends, also when starting one of them fails.
        std::vector<std::jthread> threads;
        threads.reserve(sliceCount - 1);
        for (std::size_t index = 1; index < sliceCount; ++index) {
            threads.emplace_back(run, index);
        }
        run(0);
    }
    for (const std::exception_ptr& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
}
