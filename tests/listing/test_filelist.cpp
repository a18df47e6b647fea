#include "listing/filelist.h"
#include "listing/listorder.h"
#include "listing/previewpass.h"
#include "testlocale.h"
#include "tests/support/localtimes.h"
#include "tests/support/tempfolder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using TNames = std::vector<std::string>;

class FileList : public ::testing::Test {
protected:
    TListEntries Fill(const std::string& masks) {
        TListEntries entries;
        FillFileList(entries, Folder.Path(), masks, Locale);
        return entries;
    }

    // The texts the Size and Modified columns show for the entry.
    std::string Size(const TListEntry& entry) const { return SizeText(entry, Locale); }
    std::string Modified(const TListEntry& entry) const { return ModifiedText(entry, Locale); }

    // The names in listing order, or sorted when the order does not matter.
    static TNames Names(const TListEntries& entries, bool sorted = true) {
        TNames names;
        for (const TListEntry& entry : entries) {
            names.emplace_back(entry.Name);
        }
        if (sorted) {
            std::sort(names.begin(), names.end());
        }
        return names;
    }

    static TListEntry Only(const TListEntries& entries) {
        EXPECT_EQ(entries.size(), 1U);
        return entries.empty() ? TListEntry{} : entries.front();
    }

    TTempFolder Folder;
    TListLocale Locale = TestLocale();
};

TEST_F(FileList, MasksChooseTheEntries) {
    for (const char* name : {"a.txt", "b.TXT", "README", ".hidden", "my file.txt", "a.txt;b.doc"}) {
        Folder.AddFile(name);
    }
    Folder.AddFolder("sub");
    Folder.AddFolder("x.txt");

    const TNames all{".hidden", "README",      "a.txt", "a.txt;b.doc",
                     "b.TXT",   "my file.txt", "sub",   "x.txt"};
    EXPECT_EQ(Names(Fill("")), all);
    EXPECT_EQ(Names(Fill("*.*")), all);
    EXPECT_EQ(Names(Fill("*")), all);
    EXPECT_TRUE(Fill("   ").empty());
    EXPECT_EQ(Names(Fill("*.txt")), (TNames{"a.txt", "b.TXT", "my file.txt", "x.txt"}));
    EXPECT_EQ(Names(Fill("*.txt;*.doc")), (TNames{"a.txt;b.doc"}));
    EXPECT_EQ(Names(Fill("\"my file*\"")), (TNames{"my file.txt"}));
    EXPECT_EQ(Names(Fill("my file*")), TNames{});
    EXPECT_EQ(Names(Fill("A.TXT a.txt")), (TNames{"a.txt", "a.txt"}));
    EXPECT_EQ(Names(Fill(".*")), (TNames{".hidden"}));
    // Entries come mask after mask until the list is sorted.
    EXPECT_EQ(Names(Fill("README,a.txt;*,b.*"), false), (TNames{"README", "a.txt;b.doc", "b.TXT"}));
}

// A folder large enough that its names are ordered by their bytes rather than compared one
// pair at a time: long shared prefixes, names equal but for letter case, folders mixed in.
TEST_F(FileList, LargeFolderComesInNameOrderFoldersFirst) {
    for (int i = 0; i < 1500; ++i) {
        const int pair = i / 2;
        const std::string name = (pair % 3 == 0 ? "Holiday photos from the trip " : "holiday ") +
                                 std::to_string(pair) + (i % 2 == 0 ? "a" : "A");
        if (i % 50 == 0) {
            Folder.AddFolder(name);
        } else {
            Folder.AddFile(name);
        }
    }
    const TListEntries entries = Fill("");
    ASSERT_EQ(entries.size(), 1500U);
    EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end(),
                               [](const TListEntry& a, const TListEntry& b) {
                                   const bool aFolder = IsFolder(a);
                                   if (aFolder != IsFolder(b)) {
                                       return aFolder;
                                   }
                                   return CompareNames(a.Name, b.Name) < 0;
                               }));
}

// The names no mask lists, whatever mask lists the others and whatever the scan reads of
// each entry; a refill forgets the last ones.
// Each mask's entries come in the order of a list sorted by name, folders first.
TEST_F(FileList, GivesEachMasksEntriesInNameOrderFoldersFirst) {
    for (const char* name : {"b", "C2", "A", "c10", "photo_000010.jpg", "photo_000002.jpg"}) {
        Folder.AddFile(name);
    }
    Folder.AddFolder("zdir");

    EXPECT_EQ(Names(Fill("c*,*"), false), (TNames{"c10", "C2", "zdir", "A", "b", "c10", "C2",
                                                  "photo_000002.jpg", "photo_000010.jpg"}));
}

TEST_F(FileList, GivesTheNamesThatNoMaskLists) {
    for (const char* name : {"c.txt", "a.jpg", "b.txt", "notes", ".hidden"}) {
        Folder.AddFile(name);
    }
    Folder.AddFolder("sub");
    for (const TScanDetail detail : {TScanDetail::Full, TScanDetail::NamesAndKinds}) {
        TListEntries entries;
        TUnlistedNames unlisted{{"stale"}};

        FillFileList(entries, Folder.Path(), "*.txt, *.jpg *.txt", Locale, detail, &unlisted);

        EXPECT_EQ(Names(entries), (TNames{"a.jpg", "b.txt", "b.txt", "c.txt", "c.txt"}));
        EXPECT_EQ(unlisted.Names, (TNames{".hidden", "notes", "sub"}));
        EXPECT_TRUE(unlisted.Contains("notes"));
        EXPECT_FALSE(unlisted.Contains("b.txt"));
        FillFileList(entries, Folder.Path(), "", Locale, detail, &unlisted);
        EXPECT_TRUE(unlisted.Names.empty());
    }
}

// Given names list exactly those entries, as a scan lists them, whatever wildcards or
// separators they hold; a name the folder lacks is left out, and every other name is
// unlisted.
TEST_F(FileList, GivenNamesListExactlyTheirEntries) {
    for (const char* name : {"a*.txt", "a1.txt", "b;c.txt", "x?", "xy", "other"}) {
        Folder.AddFile(name, 7);
    }
    Folder.AddFolder("sub");
    TListEntries entries;
    TUnlistedNames unlisted{{"stale"}};

    FillGivenFileList(entries, Folder.Path(), {"a*.txt", "b;c.txt", "x?", "sub", "gone"}, Locale,
                      TScanDetail::Full, &unlisted);

    EXPECT_EQ(Names(entries), (TNames{"a*.txt", "b;c.txt", "sub", "x?"}));
    EXPECT_EQ(unlisted.Names, (TNames{"a1.txt", "other", "xy"}));
    const TListEntries scanned = Fill("");
    for (const TListEntry& entry : entries) {
        const auto same = std::find_if(scanned.begin(), scanned.end(),
                                       [&](const TListEntry& e) { return e.Name == entry.Name; });
        ASSERT_NE(same, scanned.end());
        EXPECT_EQ(Size(entry), Size(*same));
        EXPECT_EQ(Modified(entry), Modified(*same));
        EXPECT_EQ(entry.Kind, same->Kind);
        EXPECT_EQ(entry.ListedInode, same->ListedInode);
    }
}

TEST_F(FileList, EntriesStartUnselectedWithPreviewEqualToName) {
    Folder.AddFile("a.txt");
    Folder.AddFolder("x.txt");
    const TListEntries entries = Fill("");
    ASSERT_EQ(entries.size(), 2U);
    for (const TListEntry& entry : entries) {
        EXPECT_EQ(entry.Preview, entry.Name);
        EXPECT_FALSE(entry.Selected);
        EXPECT_EQ(entry.Kind, entry.Name == "x.txt" ? TEntryKind::Folder : TEntryKind::File);
    }
}

TEST_F(FileList, SizeTexts) {
    const struct {
        std::string Name;
        off_t Size;
        std::string Text;
    } cases[] = {
        {"empty", 0, "0"},
        {"small", 1234567, "1,234,567"},
        {"four", 4294967297, "4,294,967,297"},
        {"five", 5368709120, "5,368,709,120"},
    };
    for (const auto& c : cases) {
        Folder.AddFile(c.Name, c.Size);
        const TListEntry entry = Only(Fill(c.Name));
        EXPECT_EQ(Size(entry), c.Text);
        EXPECT_EQ(entry.Size, static_cast<std::uint64_t>(c.Size));
    }
    Folder.AddFolder("sub");
    const TListEntry folder = Only(Fill("sub"));
    EXPECT_EQ(Size(folder), "");
    EXPECT_EQ(folder.Size, 0U);
}

// One scan over files of many times, some sharing a second, so that every entry shows
// its own time whatever entry came before it.
TEST_F(FileList, ModifiedTextIsCutToTheEvenSecond) {
    const struct {
        std::time_t Time;
        long Nanoseconds;
        std::string Text;
    } cases[] = {
        {LocalTime(2024, 1, 15, 13, 45, 31), 999999999, "15/01/2024 13:45:30"},
        {LocalTime(2024, 1, 15, 13, 45, 31), 0, "15/01/2024 13:45:30"},
        {LocalTime(2024, 1, 15, 13, 45, 30), 0, "15/01/2024 13:45:30"},
        {LocalTime(2024, 1, 15, 0, 0, 0), 0, "15/01/2024"},
        {LocalTime(2024, 1, 15, 0, 0, 1), 500, "15/01/2024"},
        {LocalTime(1975, 6, 1, 12, 0, 3), 0, "01/06/1975 12:00:02"},
        {LocalTime(2150, 2, 1, 23, 59, 59), 0, "01/02/2150 23:59:58"},
        {LocalTime(2024, 1, 15, 13, 45, 31), 1, "15/01/2024 13:45:30"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        std::string name(1, 'f');
        name += std::to_string(i);
        Folder.AddFile(name);
        Folder.SetModified(name, cases[i].Time, cases[i].Nanoseconds);
    }
    for (const TListEntry& entry : Fill("")) {
        const auto& c = cases[std::stoul(std::string(entry.Name.substr(1)))];
        EXPECT_EQ(Modified(entry), c.Text) << entry.Name;
        EXPECT_EQ(entry.ModifiedValue, ReadDateTime(c.Text, Locale)) << entry.Name;
    }
}

TEST_F(FileList, SymbolicLinksAreListedAsThemselves) {
    Folder.AddFolder("target");
    ASSERT_EQ(symlink("target", (Folder / "link").c_str()), 0);
    ASSERT_EQ(symlink("nowhere", (Folder / "dangling").c_str()), 0);
    const TListEntries entries = Fill("link,dangling");
    ASSERT_EQ(entries.size(), 2U);
    for (const TListEntry& entry : entries) {
        EXPECT_EQ(entry.Kind, TEntryKind::File) << entry.Name;
        EXPECT_NE(Size(entry), "");
    }
}

// A scan of names and kinds lists the same entries with the same kinds as a full one, a
// link to a folder as a file, and leaves the Size and Modified texts empty.
TEST_F(FileList, NamesAndKindsTellFoldersFromFilesLikeAFullScan) {
    Folder.AddFolder("sub");
    Folder.AddFile("a.txt", 10);
    ASSERT_EQ(symlink("sub", (Folder / "link").c_str()), 0);
    ASSERT_EQ(symlink("nowhere", (Folder / "dangling").c_str()), 0);
    TListEntries lean;
    FillFileList(lean, Folder.Path(), "", Locale, TScanDetail::NamesAndKinds);
    const TListEntries full = Fill("");
    ASSERT_EQ(Names(lean, false), Names(full, false));
    for (std::size_t i = 0; i < lean.size(); ++i) {
        EXPECT_EQ(IsFolder(lean[i]), lean[i].Name == "sub") << lean[i].Name;
        EXPECT_EQ(lean[i].Kind, full[i].Kind) << lean[i].Name;
        EXPECT_EQ(lean[i].Preview, lean[i].Name);
        EXPECT_EQ(Size(lean[i]) + Modified(lean[i]), "") << lean[i].Name;
    }
}

TEST_F(FileList, NameThatIsNotUtf8IsKeptByteForByte) {
    const std::string name = "caf\xE9\xFF.txt";
    Folder.AddFile(name);
    EXPECT_EQ(Names(Fill("")), TNames{name});
    EXPECT_EQ(Names(Fill("caf??.txt")), TNames{name});
}

TEST_F(FileList, UnreadableFolderGivesAnEmptyList) {
    Folder.AddFile("file");
    TListEntries entries(3);
    FillFileList(entries, (Folder / "missing"), "", Locale);
    EXPECT_TRUE(entries.empty());
    FillFileList(entries, (Folder / "file"), "", Locale);
    EXPECT_TRUE(entries.empty());
    FillFileList(entries, "", "", Locale);
    EXPECT_TRUE(entries.empty());
}

TEST_F(FileList, FolderWithoutReadPermissionGivesAnEmptyList) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "root reads a folder without read permission";
    }
    Folder.AddFolder("locked");
    Folder.AddFile("locked/inside");
    ASSERT_EQ(chmod((Folder / "locked").c_str(), 0), 0);
    TListEntries entries;
    FillFileList(entries, (Folder / "locked"), "", Locale);
    chmod((Folder / "locked").c_str(), 0755);
    EXPECT_TRUE(entries.empty());
}

TEST_F(FileList, RefillReplacesEveryEntry) {
    Folder.AddFile("a");
    TListEntries entries = Fill("");
    entries.front().Selected = true;
    Folder.AddFile("b");
    FillFileList(entries, Folder.Path() + "/", "", Locale);
    EXPECT_EQ(Names(entries), (TNames{"a", "b"}));
    EXPECT_TRUE(std::none_of(entries.begin(), entries.end(),
                             [](const TListEntry& entry) { return entry.Selected; }));
}

// The kind the scan reads is what the order and the preview go by, with no icon made: the
// folder comes first, and loses its final dot where the file keeps its name.
TEST_F(FileList, ScannedFolderIsAFolderToTheOrderAndThePreview) {
    Folder.AddFile("a.");
    Folder.AddFolder("z.");
    TListEntries entries = Fill("");
    AlphaSort(entries, TListOrder{.Key = 1});
    ASSERT_EQ(Names(entries, false), (TNames{"z.", "a."}));
    for (TListEntry& entry : entries) {
        entry.Selected = true;
    }
    UpdatePreviews(entries, TRuleSet{});
    EXPECT_EQ(entries[0].Preview, "z");
    EXPECT_EQ(entries[1].Preview, "a.");
}

} // namespace
