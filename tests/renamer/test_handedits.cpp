#include "tests/renamer/renamerfixture.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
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

} // namespace
