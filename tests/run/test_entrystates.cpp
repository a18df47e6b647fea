/*
 * Checks that TEntryStates numbers names in the order they are added and keeps those numbers as it
 * grows.
 */
#include "run/entrystates.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The table grows past the size it was made for and still finds every name, once.
TEST(EntryStates, FindsEveryNameAddedBeyondItsExpectedSize) {
    std::vector<std::string> names;
    for (int i = 0; i < 1000; ++i) {
        names.push_back("name " + std::to_string(i));
    }
    TEntryStates states(1);
    for (std::size_t i = 0; i < names.size(); ++i) {
        ASSERT_EQ(states.Add(names[i]), i);
        // The inode repeats the index, so a state that growth moved to another name would show.
        states[i] = TEntryState{{1, i}, {}};
    }
    // Adding a known name returns its first index and leaves the size alone.
    EXPECT_EQ(states.Add(names[500]), 500U);
    EXPECT_EQ(states.Size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        ASSERT_EQ(states.Find(names[i]), i);
        EXPECT_EQ(states[i]->Entry.Inode, i);
        EXPECT_EQ(states.Name(i), names[i]);
    }
    EXPECT_EQ(states.Find("name 1000"), TEntryStates::npos);
    EXPECT_EQ(states.Find(""), TEntryStates::npos);
}

} // namespace
