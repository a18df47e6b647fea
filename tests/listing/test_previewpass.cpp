#include "listing/previewpass.h"
#include "rules/rules.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class PreviewPass : public ::testing::Test {
protected:
    void Add(const std::string& name, bool selected, bool isFolder = false,
             std::uint32_t folder = 0) {
        TListEntry entry;
        entry.Name = entry.Preview = name;
        entry.Selected = selected;
        entry.Kind = isFolder ? TEntryKind::Folder : TEntryKind::File;
        entry.Folder = folder;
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

// In a list of a folder tree the count starts again in each folder when the rules say so,
// counting the selected entries of that folder only, wherever the list order puts them;
// {parent:N} names the folders above the entry, past the chosen folder up to "/".
TEST_F(PreviewPass, NumbersPerFolderAndNamesTheParents) {
    TListFolders folders;
    const std::uint32_t album = folders.Add({.Parent = 0, .Depth = 1, .Name = "Album A"});
    const std::uint32_t disc = folders.Add({.Parent = album, .Depth = 2, .Name = "CD1"});
    Add("Album A", true, true, 0);
    Add("x.mp3", true, false, 0);
    Add("a.mp3", true, false, album);
    Add("b.mp3", false, false, album);
    Add("c.mp3", true, false, disc);
    Add("d.mp3", true, false, album);
    TRuleSet rules;
    rules.NameMode = tmNamePattern;
    rules.NameValueStr = "{parent:2} {parent}";
    rules.NumberMode = nmNamePrefix;
    rules.NumberPad = 2;
    TPreviewSources sources;
    sources.Folders = &folders;
    sources.ChosenFolder = "/home/me/Music";

    const auto previewed = [&] {
        const TPreparedRules prepared(rules);
        UpdatePreviews(Entries, prepared, sources);
        return Previews();
    };
    rules.NumberPerFolder = true;
    EXPECT_EQ(previewed(),
              (std::vector<std::string>{"01me Music", "02me Music.mp3", "01Music Album A.mp3",
                                        "b.mp3", "01Album A CD1.mp3", "02Music Album A.mp3"}));
    rules.NumberPerFolder = false;
    EXPECT_EQ(previewed(),
              (std::vector<std::string>{"01me Music", "02me Music.mp3", "03Music Album A.mp3",
                                        "b.mp3", "04Album A CD1.mp3", "05Music Album A.mp3"}));
    rules.NameValueStr = "{parent:4}";
    previewed();
    EXPECT_EQ(Entries[1].PreviewState, psNoNewName);
    EXPECT_EQ(Entries[2].PreviewState, psRuled);
    EXPECT_EQ(Entries[2].Preview, "03home.mp3");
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
