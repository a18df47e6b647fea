#include "renamer/valuereading.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

// More names than a few batches hold, on two workers: every name is handed over once,
// and every file read is kept in the cache once the reading has ended.
TEST(ValueReading, HandsEveryNameOverOnceAndKeepsWhatItRead) {
    TTempFolder folder;
    std::vector<std::string> names;
    for (std::size_t index = 0; index < 3 * TValueReading::BatchSize + 5; ++index) {
        names.push_back("file" + std::to_string(index));
        folder.AddFile(names.back());
    }
    TMediaCache cache;
    TPatternNeeds needs;
    needs.PhotoData = true;
    TValueReading reading(cache, folder.Path(), needs, names, 2);
    reading.Wait();
    EXPECT_TRUE(reading.Done());
    std::map<std::string, int> handedOver;
    for (const TReadBatch& batch : reading.Take()) {
        for (const TReadValues& read : batch) {
            ++handedOver[read.Name];
            EXPECT_EQ(read.Values.Error, "") << read.Name;
        }
    }
    EXPECT_EQ(handedOver.size(), names.size());
    for (const auto& [name, times] : handedOver) {
        EXPECT_EQ(times, 1) << name;
    }
    EXPECT_TRUE(reading.Take().empty());
    EXPECT_EQ(cache.Size(), names.size());
}

} // namespace
