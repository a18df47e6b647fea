/*
 * Pins the tables of transform modes and number modes by index. The captions of both transform
 * lists are gathered through the lookup functions and compared whole, so an inserted, dropped or
 * moved item fails the test. After that, single lookups check which kind of value a mode takes and
 * what lies outside the lists.
 */
#include "rules/modetable.h"
#include "rules/ruleset.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Captions(TTransformList list) {
    std::vector<std::string> captions;
    for (int index = 0; index < TransformModeCount(list); ++index) {
        const TTransformModeRow* row = TransformModeAt(list, index);
        // A null row inside the count becomes a visible caption, so a gap fails the comparison
        // instead of being dereferenced.
        captions.emplace_back(row != nullptr ? row->Caption : "<missing>");
    }
    return captions;
}

// The item indexes are what settings files hold: they never move.
TEST(ModeTable, ListsKeepTheIndexesOfTheSettingsFiles) {
    std::vector<std::string> name{
        "[no change]", "Prefix",     "Infix", "Suffix",  "Replace",    "Left",       "Right",
        "Left Trim",   "Right Trim", "Swap",  "Reverse", "Upper Case", "Lower Case", "Proper Case"};
    // Copied while it holds just the shared items 0 to 13; taken any later, the extension list
    // would inherit the name list's own tail.
    std::vector<std::string> extension = name;
    name.emplace_back("Find and Replace");
    name.emplace_back("Pattern");
    extension.emplace_back("");
    extension.emplace_back("Find and Replace");
    EXPECT_EQ(Captions(TTransformList::Name), name);
    EXPECT_EQ(Captions(TTransformList::Extension), extension);
    EXPECT_EQ(TransformModeAt(TTransformList::Name, tmNameFindReplace)->Value,
              TModeValue::FindAndText);
    EXPECT_EQ(TransformModeAt(TTransformList::Extension, tmExtensionFindReplace)->Value,
              TModeValue::FindAndText);
    EXPECT_EQ(TransformModeAt(TTransformList::Extension, 14)->Value, TModeValue::Nothing);
    EXPECT_EQ(TransformModeAt(TTransformList::Name, tmInfix)->Value, TModeValue::TextAndCount);
    EXPECT_EQ(TransformModeAt(TTransformList::Name, tmLeft)->Value, TModeValue::Count);
    EXPECT_EQ(TransformModeAt(TTransformList::Name, tmNamePattern)->Value, TModeValue::Text);
    // Both lists hold items 0 to 15, so -1 and 16 are the nearest indexes outside.
    for (const int index : {-1, 16}) {
        EXPECT_EQ(TransformModeAt(TTransformList::Name, index), nullptr) << index;
    }
    EXPECT_EQ(TransformModeAt(TTransformList::Extension, 16), nullptr);
    EXPECT_EQ(NumberModes.size(), static_cast<std::size_t>(nmExtensionReplace + 1));
    EXPECT_EQ(NumberModes[nmExtensionPrefix], "Extension Prefix");
}

} // namespace
