#include "files/filedescriptor.h"
#include "run/foldertraits.h"
#include "run/renamerun.h"
#include "tests/support/exfatcard.h"
#include "tests/support/tempfolder.h"

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

const TListLocale testLocale{",", "%d/%m/%Y", "%H:%M:%S"};

TFileDescriptor OpenFolder(const std::string& path) {
    return TFileDescriptor(open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
}

// A list of one entry, selected, with its new name.
TListEntries OneRename(const char* name, const char* newName) {
    TListEntries entries(1);
    entries[0].Name = name;
    entries[0].Preview = newName;
    entries[0].Selected = true;
    return entries;
}

// Runs the list to the end.
void RunAll(TListEntries& entries, const std::string& folder, const TRunEnvironment& environment) {
    RenameSelected(
        entries, folder, false, [](std::size_t) { return true; }, environment);
}

// A folder of the system's own file system keeps letter case, even where two names differ
// in letter case alone, or where a hard link gives a file its other spelling, and renames
// without replacing.
TEST(FolderTraits, ALocalFolderKeepsCaseAndRenamesWithoutReplacing) {
    TTempFolder folder;
    const TFileDescriptor handle = OpenFolder(folder.Path());
    EXPECT_FALSE(IgnoresLetterCase(handle.Get()));
    folder.AddFile("IMG_0001.JPG");
    EXPECT_FALSE(IgnoresLetterCase(handle.Get()));
    std::filesystem::create_hard_link(folder / "IMG_0001.JPG", folder / "img_0001.jpg");
    EXPECT_FALSE(IgnoresLetterCase(handle.Get()));
    EXPECT_TRUE(RenamesWithoutReplacing(handle.Get()));
    EXPECT_FALSE(FileSystemType(handle.Get()).empty());
    EXPECT_EQ(SortedNames(folder.Path()),
              (std::vector<std::string>{"IMG_0001.JPG", "img_0001.jpg"}));
}

class ExfatCard : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Card.SkipReason().empty()) {
            GTEST_SKIP() << Card.SkipReason();
        }
    }

    TExfatCard Card;
};

// A card found through FUSE ignores letter case, though it gives the two spellings of a
// name numbers of their own, and its renames can replace: the probe that tells it leaves
// nothing behind.
TEST_F(ExfatCard, IgnoresCaseAndCannotRenameWithoutReplacing) {
    WriteFile(Card.Path() + "/IMG_0001.JPG", "photo");
    const TFileDescriptor handle = OpenFolder(Card.Path());
    EXPECT_TRUE(IgnoresLetterCase(handle.Get()));
    EXPECT_FALSE(RenamesWithoutReplacing(handle.Get()));
    EXPECT_EQ(FileSystemType(handle.Get()), "fuseblk");
    EXPECT_EQ(SortedNames(Card.Path()), (std::vector<std::string>{"IMG_0001.JPG"}));
}

// There a run renames nothing without the user's consent, and says why; with it, each
// rename checks its new name first.
TEST_F(ExfatCard, ARunAsksForConsentToRenamesThatCheckFirst) {
    WriteFile(Card.Path() + "/a.jpg", "a");
    TListEntries entries = OneRename("a.jpg", "b.jpg");
    TRunEnvironment environment;
    environment.Locale = testLocale;
    try {
        RunAll(entries, Card.Path(), environment);
        FAIL() << "the run renamed without consent";
    } catch (const TRunError& error) {
        EXPECT_EQ(error.Message().Text(), UnsafeRenamesMessage(Card.Path(), "fuseblk").Text());
    }
    EXPECT_EQ(SortedNames(Card.Path()), (std::vector<std::string>{"a.jpg"}));

    environment.AllowUnsafeRenames = true;
    RunAll(entries, Card.Path(), environment);
    EXPECT_EQ(SortedNames(Card.Path()), (std::vector<std::string>{"b.jpg"}));
}

// A run whose folder was swapped for another of the same path renames in neither.
TEST(FolderTraits, ARunRefusesAFolderThatIsNotTheOneListed) {
    TTempFolder parent;
    const std::string folder = parent / "photos";
    std::filesystem::create_directory(folder);
    WriteFile(folder + "/a.jpg", "listed");
    struct stat listed {};
    ASSERT_EQ(stat(folder.c_str(), &listed), 0);
    std::filesystem::rename(folder, parent / "aside");
    std::filesystem::create_directory(folder);
    WriteFile(folder + "/a.jpg", "other");

    TListEntries entries = OneRename("a.jpg", "b.jpg");
    TRunEnvironment environment;
    environment.Locale = testLocale;
    environment.ListedFolder = TEntryId{listed.st_dev, listed.st_ino};
    EXPECT_THROW(RunAll(entries, folder, environment), TFolderChangedError);
    EXPECT_EQ(SortedNames(folder), (std::vector<std::string>{"a.jpg"}));
    EXPECT_EQ(SortedNames(parent / "aside"), (std::vector<std::string>{"a.jpg"}));
}

} // namespace
