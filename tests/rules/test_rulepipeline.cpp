#include "rules/rules.h"
#include "tests/rules/ruletesthelpers.h"

#include <gtest/gtest.h>

namespace {

TEST(SplitFileName, SeparatesAtTheLastDotUnlessABackslashOrColonFollows) {
    struct Case {
        const char* FileName;
        const char* NamePart;
        const char* ExtensionPart;
    };
    const Case cases[] = {
        {"photo.jpg", "photo", "jpg"},
        {"archive.tar.gz", "archive.tar", "gz"},
        {".htaccess", "", "htaccess"},
        {"readme", "readme", ""},
        {"name.", "name", ""},
        {"name..", "name.", ""},
        {"a.txt\\x", "a.txt\\x", ""},
        {"a.b:c", "a.b:c", ""},
        {"", "", ""},
        {".", "", ""},
    };
    for (const Case& c : cases) {
        const TFileNameParts parts = SplitFileName(c.FileName);
        EXPECT_EQ(parts.NamePart, c.NamePart) << c.FileName;
        EXPECT_EQ(parts.ExtensionPart, c.ExtensionPart) << c.FileName;
    }
}

// One row per rule set, one column per entry. A file whose name the rules changed loses a
// final dot, as a folder always does.
TEST(ComputePreview, WorkedExamplesForFilesAndFolders) {
    struct Entry {
        const char* Name;
        bool IsFolder;
    };
    const Entry entries[] = {{"photo.jpg", false}, {"archive.tar.gz", false}, {".htaccess", false},
                             {"readme", false},    {"readme", true},          {"name.", false},
                             {"name.", true}};
    struct Row {
        const char* Rules;
        TRuleSet RuleSet;
        const char* Previews[7];
    };
    TRuleSet numberSuffix = NumberRule(nmNameSuffix, 1, 1, 3);
    const Row rows[] = {
        {"none active",
         TRuleSet{},
         {"photo.jpg", "archive.tar.gz", ".htaccess", "readme", "readme", "name.", "name"}},
        {"name Prefix new_",
         NameRule(tmPrefix, "new_"),
         {"new_photo.jpg", "new_archive.tar.gz", "new_.htaccess", "new_readme", "new_readme",
          "new_name", "new_name"}},
        {"name Upper Case",
         NameRule(tmUpperCase),
         {"PHOTO.jpg", "ARCHIVE.TAR.gz", ".htaccess", "README", "README", "NAME", "NAME"}},
        {"extension Replace, empty text",
         ExtensionRule(tmReplace),
         {"photo", "archive.tar", "", "readme", "readme", "name.", "name"}},
        {"extension Suffix txt",
         ExtensionRule(tmSuffix, "txt"),
         {"photo.jpgtxt", "archive.tar.gztxt", ".htaccesstxt", "readme.txt", "readme.txt",
          "name.txt", "name.txt"}},
        {"extension index 14",
         ExtensionRule(14),
         {"photo.jpg", "archive.tar.gz", ".htaccess", "readme", "readme", "name.", "name"}},
        {"number Name Suffix 1/1/3",
         numberSuffix,
         {"photo001.jpg", "archive.tar001.gz", "001.htaccess", "readme001", "readme001", "name001",
          "name001"}},
        {"remove duplicated spaces",
         SpecialRules(false, true),
         {"photo.jpg", "archive.tar.gz", ".htaccess", "readme", "readme", "name.", "name"}},
    };
    for (const Row& row : rows) {
        for (std::size_t i = 0; i < std::size(entries); ++i) {
            EXPECT_EQ(ComputePreview(row.RuleSet, entries[i].Name, 0, entries[i].IsFolder),
                      row.Previews[i])
                << row.Rules << " on " << entries[i].Name
                << (entries[i].IsFolder ? " (folder)" : " (file)");
        }
    }
}

TEST(ComputePreview, EachRuleSplitsWhatTheRuleBeforeItProduced) {
    TRuleSet suffixAndUnderscores = NameRule(tmSuffix, "_copy");
    suffixAndUnderscores.NonLettersNumbersToSpaces = true;
    TRuleSet extensionAndNumber = ExtensionRule(tmSuffix, ".old");
    extensionAndNumber.NumberMode = nmExtensionSuffix;
    TRuleSet backslashAndNumber = extensionAndNumber;
    backslashAndNumber.ExtensionValueStr = "\\x";

    EXPECT_EQ(ComputePreview(suffixAndUnderscores, "photo.jpg", 0, false), "photo copy.jpg");
    EXPECT_EQ(ComputePreview(extensionAndNumber, "a.txt", 0, false), "a.txt.old1");
    EXPECT_EQ(ComputePreview(backslashAndNumber, "a.txt", 0, false), "a.txt\\x.1");
    EXPECT_EQ(ComputePreview(NameRule(tmSuffix, ".bak"), "readme", 0, false), "readme.bak");
    EXPECT_EQ(ComputePreview(NameRule(tmSuffix, ".bak"), "readme", 0, true), "readme.bak");
}

TEST(ComputePreview, FinalDots) {
    const TRuleSet none;
    // A folder loses one final dot even with no rule active; a file keeps its own.
    EXPECT_EQ(ComputePreview(none, "x..", 0, true), "x.");
    EXPECT_EQ(ComputePreview(none, "x..", 0, false), "x..");
    // A mode list with nothing chosen leaves the name unsplit.
    EXPECT_EQ(ComputePreview(NameRule(-1), "readme", 0, false), "readme");
    EXPECT_EQ(ApplyNameRule(NameRule(-1), "readme"), "readme");
    // The rules themselves still give the joined form; only the preview drops the dot.
    EXPECT_EQ(ApplyExtensionRule(ExtensionRule(14), "readme"), "readme.");
    EXPECT_EQ(ApplySpecialRules(SpecialRules(true, false), "readme"), "readme.");
    // A file renamed to a name ending in two dots loses only the last one.
    EXPECT_EQ(ComputePreview(NameRule(tmSuffix, "."), "a", 0, false), "a.");
    // A folder named .htaccess previews as an empty name when its extension is emptied.
    EXPECT_EQ(ComputePreview(ExtensionRule(tmReplace), ".htaccess", 0, true), "");
}

} // namespace

namespace {

// The pattern makes the name part; the extension rule, the number and the clean-ups follow
// as for any name mode. A field without its value leaves the whole name as it is.
TEST(ComputePreview, ThePatternComesFirstInThePipeline) {
    TRuleSet rules = NameRule(tmNamePattern, "{artist}__{title}_");
    rules.ExtensionMode = tmUpperCase;
    rules.NumberMode = nmNameSuffix;
    rules.NumberPad = 2;
    rules.NonLettersNumbersToSpaces = true;
    rules.RemoveDuplicatedSpaces = true;
    const TPreparedRules prepared(rules);
    TPatternValues values;
    values.Artist = "Nina";
    values.Title = "Sinnerman";
    TPatternOutcome outcome;
    EXPECT_EQ(ComputePreview(prepared, "04.mp3", 2, false, values, {}, outcome),
              "Nina Sinnerman 03.MP3");
    EXPECT_EQ(outcome.Conflict, "");

    values.Artist.reset();
    EXPECT_EQ(ComputePreview(prepared, "04.mp3", 2, false, values, {}, outcome), "04.mp3");
    EXPECT_EQ(outcome.Conflict, "no artist tag");
    EXPECT_EQ(ComputePreview(rules, "04.mp3", 2, false), "04.mp3");
}

} // namespace
