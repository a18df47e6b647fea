#include "rules/findreplace.h"
#include "rules/rules.h"
#include "tests/rules/ruletesthelpers.h"

#include <gtest/gtest.h>
#include <utility>

namespace {

TRuleSet NameFind(std::string find, std::string replacement) {
    TRuleSet rules = NameRule(tmNameFindReplace, std::move(replacement));
    rules.NameFindStr = std::move(find);
    return rules;
}

TRuleSet ExtensionFind(std::string find, std::string replacement,
                       int mode = tmExtensionFindReplace) {
    TRuleSet rules = ExtensionRule(mode, std::move(replacement));
    rules.ExtensionFindStr = std::move(find);
    return rules;
}

struct Case {
    const char* Find;
    const char* Replacement;
    const char* Input;
    const char* Expected;
};

// The name rule; the extension rule shares its code and has its own test below.
TEST(FindReplace, NameRuleCases) {
    const Case cases[] = {
        // A plain find: every occurrence, left to right, without overlap, byte for byte.
        {"-", "_", "a-b-c.txt", "a_b_c.txt"},
        {"IMG_", "photo-", "IMG_1234.jpg", "photo-1234.jpg"},
        {"x", "y", "photo.jpg", "photo.jpg"},
        {"aa", "b", "aaa.txt", "ba.txt"},
        {"photo", "x", "Photo.jpg", "Photo.jpg"},
        {"", "x", "photo.jpg", "photo.jpg"},
        {"a", "b", "a.a", "b.a"},
        {"$1", "$2$$", "a$1.txt", "a$2$$.txt"},
        {"/", "x", "a.txt", "a.txt"},
        {"\xE9", "e", "caf\xE9.txt", "cafe.txt"},
        // Patterns: every match, with groups; "^", "$" and "\\b" see the whole part.
        {"/IMG_(\\d+)/", "photo-$1", "IMG_1234.jpg", "photo-1234.jpg"},
        {"/(\\d+)-(\\d+)-(\\d+)/", "$3-$2-$1", "2024-05-17 trip.jpg", "17-05-2024 trip.jpg"},
        {"/b+/", "[$0]", "abbcb.txt", "a[bb]c[b].txt"},
        {"/price/", "$$5", "price.txt", "$5.txt"},
        {"/a/", "$x$", "a.txt", "$x$.txt"},
        {"/(a)?b/", "[$1]", "b.txt", "[].txt"},
        {"/b/", "[$2]", "b.txt", "[].txt"},
        {"/photo/i", "pic", "Photo PHOTO.jpg", "pic pic.jpg"},
        {"/photo/", "pic", "Photo.jpg", "Photo.jpg"},
        {"/^a/", "b", "aaa.txt", "baa.txt"},
        {"/a$/", "b", "aaa.txt", "aab.txt"},
        {"/\\bx/", "y", "xx x.txt", "yx y.txt"},
        {"/x*/", "-", "abc.txt", "-a-b-c-.txt"},
        {"/x*/", "-", "axxb.txt", "-a-b-.txt"},
        {"/x*/", "-", "\xC3\xA9.txt", "-\xC3\xA9-.txt"},
        {"/^.$/", "e", "\xC3\xA9.txt", "e.txt"},
        {"/^.{9}$/", "x", "abcdefgh\xC3\xA9.txt", "x.txt"},
        {"/a/b/", "c", "a.txt", "a.txt"},
        // A name that is not UTF-8 is matched byte by byte and keeps what no match covers.
        {"/^.{4}$/", "x", "caf\xE9.txt", "x.txt"},
        {"/^.{9}$/", "x", "abcdefgh\xE9.txt", "x.txt"},
        {"/t/", "T", "\xE9t\xE9.txt", "\xE9T\xE9.txt"},
        {"/x*/", "-", "\xE9z.txt", "-\xE9-z-.txt"},
        {"/\xC3\xA9/", "e", "\xC3\xA9\xFF.txt", "e\xFF.txt"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ApplyNameRule(NameFind(c.Find, c.Replacement), c.Input), c.Expected)
            << "find " << c.Find << ", replace " << c.Replacement << ", in " << c.Input;
    }
}

TEST(FindReplace, APatternThatDoesNotCompileChangesNothing) {
    for (const char* find : {"/(a/", "/a{2,1}/", "/[a/i", "/a**/"}) {
        EXPECT_EQ(ApplyNameRule(NameFind(find, "x"), "(a.txt"), "(a.txt") << find;
        const TRuleSet rules = NameFind(find, "x");
        EXPECT_NE(TPreparedRules(rules).NameFindReplace().Error(), "") << find;
    }
    // A find text that another mode leaves unused is not compiled.
    TRuleSet prefix = NameFind("/(a/", "x");
    prefix.NameMode = tmPrefix;
    EXPECT_EQ(TPreparedRules(prefix).NameFindReplace().Error(), "");
}

// Backtracking engines take exponential time here; RE2 is linear.
TEST(FindReplace, ANestedRepetitionAgainstALongNameFinishes) {
    const std::string as(5000, 'a');
    EXPECT_EQ(ApplyNameRule(NameFind("/(a+)+$/", "x"), as + "b.txt"), as + "b.txt");
    EXPECT_EQ(ApplyNameRule(NameFind("/(a+)+$/", "x"), as + ".txt"), "x.txt");
}

// The extension list keeps its empty item at 14; "Find and Replace" is its item 15, and the
// name list's 15 is "Pattern", which finds nothing.
TEST(FindReplace, TheExtensionRuleWorksOnTheExtensionAlone) {
    EXPECT_EQ(ApplyExtensionRule(ExtensionFind("/^jpe?g$/i", "jpg"), "photo.JPEG"), "photo.jpg");
    EXPECT_EQ(ApplyExtensionRule(ExtensionFind("/^jpe?g$/i", "jpg"), "jpeg.Jpg"), "jpeg.jpg");
    EXPECT_EQ(ApplyExtensionRule(ExtensionFind("/^jpe?g$/i", "jpg"), "a.jpeg2"), "a.jpeg2");
    EXPECT_EQ(ApplyExtensionRule(ExtensionFind("jpeg", "jpg", 14), "a.jpeg"), "a.jpeg");
    TRuleSet nameFifteen = NameFind("a", "{name}");
    nameFifteen.NameMode = tmExtensionFindReplace;
    EXPECT_EQ(ApplyNameRule(nameFifteen, "a.a"), "a.a");
}

TEST(FindReplace, InThePipeline) {
    // A "." brought into the extension moves the split for the number rule after it.
    TRuleSet dotAndNumber = ExtensionFind("gz", "gz.bak");
    dotAndNumber.NumberMode = nmExtensionSuffix;
    EXPECT_EQ(ComputePreview(dotAndNumber, "a.tar.gz", 0, false), "a.tar.gz.bak1");
    // The final-dot mend as for any other mode.
    EXPECT_EQ(ComputePreview(NameFind("", "x"), "readme", 0, false), "readme");
    EXPECT_EQ(ComputePreview(NameFind("me", "you"), "readme", 0, false), "readyou");
    EXPECT_EQ(ComputePreview(NameFind("/e/", ""), "readme.", 0, true), "radm");
}

// One prepared rule set serves a whole pass: UTF-8 names and others, in any order.
TEST(FindReplace, OnePreparedRuleSetServesEveryNameOfAPass) {
    const TRuleSet rules = NameFind("/^(.)(.*)$/", "$2$1");
    const TPreparedRules prepared(rules);
    const std::pair<const char*, const char*> names[] = {
        {"abc.txt", "bca.txt"},
        {"\xE9lan.txt", "lan\xE9.txt"},
        {"\xC3\xA9lan.txt", "lan\xC3\xA9.txt"},
        {"\xE9t\xE9.txt", "t\xE9\xE9.txt"},
        {"xyz", "yzx"},
    };
    for (const auto& [name, expected] : names) {
        EXPECT_EQ(ComputePreview(prepared, name, 0, false), expected) << name;
    }
}

TEST(FindReplace, CheckFindTextTellsPatternsAndTheEnginesMessage) {
    struct Check {
        const char* Find;
        bool IsPattern;
        bool Compiles;
    };
    const Check checks[] = {
        {"", false, true},      {"-", false, true},      {"/", false, true},
        {"/i", false, true},    {"/a/I", false, true},   {"//", true, true},
        {"/a/i", true, true},   {"/a/b/", true, true},   {"/a(/", true, false},
        {"/[a/i", true, false}, {"/\xE9/", true, false},
    };
    for (const Check& c : checks) {
        const TFindTextCheck check = CheckFindText(c.Find);
        EXPECT_EQ(check.IsPattern, c.IsPattern) << c.Find;
        EXPECT_EQ(check.Error.empty(), c.Compiles) << c.Find << ": " << check.Error;
    }
    EXPECT_NE(CheckFindText("/a(/").Error.find("missing )"), std::string::npos);
}

} // namespace
