#include "renamer/folderpreviews.h"
#include "tests/media/mediafixtures.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Passes over a photo and a text file, both selected, under the rules kept: the values of
// the photo's file, a name given by hand, and the reason an entry gets no new name.
TEST(FolderPreviews, PassesGiveValuesNamesByHandAndTheReasonForNone) {
    TTempFolder folder;
    const std::string path = folder.Path();
    WriteFile(folder / "a.jpg", MinimalJpeg());
    WriteExif(folder / "a.jpg", {{"Exif.Image.Model", "Canon EOS R6"}});
    WriteFile(folder / "b.txt", "b");
    WriteFile(folder / "c.txt", "c");
    TListEntries entries;
    FillFileList(entries, path, "", TListLocale{",", "%d/%m/%Y", "%H:%M:%S"});
    for (TListEntry& entry : entries) {
        entry.Selected = true;
    }
    TValuesStore values;
    TFollowedNames names;
    names.EditByHand("c.txt", "mine.txt");
    const TListFolders folders;
    TFolderPreviews previews(entries, path, folders, values, names);
    TRuleSet rules;
    rules.NameMode = tmNamePattern;
    rules.NameValueStr = "{camera}";
    previews.Keep(rules);

    TEntryKeys keys(entries.size(), 255, false);
    previews.PassReading(keys);
    EXPECT_EQ(previews.WaitingCount(), 2u);
    EXPECT_EQ(entries[2].Preview, "mine.txt");
    bool ended = false;
    while (!ended) {
        values.Wait();
        ended = previews.TakeRead();
    }
    EXPECT_EQ(previews.WaitingCount(), 0u);
    EXPECT_EQ(entries[0].Preview, "Canon EOS R6.jpg");
    EXPECT_EQ(entries[1].PreviewState, psNoNewName);
    EXPECT_EQ(previews.NoNewNameReason(1), "no camera in this file");
    EXPECT_EQ(previews.NoNewNameReason(0), "");
    EXPECT_EQ(previews.ValuesVersions().size(), 3u);
}

} // namespace
