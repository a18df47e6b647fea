#include "renamer/valuesstore.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// 2024-03-05 06:07:08 UTC.
constexpr std::time_t March5th = 1709618828;

// A store over a folder of dated files, with entries that wait for their values or not.
class ValuesStore : public ::testing::Test {
protected:
    ValuesStore() {
        for (const char* name : {"a", "b", "c"}) {
            Folder.AddFile(name);
            const timespec times[2] = {{March5th, 0}, {March5th, 0}};
            utimensat(AT_FDCWD, (Folder / name).c_str(), times, 0);
        }
    }

    void AddEntry(const std::string& name, bool selected, TPreviewState state) {
        TListEntry& entry = Entries.emplace_back();
        entry.Name = name;
        entry.Selected = selected;
        entry.PreviewState = state;
    }

    // Reads what the entries wait for, to the end, and keeps it.
    void ReadAll() {
        Store.ReadWaiting(Entries, Folder.Path());
        Store.Wait();
        const TValuesStore::TTaken taken = Store.TakeRead();
        EXPECT_TRUE(taken.Ended);
        EXPECT_FALSE(Store.Reading());
    }

    bool Kept(std::size_t row) const { return Store.ValuesOf(Entries[row]) != nullptr; }

    static TPatternNeeds Needs(bool photoData) {
        TPatternNeeds needs;
        needs.ModifiedTime = true;
        needs.PhotoData = photoData;
        return needs;
    }

    const TPatternNeeds Modified = Needs(false);
    TTempFolder Folder;
    TListEntries Entries;
    TValuesStore Store;
};

// Only the selected entries that wait are read, and their values kept by name.
TEST_F(ValuesStore, ReadsTheSelectedEntriesThatWait) {
    AddEntry("a", true, psWaiting);
    AddEntry("b", true, psRuled);
    AddEntry("c", false, psWaiting);
    Store.KeepFor(Modified);
    Store.ReadWaiting(Entries, Folder.Path());
    EXPECT_EQ(Store.Progress().Total, 1U);
    Store.Wait();
    EXPECT_EQ(Store.Progress().Finished, 1U);
    const TValuesStore::TTaken taken = Store.TakeRead();
    EXPECT_TRUE(taken.Any);
    EXPECT_TRUE(taken.Ended);
    EXPECT_FALSE(Store.Reading());
    ASSERT_TRUE(Kept(0));
    EXPECT_EQ(Store.ValuesOf(Entries[0])->Modified, March5th);
    EXPECT_FALSE(Kept(1));
    EXPECT_FALSE(Kept(2));
    EXPECT_FALSE(Store.TakeRead().Any);
}

// Values read for a template that asked less go; those of a template that asks no more
// stay. A name forgotten, or every value dropped, is read again.
TEST_F(ValuesStore, KeepsValuesOnlyForWhatTheyWereReadFor) {
    AddEntry("a", true, psWaiting);
    AddEntry("b", true, psWaiting);
    Store.KeepFor(Modified);
    ReadAll();
    Store.KeepFor(Modified);
    EXPECT_TRUE(Kept(0));

    Store.Forget(Entries[0]);
    EXPECT_FALSE(Kept(0));
    EXPECT_TRUE(Kept(1));

    Store.KeepFor(Needs(true));
    EXPECT_FALSE(Kept(1));
    ReadAll();
    Store.KeepFor(Modified);
    EXPECT_TRUE(Kept(1));
    Store.Drop();
    EXPECT_FALSE(Kept(1));
}

// A reading that no entry waits for any more stops.
TEST_F(ValuesStore, AReadingNoEntryWaitsForStops) {
    AddEntry("a", true, psWaiting);
    Store.KeepFor(Modified);
    Store.ReadWaiting(Entries, Folder.Path());
    EXPECT_TRUE(Store.Reading());
    Entries[0].Selected = false;
    Store.ReadWaiting(Entries, Folder.Path());
    EXPECT_FALSE(Store.Reading());
    EXPECT_EQ(Store.Progress().Total, 0U);
}

} // namespace
