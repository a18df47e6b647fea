#include "listing/previewpass.h"
#include "rules/rules.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class PreviewPass : public ::testing::Test {
protected:
    void Add(const std::string& name, bool selected, bool isFolder = false) {
        TListEntry entry;
        entry.Name = entry.Preview = name;
        entry.Selected = selected;
        entry.Kind = isFolder ? TEntryKind::Folder : TEntryKind::File;
        Entries.push_back(entry);
    }

    std::vector<std::string> Previews() const {
        std::vector<std::string> previews;
        for (const TListEntry& entry : Entries) {
            previews.emplace_back(entry.Preview);
        }
        return previews;
    }

    TListEntries Entries;
};

// Numbers go to the selected entries only, in list order; the others show their Names.
TEST_F(PreviewPass, NumbersTheSelectedEntriesInListOrder) {
    Add("a.txt", true);
    Add("b.txt", false);
    Add("c.txt", true);
    Add("d.", true, true);
    Add("e.txt", false);
    Entries[1].Preview = "stale";
    TRuleSet rules;
    rules.NumberMode = nmNamePrefix;

    const TChangedRows changed = UpdatePreviews(Entries, rules);

    EXPECT_EQ(Previews(), (std::vector<std::string>{"1a.txt", "b.txt", "2c.txt", "3d", "e.txt"}));
    EXPECT_TRUE(changed.Any);
    EXPECT_EQ(changed.First, 0u);
    EXPECT_EQ(changed.Last, 3u);

    const TChangedRows again = UpdatePreviews(Entries, rules);
    EXPECT_FALSE(again.Any);
}

TEST_F(PreviewPass, AFolderLosesAFinalDotWithNoRuleActive) {
    Add("x.txt", true);
    Add("dir..", true, true);
    const TChangedRows changed = UpdatePreviews(Entries, TRuleSet{});
    EXPECT_EQ(Previews(), (std::vector<std::string>{"x.txt", "dir."}));
    EXPECT_EQ(changed.First, 1u);
    EXPECT_EQ(changed.Last, 1u);
}

// A list long enough to be split between threads gets exactly the Previews of one pass in
// list order: the numbers run on across the slices, past unselected entries and entries
// whose Preview is already right.
TEST_F(PreviewPass, ALongListIsNumberedAsInOnePass) {
    constexpr int count = 200000;
    for (int i = 0; i < count; ++i) {
        Add("file" + std::to_string(i) + ".txt", i % 7 != 3);
    }
    TRuleSet rules;
    rules.NameMode = tmPrefix;
    rules.NameValueStr = "n_";
    rules.NumberMode = nmNameSuffix;
    rules.NumberPad = 6;
    std::vector<std::string> expected;
    int ordinal = 0;
    for (const TListEntry& entry : Entries) {
        expected.push_back(entry.Selected
                               ? ComputePreview(rules, std::string(entry.Name), ordinal++, false)
                               : std::string(entry.Name));
    }
    Entries[count / 2].Preview = expected[count / 2];

    const TChangedRows changed = UpdatePreviews(Entries, rules);

    EXPECT_EQ(Previews(), expected);
    EXPECT_EQ(changed.First, 0u);
    EXPECT_EQ(changed.Last, static_cast<std::size_t>(count - 1));
    EXPECT_FALSE(UpdatePreviews(Entries, rules).Any);
}

} // namespace
