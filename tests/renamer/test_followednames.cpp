#include "renamer/followednames.h"
#include "tests/renamer/renamerfixture.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

class HandEdits : public TRenamerFixture {
protected:
    HandEdits() {
        for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
            WriteFile(Folder / name, name);
        }
        Renamer.Refill(Folder.Path(), "");
    }

    void Number() {
        Rules.NameMode = tmPrefix;
        Rules.NameValueStr = "x_";
        Rules.NumberMode = nmNameSuffix;
        Renamer.Preview(TPreparedRules(Rules));
    }
};

// A name given by hand selects its entry and stays through later passes of the rules, while
// the numbers of the others keep counting it; clearing gives it back to the rules.
TEST_F(HandEdits, ANameByHandStaysUntilCleared) {
    Renamer.SetSelected(0, 0, true);
    Renamer.SetSelected(2, 2, true);
    Number();
    EXPECT_EQ(Previews(), (std::vector<std::string>{"x_a1.txt", "b.txt", "x_c2.txt"}));

    Renamer.EditByHand({{1, "middle.txt"}});
    EXPECT_TRUE(Renamer.Entries()[1].Selected);
    EXPECT_EQ(Renamer.Entries()[1].PreviewState, psByHand);
    EXPECT_EQ(Renamer.SelectedCount(), 3u);
    EXPECT_EQ(Previews(), (std::vector<std::string>{"x_a1.txt", "middle.txt", "x_c3.txt"}));
    Rules.NameValueStr = "y_";
    Renamer.Preview(TPreparedRules(Rules));
    EXPECT_EQ(Previews(), (std::vector<std::string>{"y_a1.txt", "middle.txt", "y_c3.txt"}));

    EXPECT_EQ(Renamer.ClearHandEdits(), 1u);
    EXPECT_EQ(Previews(), (std::vector<std::string>{"y_a1.txt", "y_b2.txt", "y_c3.txt"}));
    EXPECT_EQ(Renamer.ClearHandEdits(), 0u);

    Renamer.EditByHand({{0, "first.txt"}});
    EXPECT_EQ(Renamer.Refill(Folder.Path(), ""), 1u);
    EXPECT_EQ(Renamer.HandEditCount(), 0u);
    EXPECT_EQ(Previews(), (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
}

// Names by hand are planned as any Preview: a taken name is a conflict, a swap goes through
// a temporary name, and the run leaves no name by hand behind.
TEST_F(HandEdits, NamesByHandArePlannedAndRunAsAnyPreview) {
    Renamer.EditByHand({{0, "c.txt"}});
    EXPECT_EQ(Renamer.Conflict(0), rcTaken);
    Renamer.EditByHand({{0, "b.txt"}});
    Renamer.EditByHand({{1, "a.txt"}});
    EXPECT_EQ(Renamer.CurrentPlan().ConflictCount, 0u);
    EXPECT_EQ(Renamer.CurrentPlan().ChangeCount, 2u);
    Run();
    EXPECT_EQ(NamesOnDisk(), (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
    EXPECT_EQ(ReadFile(Folder / "a.txt"), "b.txt");
    EXPECT_EQ(Renamer.HandEditCount(), 0u);
}

// Given names follow their entries' renames, a swap and a chain among them included;
// changes of names not given leave the given names alone.
TEST(FollowedNames, GivenNamesFollowTheirRenames) {
    using TNameSet = std::unordered_set<std::string>;
    const struct {
        const char* Case;
        std::vector<TNameChange> Changes;
        TNameSet Given;
    } cases[] = {
        {"one", {{"a", "x"}}, {"x", "b", "c"}},
        {"swap", {{"a", "b"}, {"b", "a"}}, {"a", "b", "c"}},
        {"chain", {{"c", "d"}, {"b", "c"}, {"a", "b"}}, {"b", "c", "d"}},
        {"not given", {{"z", "a"}, {"y", "q"}}, {"a", "b", "c"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Case);
        TFollowedNames names;
        names.SetGiven({"a", "b", "c"});
        names.FollowGiven(test.Changes);
        EXPECT_EQ(names.Given(), test.Given);
    }
}

// A name given by hand is kept by its entry's name, replaced by the next one, and goes with
// its entry's rename or a clear, which counts what went.
TEST(FollowedNames, NamesByHandAreKeptByEntryName) {
    TFollowedNames names;
    names.EditByHand("a", "x");
    names.EditByHand("a", "y");
    names.EditByHand("b", "z");
    ASSERT_NE(names.HandEditOf("a"), nullptr);
    EXPECT_EQ(*names.HandEditOf("a"), "y");
    EXPECT_EQ(names.HandEditOf("y"), nullptr);
    names.DropHandEdit("a");
    EXPECT_EQ(names.HandEditOf("a"), nullptr);
    EXPECT_EQ(names.HandEditCount(), 1U);
    EXPECT_EQ(names.ClearHandEdits(), 1U);
    EXPECT_EQ(names.ClearHandEdits(), 0U);
}

} // namespace
