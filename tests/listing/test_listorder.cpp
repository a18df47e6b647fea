/*
 * Checks the order of the file list and the header clicks that choose it. Small hand-made lists
 * pin down single rules, such as folders first, ties broken by name and sizes compared as floats.
 * A randomised test then compares AlphaSort with a stable sort driven by ReferenceCompare, which
 * spells out the same rules. The sign of a key gives the direction, and its absolute value is the
 * column's zero-based position plus one.
 */
#include "listing/listorder.h"
#include "testlocale.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>

namespace {

using TNames = std::vector<std::string>;

// Name, Size and Modified, each ascending and descending. There is no 2 because the Preview
// column, at position 1, does not sort.
constexpr int Keys[] = {1, -1, 3, -3, 4, -4};

// The date passes through ReadDateTime, so a text that cannot be read gives the entry the
// UnreadableDateTime value instead of failing.
TListEntry File(const std::string& name, std::uint64_t size = 0,
                const std::string& modified = "01/01/2024 12:00:00") {
    const TListLocale locale = TestLocale();
    TListEntry entry;
    entry.Name = name;
    entry.Preview = name;
    entry.Kind = TEntryKind::File;
    SetFileSize(entry, size);
    entry.ModifiedValue = ReadDateTime(modified, locale);
    return entry;
}

TListEntry Folder(const std::string& name, const std::string& modified = "01/01/2024") {
    TListEntry entry = File(name, 0, modified);
    entry.Kind = TEntryKind::Folder;
    SetFolderSize(entry);
    return entry;
}

// Takes the list by value, so a test can sort one constant list under several keys and start from
// the same order each time.
TNames Sorted(TListEntries entries, int key) {
    AlphaSort(entries, TListOrder{.Key = key});
    TNames names;
    for (const TListEntry& entry : entries) {
        names.emplace_back(entry.Name);
    }
    return names;
}

// Letters compare as upper case, which decides where punctuation falls: '_' (0x5F) comes after 'Z'
// (0x5A), though it would come before 'z' (0x7A). Bytes above ASCII compare unsigned and without
// case folding, so 0xE9 follows both "z" and 0xC9.
TEST(ListOrder, NameComparison) {
    const struct {
        std::string A;
        std::string B;
        int Sign;
    } cases[] = {
        {"abc", "ABC", 0},
        {"a", "b", -1},
        {"Zeta", "alpha", 1},
        {"a_", "aZ", 1},
        {"10", "9", -1},
        {"file", "file1", -1},
        {"", "", 0},
        {"\xE9", "z", 1},
        {"\xE9", "\xC9", 1},
        {"[", "a", 1},
        {"`", "A", 1},
        // Long names, differing past the first eight bytes, by case or not.
        {"photo_000010.jpg", "photo_000009.jpg", 1},
        {"abcdefghijKlmnop", "ABCDEFGHIJkLMNOZ", -1},
        {"Holiday Pictures 2024", "holiday pictures 2024", 0},
        {"holiday pictures 2024", "holiday pictures 2024 (2)", -1},
    };
    for (const auto& c : cases) {
        const int result = CompareNames(c.A, c.B);
        // Only the sign of the result is compared, as the size of a nonzero result carries no
        // meaning here.
        EXPECT_EQ((result > 0) - (result < 0), c.Sign) << c.A << " vs " << c.B;
    }
}

TEST(ListOrder, FoldersFirstUnderEveryKey) {
    const TListEntries entries{File("b.txt", 10, "02/01/2024"), Folder("zeta", "01/01/2020"),
                               File("a.txt", 20, "01/01/2024"), Folder("Alpha", "01/01/2030")};
    const TNames folders{"Alpha", "zeta"};
    for (const int key : Keys) {
        const TNames names = Sorted(entries, key);
        // Looks at the first two names only, in either order, because the order among the folders
        // depends on the key.
        EXPECT_TRUE(std::is_permutation(folders.begin(), folders.end(), names.begin())) << key;
    }
    EXPECT_EQ(Sorted(entries, 1), (TNames{"Alpha", "zeta", "a.txt", "b.txt"}));
    EXPECT_EQ(Sorted(entries, -1), (TNames{"zeta", "Alpha", "b.txt", "a.txt"}));
    // Folders follow the date key among themselves: zeta of 2020 comes before Alpha of 2030,
    // against their name order.
    EXPECT_EQ(Sorted(entries, 4), (TNames{"zeta", "Alpha", "a.txt", "b.txt"}));
    EXPECT_EQ(Sorted(entries, -4), (TNames{"Alpha", "zeta", "b.txt", "a.txt"}));
}

TEST(ListOrder, SizeKeys) {
    const TListEntries entries{File("c", 5), File("a", 5), File("big", 100), Folder("z"),
                               Folder("m")};
    EXPECT_EQ(Sorted(entries, 3), (TNames{"m", "z", "a", "c", "big"}));
    // The descending key turns the sizes round but not the tie-break: "a" stays before "c" at size
    // 5, and the folders, equal in size, stay in ascending name order.
    EXPECT_EQ(Sorted(entries, -3), (TNames{"m", "z", "big", "a", "c"}));

    // Sizes compare at single precision: neighbours above 2^24 can become equal.
    const TListEntries large{File("b", 16777216), File("a", 16777217)};
    EXPECT_EQ(Sorted(large, 3), (TNames{"a", "b"}));
    EXPECT_EQ(Sorted(large, -3), (TNames{"a", "b"}));
    // A float holds 24 significant bits, so 16777217 rounds to 16777216 and the pair above ties,
    // leaving the names to decide. 16777218 is exact, so this pair differs and the direction of
    // the key shows again.
    const TListEntries apart{File("b", 16777216), File("a", 16777218)};
    EXPECT_EQ(Sorted(apart, 3), (TNames{"b", "a"}));
    EXPECT_EQ(Sorted(apart, -3), (TNames{"a", "b"}));
}

TEST(ListOrder, ModifiedKeys) {
    const TListEntries entries{
        File("late", 0, "02/01/2024"),       File("b", 0, "01/01/2024 12:00:00"),
        File("a", 0, "01/01/2024 12:00:00"), File("early", 0, "31/12/2023 23:59:58"),
        File("unreadable", 0, "not a date"),
    };
    // The unreadable date counts as the earliest, so it leads here and comes last under -4. The
    // two equal times stay in ascending name order both ways.
    EXPECT_EQ(Sorted(entries, 4), (TNames{"unreadable", "early", "a", "b", "late"}));
    EXPECT_EQ(Sorted(entries, -4), (TNames{"late", "a", "b", "early", "unreadable"}));
}

TEST(ListOrder, EqualNamesKeepTheirOrder) {
    const TListEntries entries{File("README", 1), File("readme", 2), File("ReadMe", 3)};
    EXPECT_EQ(Sorted(entries, 1), (TNames{"README", "readme", "ReadMe"}));
    // A descending sort must not be an ascending one read backwards, since that would also reverse
    // these equal names.
    EXPECT_EQ(Sorted(entries, -1), (TNames{"README", "readme", "ReadMe"}));
}

// The order written out plainly: folders first, then the key's values, then the names.
int ReferenceCompare(const TListEntry& a, const TListEntry& b, int key) {
    const bool aFolder = a.Kind == TEntryKind::Folder;
    const bool bFolder = b.Kind == TEntryKind::Folder;
    if (aFolder != bFolder) {
        return aFolder ? -1 : 1;
    }
    // Swapping the operands reverses only what is compared through x and y. The tie-break at the
    // end uses a and b, so names ascend there under either sign, while the name keys themselves do
    // reverse.
    const TListEntry& x = key > 0 ? a : b;
    const TListEntry& y = key > 0 ? b : a;
    int compared = 0;
    switch (std::abs(key)) {
    case 3:
        compared = (static_cast<float>(x.Size) > static_cast<float>(y.Size)) -
                   (static_cast<float>(x.Size) < static_cast<float>(y.Size));
        break;
    case 4:
        // Two comparisons instead of a subtraction, which could overflow with dates as far apart
        // as those of the random lists.
        compared = (x.ModifiedValue > y.ModifiedValue) - (x.ModifiedValue < y.ModifiedValue);
        break;
    default:
        return CompareNames(x.Name, y.Name);
    }
    return compared != 0 ? compared : CompareNames(a.Name, b.Name);
}

// The sort against a plain stable sort by the order written out, on random lists whose names
// share long prefixes and differ in case, and whose sizes and dates tie often and reach the
// ends of their ranges: the same entries in the same order, ties kept in list order. The
// longer lists have runs of equal keys long enough to be sorted by their names' bytes. An
// entry whose kind is not read yet sorts among the files.
TEST(ListOrder, SortsAsAStableSortByTheComparison) {
    // The fixed seed gives the same lists on every run, so a failing key, round and row can be
    // reproduced.
    std::mt19937 random(7);
    const std::string prefixes[] = {"", "a", "photo_from_the_trip_", "PHOTO_FROM_THE_TRIP_x"};
    const std::string letters = "aAbB_.9z";
    const std::uint64_t sizes[] = {0, 3, 16777216, 16777217, 1ULL << 40, UINT64_MAX};
    const TLocalSeconds dates[] = {UnreadableDateTime, -86400, 0, 2, INT64_MAX};
    for (int round = 0; round < 40; ++round) {
        TListEntries entries;
        const std::uint64_t count = round % 4 == 0 ? 3000 : 300;
        for (std::uint64_t id = 0; id < count; ++id) {
            std::string name = prefixes[random() % std::size(prefixes)];
            for (std::size_t length = random() % 12; length > 0; --length) {
                name += letters[random() % letters.size()];
            }
            TListEntry entry =
                random() % 10 == 0 ? Folder(name) : File(name, sizes[random() % std::size(sizes)]);
            entry.ModifiedValue = dates[random() % std::size(dates)];
            // Records the place in the unsorted list. Names, sizes and dates repeat, so this
            // number is what tells tied entries apart when the two results are compared.
            entry.ListedInode = id;
            if (entry.Kind == TEntryKind::File && random() % 8 == 0) {
                entry.Kind = TEntryKind::Unread;
            }
            entries.push_back(std::move(entry));
        }
        for (const int key : Keys) {
            const TListOrder order{.Key = key};
            // Both sorts start from the unsorted list for each key; sorting the previous key's
            // result would change the order in which ties must stay.
            TListEntries expected = entries;
            std::stable_sort(expected.begin(), expected.end(),
                             [&](const TListEntry& a, const TListEntry& b) {
                                 return ReferenceCompare(a, b, key) < 0;
                             });
            TListEntries sorted = entries;
            AlphaSort(sorted, order);
            // Stops the test on a difference in length, because the loop below uses one index for
            // both lists.
            ASSERT_EQ(sorted.size(), expected.size());
            for (std::size_t i = 0; i < sorted.size(); ++i) {
                ASSERT_EQ(sorted[i].ListedInode, expected[i].ListedInode)
                    << "key " << key << ", round " << round << ", row " << i;
            }
        }
    }
}

// Clicking the column already sorted by flips the sign of the key. Another column starts ascending
// even when the old key was descending, as in -3 with column 3 giving 4. A change of order asks
// for new previews only in number mode.
TEST(ColumnClick, KeysCaptionsAndPreviewRequests) {
    EXPECT_EQ(HeaderCaptions(1), (THeaderCaptions{"Name +", "Preview", "Size", "Modified"}));

    const struct {
        int Key;
        int Column;
        int NewKey;
        THeaderCaptions Captions;
    } cases[] = {
        {1, 0, -1, {"Name -", "Preview", "Size", "Modified"}},
        {-1, 0, 1, {"Name +", "Preview", "Size", "Modified"}},
        {1, 2, 3, {"Name", "Preview", "Size +", "Modified"}},
        {3, 2, -3, {"Name", "Preview", "Size -", "Modified"}},
        {-3, 2, 3, {"Name", "Preview", "Size +", "Modified"}},
        {-3, 3, 4, {"Name", "Preview", "Size", "Modified +"}},
        {4, 3, -4, {"Name", "Preview", "Size", "Modified -"}},
        {-4, 0, 1, {"Name +", "Preview", "Size", "Modified"}},
    };
    for (const auto& c : cases) {
        for (const bool numberMode : {false, true}) {
            const TColumnClick click = ClickColumn(c.Key, c.Column, numberMode);
            EXPECT_TRUE(click.Changed);
            EXPECT_EQ(click.Key, c.NewKey);
            EXPECT_EQ(click.Captions, c.Captions);
            EXPECT_EQ(click.RequestPreview, numberMode);
        }
    }
    // The Preview column leaves the key alone, and so asks for no new previews even in number
    // mode.
    for (const int key : Keys) {
        const TColumnClick click = ClickColumn(key, 1, true);
        EXPECT_FALSE(click.Changed);
        EXPECT_EQ(click.Key, key);
        EXPECT_FALSE(click.RequestPreview);
    }
}

} // namespace
