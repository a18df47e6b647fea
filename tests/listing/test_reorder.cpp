#include "listing/reorder.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<std::string> NamesOf(const TListEntries& entries) {
    std::vector<std::string> names;
    for (const TListEntry& entry : entries) {
        names.emplace_back(entry.Name);
    }
    return names;
}

// Moved a slice at a time, each slice ending at once, a list of random order holds every
// entry once after each slice and ends in the order asked for, as it does in one go.
TEST(Reorder, EachSliceLeavesEveryEntryOnceAndTheLastTheOrder) {
    std::mt19937 random(7);
    for (const std::size_t count : {0, 1, 2, 5000, 50000}) {
        SCOPED_TRACE(count);
        TListEntries entries(count);
        for (std::size_t i = 0; i < count; ++i) {
            entries[i].Name = "entry number " + std::to_string(i);
        }
        std::vector<std::uint32_t> sources(count);
        std::iota(sources.begin(), sources.end(), 0);
        std::shuffle(sources.begin(), sources.end(), random);
        std::vector<std::string> expected;
        for (const std::uint32_t source : sources) {
            expected.emplace_back(entries[source].Name);
        }
        std::vector<std::string> every = NamesOf(entries);
        std::sort(every.begin(), every.end());

        TListEntries atOnce = entries;
        ApplyOrder(atOnce, sources);
        EXPECT_EQ(NamesOf(atOnce), expected);

        TReorder reorder(sources);
        std::size_t slices = 1;
        while (!reorder.Step(entries, std::chrono::steady_clock::now())) {
            ++slices;
            std::vector<std::string> names = NamesOf(entries);
            std::sort(names.begin(), names.end());
            ASSERT_EQ(names, every);
        }
        EXPECT_EQ(NamesOf(entries), expected);
        EXPECT_EQ(slices > 1, count >= 5000);
    }
}

// A long list is put in order in one go on every core, whatever the cycles of the order:
// one cycle through every entry, none, only pairs, or those of a random order.
TEST(Reorder, ALongListTakesAnyOrderInOneGo) {
    constexpr std::size_t count = 200000;
    std::vector<std::uint32_t> rotated(count);
    std::vector<std::uint32_t> same(count);
    std::vector<std::uint32_t> reversed(count);
    std::vector<std::uint32_t> shuffled(count);
    for (std::size_t i = 0; i < count; ++i) {
        rotated[i] = static_cast<std::uint32_t>((i + 1) % count);
        same[i] = static_cast<std::uint32_t>(i);
        reversed[i] = static_cast<std::uint32_t>(count - 1 - i);
    }
    shuffled = same;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(11));
    for (const std::vector<std::uint32_t>* sources : {&rotated, &same, &reversed, &shuffled}) {
        TListEntries entries(count);
        for (std::size_t i = 0; i < count; ++i) {
            entries[i].Name = "entry number " + std::to_string(i);
        }
        ApplyOrder(entries, *sources);
        for (std::size_t i = 0; i < count; ++i) {
            ASSERT_EQ(entries[i].Name, "entry number " + std::to_string((*sources)[i]));
        }
    }
}

} // namespace
