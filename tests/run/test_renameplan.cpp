#include "listing/previewpass.h"
#include "run/renameplan.h"
#include "tests/run/planwords.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// An entry as "name" (unselected), "name>preview" (selected) or "name=" (selected, keeping
// its name).
TListEntry Entry(const std::string& text) {
    TListEntry entry;
    const std::size_t arrow = text.find('>');
    entry.Selected = arrow != std::string::npos || text.back() == '=';
    entry.Name = text.substr(0, arrow != std::string::npos ? arrow : text.find('='));
    entry.Preview = arrow != std::string::npos ? text.substr(arrow + 1) : entry.Name;
    return entry;
}

TListEntries Entries(const std::vector<std::string>& texts) {
    TListEntries entries;
    for (const std::string& text : texts) {
        entries.push_back(Entry(text));
    }
    return entries;
}

TRenamePlan Plan(const std::vector<std::string>& texts, std::vector<std::string> unlisted = {},
                 std::size_t nameLimit = 255, bool ignoresCase = false) {
    return PlanRenames(Entries(texts), TUnlistedNames{std::move(unlisted)}, nameLimit, ignoresCase);
}

struct TConflictCase {
    const char* What;
    std::vector<std::string> Entries;
    std::vector<std::string> Unlisted;
    const char* Conflicts;
};

TEST(RenamePlan, FindsEveryKindOfConflict) {
    const TConflictCase cases[] = {
        {"free names", {"a>x", "b", "c>y", "d="}, {}, "...."},
        {"held by an unselected entry", {"a>b", "b"}, {}, "T."},
        {"held by an entry keeping its name", {"a>b", "b="}, {}, "T."},
        {"held by an unlisted name", {"a>hidden"}, {"hidden", "other"}, "T"},
        {"the same new name", {"a>x", "b", "c>x", "d>x"}, {}, "S.SS"},
        {"listed twice", {"a>x", "a>y", "a"}, {}, ".L."},
        {"the first selected listing counts", {"a", "a>x", "a>y"}, {}, "..L"},
        {"a second listing never frees the name", {"a=", "a>x", "b>a"}, {}, ".LT"},
        {"an invalid name", {"a>", "b>.", "c>..", "d>e/f", "g>..."}, {}, "IIII."},
        {"a chain onto a taken name", {"a>b", "b>c", "c>d", "d"}, {}, "TTT."},
        {"a chain onto a conflict", {"a>b", "b>", "c>d", "d>e", "e>x", "f>x"}, {}, "TITTSS"},
        {"a chain onto a second listing", {"a>b", "b>x", "b>y"}, {}, "..L"},
        {"a cycle with a conflict", {"a>b", "b>c", "c>a", "d>a"}, {}, "TTSS"},
        {"a chain into a cycle", {"x>a", "a>b", "b>a"}, {}, "STS"},
    };
    for (const TConflictCase& c : cases) {
        const TRenamePlan plan = Plan(c.Entries, c.Unlisted);
        EXPECT_EQ(Conflicts(plan), c.Conflicts) << c.What;
        // A second listing is a notice, neither a conflict nor a change.
        const std::string letters = c.Conflicts;
        const auto count = [&](char letter) {
            return static_cast<std::size_t>(std::count(letters.begin(), letters.end(), letter));
        };
        const std::size_t secondListings = count('L');
        EXPECT_EQ(plan.ConflictCount, letters.size() - count('.') - secondListings) << c.What;
        const auto moves = [](const std::string& entry) {
            return entry.find('>') != std::string::npos;
        };
        EXPECT_EQ(plan.ChangeCount, static_cast<std::size_t>(
                                        std::count_if(c.Entries.begin(), c.Entries.end(), moves)) -
                                        secondListings)
            << c.What;
        EXPECT_EQ(plan.AnyNameListedTwice, secondListings > 0) << c.What;
    }
    // A name with a NUL byte, and the folder's length limit.
    TListEntries entries = Entries({"a>x", "b>yy", "c>zzz"});
    entries[0].Preview = std::string("x\0y", 3);
    EXPECT_EQ(Conflicts(PlanRenames(entries, {}, 2)), "I.I");
}

struct TOrderCase {
    const char* What;
    std::vector<std::string> Entries;
    const char* Steps;
};

TEST(RenamePlan, RenamesChainsFromTheirFreeEndAndCyclesThroughATemporaryName) {
    const TOrderCase cases[] = {
        {"the list order", {"a>x", "b", "c=", "d>", "e>y"}, "0r 1p 2k 3c 4r"},
        {"a name freed before", {"a>x", "b>a"}, "0r 1r"},
        {"a shift", {"f1>f2", "f2>f3", "f3>f4"}, "2r 1r 0r"},
        {"a chain met halfway", {"x", "b>c", "a>b", "c>d"}, "0p 3r 1r 2r"},
        {"a swap", {"a>b", "b>a", "z"}, "0t 1r 0f 2p"},
        {"a three-cycle", {"a>b", "c>a", "b>c"}, "0t 1r 2r 0f"},
        {"two cycles", {"b>a", "c>d", "a>b", "d>c"}, "0t 2r 0f 1t 3r 1f"},
        {"a conflict keeps its place", {"a>b", "q>", "b>c"}, "2r 0r 1c"},
        {"a second listing is only counted", {"a>x", "a>y", "b", "b="}, "0r 1p 2p 3k"},
    };
    for (const TOrderCase& c : cases) {
        EXPECT_EQ(Steps(Plan(c.Entries)), c.Steps) << c.What;
    }
}

struct TCaseFoldingCase {
    const char* What;
    std::vector<std::string> Entries;
    std::vector<std::string> Unlisted;
    // The conflicts and steps in a folder that ignores letter case, then in one that keeps it.
    const char* ConflictsIgnoringCase;
    const char* StepsIgnoringCase;
    const char* ConflictsKeepingCase;
    const char* StepsKeepingCase;
};

// In a folder that ignores letter case names equal but for case are one name: a clash in
// case alone is a conflict, chains and cycles run through such names, and a rename in case
// alone goes through a temporary name. A folder that keeps case sees none of it.
TEST(RenamePlan, ComparesNamesAsAFolderThatIgnoresCaseDoes) {
    const TCaseFoldingCase cases[] = {
        {"a case-only rename",
         {"IMG_0001.JPG>img_0001.jpg", "x"},
         {},
         "..",
         "0t 0f 1p",
         "..",
         "0r 1p"},
        {"a listed name in other case", {"a.jpg>b.jpg", "B.JPG"}, {}, "T.", "0c 1p", "..", "0r 1p"},
        {"an unlisted name in other case",
         {"a.jpg>b.jpg"},
         {"B.JPG", "C.JPG"},
         "T",
         "0c",
         ".",
         "0r"},
        {"new names equal but for case", {"a>x", "b>X"}, {}, "SS", "0c 1c", "..", "0r 1r"},
        {"a chain through other case", {"a>B", "b>c"}, {}, "..", "1r 0r", "..", "0r 1r"},
        {"a swap through other case", {"a>B", "b>A"}, {}, "..", "0t 1r 0f", "..", "0r 1r"},
        {"non-ASCII letters",
         {"x>É.jpg", "é.jpg", "É.PNG>é.png"},
         {},
         "T..",
         "0c 1p 2t 2f",
         "...",
         "0r 1p 2r"},
        {"two names the folder keeps apart",
         {"a.jpg>d", "A.JPG", "x>a.JPG"},
         {},
         "..T",
         "0r 1p 2c",
         "...",
         "0r 1p 2r"},
    };
    for (const TCaseFoldingCase& c : cases) {
        const TRenamePlan ignoring = Plan(c.Entries, c.Unlisted, 255, true);
        EXPECT_EQ(Conflicts(ignoring), c.ConflictsIgnoringCase) << c.What;
        EXPECT_EQ(Steps(ignoring), c.StepsIgnoringCase) << c.What;
        EXPECT_FALSE(ignoring.AnyNameListedTwice) << c.What;
        const TRenamePlan keeping = Plan(c.Entries, c.Unlisted);
        EXPECT_EQ(Conflicts(keeping), c.ConflictsKeepingCase) << c.What;
        EXPECT_EQ(Steps(keeping), c.StepsKeepingCase) << c.What;
    }
}

TEST(RenamePlan, GivesEveryConflictItsReason) {
    EXPECT_EQ(ConflictReason(rcNone), "");
    EXPECT_EQ(ConflictReason(rcTaken), "taken by an existing file");
    EXPECT_EQ(ConflictReason(rcSameNewName), "the same new name as another entry");
    EXPECT_EQ(ConflictReason(rcListedTwice), "listed twice");
    EXPECT_EQ(ConflictReason(rcInvalidName), "not a valid name");
}

// A list long enough that the name table is split into parts and the work among threads:
// conflicts, chains and second listings between entries far apart are found as in a short
// list. Every entry keeps its name but a few.
TEST(RenamePlan, FindsConflictsAndChainsAcrossALongList) {
    constexpr std::size_t count = 200000;
    const auto name = [](std::size_t row) { return std::string("n").append(std::to_string(row)); };
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < count; ++i) {
        texts.push_back(name(i).append("="));
    }
    const auto move = [&](std::size_t row, const std::string& to) {
        texts[row] = name(row).append(">").append(to);
    };
    move(3, "dup");
    move(150000, "dup");
    texts[190000] = "n190000";
    move(10, "n190000");
    move(120000, "n10");
    move(100, "n180000");
    move(180000, "fresh");
    texts[199999] = "n50>other";

    const TRenamePlan plan = Plan(texts);

    std::string expected(count, '.');
    for (const std::size_t row : {3, 150000}) {
        expected[row] = 'S';
    }
    for (const std::size_t row : {10, 120000}) {
        expected[row] = 'T';
    }
    expected[199999] = 'L';
    EXPECT_EQ(Conflicts(plan), expected);
    EXPECT_EQ(plan.ConflictCount, 4u);
    EXPECT_EQ(plan.ChangeCount, 6u);
    EXPECT_TRUE(plan.AnyNameListedTwice);
    const auto stepAt = [&](std::size_t row, TRenameStepKind kind) {
        return std::find_if(plan.Steps.begin(), plan.Steps.end(), [&](const TRenameStep& step) {
            return step.Position == row && step.Kind == kind;
        });
    };
    EXPECT_LT(stepAt(180000, rsRename), stepAt(100, rsRename));
    EXPECT_EQ(plan.Steps.size(), count);
}

// The keys that a preview pass reads as it writes the Previews give the plan that reading
// the entries afterwards gives, on a list that the pass splits among threads, in a folder
// that keeps letter case and in one that ignores it; lower-casing the list clashes alike in
// both.
TEST(RenamePlan, KeysReadByThePreviewPassGiveTheSamePlan) {
    constexpr std::size_t count = 200000;
    for (const bool ignoresCase : {false, true}) {
        TListEntries entries(count);
        for (std::size_t i = 0; i < count; ++i) {
            entries[i].Name = entries[i].Preview =
                std::string("f").append(std::to_string(i)).append(".txt");
            entries[i].Selected = i % 5 != 0;
        }
        entries[7].Name = "F150001.txt"; // lower-cased onto a name that stays
        entries[11].Name = "DUP.txt";    // the same new name as the entry below
        entries[160001].Name = "Dup.txt";
        TRuleSet rules;
        rules.NameMode = tmLowerCase;
        TEntryKeys keys(count, 255, ignoresCase);
        TPreviewSources sources;
        sources.Previewed = [&](std::size_t row, const TListEntry& entry) {
            keys.Read(row, entry);
        };

        UpdatePreviews(entries, TPreparedRules(rules), sources);
        const TRenamePlan fromPass = PlanRenames(entries, {}, std::move(keys));
        const TRenamePlan afterwards = PlanRenames(entries, {}, 255, ignoresCase);

        EXPECT_EQ(Conflicts(fromPass), Conflicts(afterwards)) << ignoresCase;
        EXPECT_EQ(Steps(fromPass), Steps(afterwards)) << ignoresCase;
        EXPECT_EQ(fromPass.ChangeCount, 3u) << ignoresCase;
        EXPECT_EQ(fromPass.ConflictCount, 3u) << ignoresCase;
        EXPECT_EQ(fromPass.Conflicts[7], rcTaken) << ignoresCase;
        EXPECT_EQ(fromPass.Conflicts[160001], rcSameNewName) << ignoresCase;
    }
}

} // namespace
