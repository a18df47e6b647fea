/*
 * Splits a list into slices and runs them on several threads, the caller among them. The threads
 * share one atomic counter, from which each draws its next slice until none is left. Failures are
 * kept per slice and looked at only after all helpers have joined.
 */
#include "base/slicedwork.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <vector>

std::size_t SliceCount(std::size_t items, std::size_t sliceItems) {
    return std::max<std::size_t>(items / std::max<std::size_t>(sliceItems, 1), 1);
}

std::size_t WorkerCount(std::size_t sliceCount) {
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return std::clamp<std::size_t>(sliceCount, 1, cores);
}

void ForEachSlice(std::size_t items, std::size_t sliceCount,
                  const std::function<void(const TSlice& slice)>& work) {
    sliceCount = std::max<std::size_t>(sliceCount, 1);
    // One slot per slice, so threads store failures without a lock.
    std::vector<std::exception_ptr> failures(sliceCount);
    std::atomic<std::size_t> nextSlice = 0;
    const auto takeSlices = [&](std::size_t worker) {
        for (std::size_t index = nextSlice++; index < sliceCount; index = nextSlice++) {
            try {
                // Neighbouring slices share a bound, so no item is lost or doubled: 10 items in 3
                // slices give 0 to 3, 3 to 6 and 6 to 10.
                work({.Begin = items * index / sliceCount,
                      .End = items * (index + 1) / sliceCount,
                      .Index = index,
                      .Worker = worker});
            } catch (...) {
                failures[index] = std::current_exception();
            }
        }
    };
    {
        const std::size_t workers = WorkerCount(sliceCount);
        // Joined as the block ends, also when starting one of them fails.
        std::vector<std::jthread> helpers;
        helpers.reserve(workers - 1);
        for (std::size_t worker = 1; worker < workers; ++worker) {
            helpers.emplace_back(takeSlices, worker);
        }
        takeSlices(0);
    }
    for (const std::exception_ptr& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
}
