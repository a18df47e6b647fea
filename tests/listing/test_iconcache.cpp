/*
 * Checks how a name and a folder flag become an icon key, and how the cache hands out image
 * indexes by that key. The fixture's cache fills a fake image list, which the tests then read to
 * see how many images were made, from which paths and with which link overlay. GoogleTest builds a
 * new fixture for each test, so indexes and counts start afresh every time.
 */
#include "fakeimagelist.h"
#include "listing/iconcache.h"

#include <gtest/gtest.h>

namespace {

// The folder flag wins over the extension, and the extension runs from the last dot, so "a.tar.GZ"
// gives ".gz". A leading dot counts too, which makes ".bashrc" its own key. Only ASCII letters are
// lowered: the two bytes of the accented letter stay as they are.
TEST(IconKey, FolderExtensionOrNothing) {
    const struct {
        std::string Name;
        bool IsDirectory;
        std::string Key;
    } cases[] = {
        {"x.txt", true, ":folder:"},        {"Photo.JPG", false, ".jpg"},
        {"a.tar.GZ", false, ".gz"},         {"README", false, ""},
        {".bashrc", false, ".bashrc"},      {"name.", false, "."},
        {"A.\xC3\x89", false, ".\xC3\x89"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IconKey(c.Name, c.IsDirectory), c.Key) << c.Name;
    }
}

class IconCache : public ::testing::Test {
protected:
    int Index(const std::string& name, bool isDirectory = false) {
        return Icons.GetIconIndex("/some/folder", name, isDirectory);
    }

    static TListEntry Entry(int imageIndex) {
        TListEntry entry;
        entry.ImageIndex = imageIndex;
        return entry;
    }

    // Must be declared before Icons, which is constructed from it; members are initialised in
    // order of declaration.
    TFakeImageList Images;
    TIconCache Icons{Images};
};

TEST_F(IconCache, OneImagePerKey) {
    const int txt = Index("a.txt");
    EXPECT_EQ(Index("B.TXT"), txt);
    EXPECT_EQ(Index("c.Txt"), txt);
    const int none = Index("README");
    EXPECT_NE(none, txt);
    EXPECT_EQ(Index("Makefile"), none);
    const int folder = Index("sub", true);
    EXPECT_EQ(Index("x.txt", true), folder);
    EXPECT_EQ(Images.Count(), 3);
    EXPECT_EQ(Images.Images[0].Path, "/some/folder/a.txt");
    EXPECT_EQ(Images.Images[2].Path, "/some/folder/sub");

    // An index, once recorded, serves its key whatever comes later.
    Index("more.doc");
    EXPECT_EQ(Index("again.TXT"), txt);
    EXPECT_EQ(Index("again", true), folder);
}

TEST_F(IconCache, ShortcutsGetAnImageEveryTime) {
    const int first = Index("a.lnk");
    const int second = Index("b.LNK");
    EXPECT_NE(first, second);
    // Even a name seen before gets a new image, so the third request lands one past the second.
    EXPECT_EQ(Index("a.lnk"), second + 1);
    EXPECT_EQ(Images.Count(), 3);
    for (const auto& image : Images.Images) {
        EXPECT_TRUE(image.LinkOverlay);
    }
    // A folder named like a shortcut is a folder and shares the folder image.
    const int folder = Index("dir.lnk", true);
    EXPECT_EQ(Index("other", true), folder);
    EXPECT_FALSE(Images.Images.back().LinkOverlay);
}

TEST_F(IconCache, FolderTestByImageIndex) {
    const int txt = Index("a.txt");
    // With no folder image made yet the index is -1, the same value an entry without an image
    // carries, so a bare comparison of the two would wrongly make that entry a folder.
    EXPECT_EQ(Icons.FolderImageIndex(), -1);
    EXPECT_FALSE(Icons.IsFolderEntry(Entry(txt)));
    EXPECT_FALSE(Icons.IsFolderEntry(Entry(-1)));

    const int folder = Index("x.txt", true);
    EXPECT_EQ(Icons.FolderImageIndex(), folder);
    EXPECT_TRUE(Icons.IsFolderEntry(Entry(folder)));
    EXPECT_FALSE(Icons.IsFolderEntry(Entry(txt)));
}

} // namespace
