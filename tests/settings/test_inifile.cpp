/*
 * Checks TIniFile against real files in a temporary folder, comparing raw bytes as well as parsed
 * values. The reading tests put hand-made text on disk and query it; the writing tests mostly go
 * through one helper that lays down a starting text, applies a single edit and returns the
 * resulting bytes. Together they pin down two rules: an edit leaves unrelated lines untouched, and
 * a written value reads back unchanged. The remaining tests cover missing files, folders, links,
 * permissions, refused input and the size limit.
 */
#include "settings/inifile.h"
#include "settings/textfile.h"
#include "support/tempfolder.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>

namespace {

class IniFile : public ::testing::Test {
protected:
    // Each call overwrites the file with the starting text first, so edits from successive calls
    // never add up. The edited file stays on disk afterwards, which lets a test open FPath again
    // and read the result through a new TIniFile.
    std::string Written(const std::string& before, const std::function<void(TIniFile&)>& edit) {
        WriteFile(FPath, before);
        TIniFile iniFile(FPath);
        edit(iniFile);
        return ReadFile(FPath);
    }

    TTempFolder FFolder;
    // Built from FFolder, so it must stay declared after it: members are initialised in
    // declaration order.
    const std::string FPath = FFolder / "test.ini";
};

} // namespace

TEST_F(IniFile, ReadsValuesWithoutBlanksAndOneMatchingQuotePair) {
    // Section A uses CR LF, section b uses LF alone, and the last line has no line end at all. The
    // second "plain" is a duplicate key, there to show that the first one wins.
    WriteFile(FPath, "[A]\r\n"
                     "plain=text\r\n"
                     "blanks=  two words \t\r\n"
                     " spaced key = v\r\n"
                     "single='quoted'\r\n"
                     "double=\" quoted \"\r\n"
                     "mixed='quoted\"\r\n"
                     "lone='\r\n"
                     "empty=\r\n"
                     "equals=a=b\r\n"
                     "plain=second\r\n"
                     "[b]\n"
                     "lf=only\n"
                     "last=no line end");
    const TIniFile iniFile(FPath);
    struct Case {
        const char* Section;
        const char* Key;
        const char* Expected;
    };
    // Sections and keys match regardless of case. Blanks are trimmed before the quotes come off,
    // so " quoted " keeps its inner blanks, while a lone quote is no pair and stays. A line splits
    // at its first equals sign, giving "a=b". A key that is present but empty yields "", not the
    // default.
    const Case cases[] = {
        {"A", "plain", "text"},    {"A", "blanks", "two words"}, {"A", "spaced key", "v"},
        {"A", "single", "quoted"}, {"A", "double", " quoted "},  {"A", "mixed", "'quoted\""},
        {"A", "lone", "'"},        {"A", "empty", ""},           {"A", "equals", "a=b"},
        {"a", "PLAIN", "text"},    {"B", "lf", "only"},          {"b", "last", "no line end"},
        {"A", "missing", "dflt"},  {"C", "plain", "dflt"},       {"b", "plain", "dflt"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(iniFile.ReadString(c.Section, c.Key, "dflt"), c.Expected)
            << c.Section << "/" << c.Key;
    }
}

TEST_F(IniFile, ReadsIntegersAndBooleansOrGivesTheDefault) {
    WriteFile(FPath, "[N]\r\na=12\r\nb=-3\r\nc= 7 \r\nd='8'\r\ne=x\r\nf=1.5\r\ng=99999999999\r\n"
                     "h=\r\ni=2\r\nj=0\r\nk=yes\r\n");
    const TIniFile iniFile(FPath);
    // The whole value must be a number that fits an int: 1.5 is not cut to 1, and 99999999999 is
    // not clamped. Those, the text, the empty value and the absent key z all give the default 42.
    const std::pair<const char*, int> integers[] = {
        {"a", 12}, {"b", -3}, {"c", 7},  {"d", 8},  {"e", 42},
        {"f", 42}, {"g", 42}, {"h", 42}, {"z", 42},
    };
    for (const auto& [key, expected] : integers) {
        EXPECT_EQ(iniFile.ReadInteger("N", key, 42), expected) << key;
    }
    EXPECT_TRUE(iniFile.ReadBool("N", "i", false));
    // Any nonzero number counts as true, so -3 does too.
    EXPECT_TRUE(iniFile.ReadBool("N", "b", false));
    EXPECT_FALSE(iniFile.ReadBool("N", "j", true));
    // "yes" is not a number, so the default comes back; asking with both defaults proves that it
    // is not simply read as false.
    EXPECT_FALSE(iniFile.ReadBool("N", "k", false));
    EXPECT_TRUE(iniFile.ReadBool("N", "k", true));
}

TEST_F(IniFile, AMissingFileGivesDefaultsAndAnEraseCreatesNothing) {
    TIniFile iniFile(FPath);
    EXPECT_EQ(iniFile.ReadString("A", "k", "d"), "d");
    EXPECT_EQ(iniFile.ReadInteger("A", "k", 5), 5);
    iniFile.EraseSection("A");
    EXPECT_FALSE(std::filesystem::exists(FPath));
}

TEST_F(IniFile, WritesKeepEveryOtherLineByteForByte) {
    const std::string before = "; by hand\n"
                               "[A]\n"
                               "x=1\n"
                               "Key = old\n"
                               "y=2\n"
                               "\n"
                               "[B]\r\n"
                               "z=3";
    // The key is found despite its different case, and its line is rebuilt with the caller's
    // spelling and CR LF. The neighbouring lines keep their LF.
    EXPECT_EQ(Written(before, [](TIniFile& f) { f.WriteString("a", "key", "new"); }),
              "; by hand\n[A]\nx=1\nkey=new\r\ny=2\n\n[B]\r\nz=3");
    // A new key goes after the section's last line that is not blank, so the empty line before [B]
    // still separates the sections.
    EXPECT_EQ(Written(before, [](TIniFile& f) { f.WriteInteger("A", "n", -7); }),
              "; by hand\n[A]\nx=1\nKey = old\ny=2\nn=-7\r\n\n[B]\r\nz=3");
    // The last line lacks a line end, so one is added first; otherwise the new key would run on
    // into "z=3".
    EXPECT_EQ(Written(before, [](TIniFile& f) { f.WriteBool("B", "t", true); }),
              "; by hand\n[A]\nx=1\nKey = old\ny=2\n\n[B]\r\nz=3\r\nt=1\r\n");
    EXPECT_EQ(Written(before, [](TIniFile& f) { f.WriteBool("C", "t", false); }),
              before + "\r\n[C]\r\nt=0\r\n");
    // A last line ending in CR alone gets only the LF, so that its value stays "3".
    EXPECT_EQ(Written("[B]\r\nz=3\r", [](TIniFile& f) { f.WriteBool("B", "t", true); }),
              "[B]\r\nz=3\r\nt=1\r\n");
}

TEST_F(IniFile, EraseSectionRemovesEverySectionOfTheName) {
    // Both [A] and [a] go, along with the blank line that follows b=2, while [Keep] between them
    // survives with its LF endings.
    const std::string before = "[A]\r\na=1\r\n[Keep]\nk=1\n[a]\r\nb=2\r\n\r\n[Z]\r\n";
    EXPECT_EQ(Written(before, [](TIniFile& f) { f.EraseSection("A"); }), "[Keep]\nk=1\n[Z]\r\n");
}

TEST_F(IniFile, AWriteCreatesTheFileAndItsFoldersAndLeavesNoTemporaryFile) {
    const std::string path = FFolder / "new/deeper/test.ini";
    TIniFile iniFile(path);
    iniFile.WriteString("A", "k", "v");
    iniFile.WriteString("A", "k", "w");
    EXPECT_EQ(ReadFile(path), "[A]\r\nk=w\r\n");
    // Two writes have happened by now, so a single directory entry shows that neither left
    // anything beside the file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(FFolder / "new/deeper"),
                            std::filesystem::directory_iterator()),
              1);
    struct stat status {};
    ASSERT_EQ(stat((FFolder / "new").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
}

TEST_F(IniFile, AWriteReplacesTheTargetOfALinkAndKeepsItsPermissions) {
    const std::string target = FFolder / "target.ini";
    WriteFile(target, "[A]\r\nk=1\r\n");
    // Set explicitly because the process umask may restrict the mode a new file gets.
    chmod(target.c_str(), 0640);
    // The relative link target is resolved from the link's own folder, not from the working
    // directory.
    std::filesystem::create_symlink("target.ini", FPath);
    TIniFile(FPath).WriteString("A", "k", "2");
    EXPECT_TRUE(std::filesystem::is_symlink(FPath));
    EXPECT_EQ(ReadFile(target), "[A]\r\nk=2\r\n");
    struct stat status {};
    ASSERT_EQ(stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

TEST_F(IniFile, RefusesWhatItCannotStoreOrReachAndLeavesTheFile) {
    WriteFile(FPath, "[A]\r\nk=1\r\n");
    TIniFile iniFile(FPath);
    // Each refused text would change how the file parses: a line break would start another line,
    // an equals sign would end the key early, and a closing bracket would end the section name
    // early.
    EXPECT_THROW(iniFile.WriteString("A", "k", "two\nlines"), std::invalid_argument);
    EXPECT_THROW(iniFile.WriteString("A", "k=", "v"), std::invalid_argument);
    EXPECT_THROW(iniFile.WriteString("A]", "k", "v"), std::invalid_argument);
    EXPECT_EQ(ReadFile(FPath), "[A]\r\nk=1\r\n");

    // The parent of this path is a regular file, so the folder for the new file cannot be created.
    TIniFile underAFile(FPath + "/test.ini");
    EXPECT_THROW(underAFile.WriteString("A", "k", "v"), std::system_error);
    TIniFile aFolder(FFolder.Path());
    // Unlike a missing file, a path that exists but cannot be read as a file throws instead of
    // giving the default.
    EXPECT_THROW(aFolder.ReadString("A", "k", ""), std::system_error);
    EXPECT_THROW(aFolder.WriteString("A", "k", "v"), std::system_error);
}

// A value that reading would change is stored in one more pair of double quotes; every
// other value is stored as it is, and every value reads back exactly as written.
TEST_F(IniFile, EveryWrittenTextReadsBackExactly) {
    const std::pair<const char*, const char*> cases[] = {
        {"plain", "plain"},
        {"\"my file.txt\"", "\"\"my file.txt\"\""},
        {"'single'", "\"'single'\""},
        {"\"\"", "\"\"\"\""},
        {" lead", "\" lead\""},
        {"trail\t", "\"trail\t\""},
        {" ", "\" \""},
        {"\"", "\""},
        {"'half\"", "'half\""},
        {"\"a\" b", "\"a\" b"},
        {"a=b;c", "a=b;c"},
        {"; no comment", "; no comment"},
        {"[Look]", "[Look]"},
        {"Gr\xC3\xBC\xC3\x9F\xC3\xA9 \xE2\x98\x83", "Gr\xC3\xBC\xC3\x9F\xC3\xA9 \xE2\x98\x83"},
        {"", ""},
    };
    for (const auto& [value, stored] : cases) {
        EXPECT_EQ(Written("[A]\r\nk=old\r\n", [&](TIniFile& f) { f.WriteString("A", "k", value); }),
                  "[A]\r\nk=" + std::string(stored) + "\r\n")
            << value;
        // Reads the file that the call to Written above left behind, through a new object, so the
        // value must come from disk.
        EXPECT_EQ(TIniFile(FPath).ReadString("A", "k", "dflt"), value);
    }
}

// Files edited on other systems often start with a UTF-8 byte-order mark.
TEST_F(IniFile, AByteOrderMarkIsReadAsIfAbsentAndKept) {
    const std::string before = "\xEF\xBB\xBF[Look]\r\nMask=*.txt\r\n";
    WriteFile(FPath, before);
    // If the mark were taken as text, the first line would not begin with a bracket and the
    // section would not be found.
    EXPECT_EQ(TIniFile(FPath).ReadString("look", "Mask", ""), "*.txt");
    EXPECT_EQ(Written(before, [](TIniFile& f) { f.WriteString("Look", "Mask", "*.jpg"); }),
              "\xEF\xBB\xBF[Look]\r\nMask=*.jpg\r\n");
}

// A file is read whole once, up to 1 MiB; a larger one, or an endless device, is refused.
TEST_F(IniFile, ReadsUpToOneMebibyteAndRefusesMore) {
    const std::string keys = "[A]\r\nk=1\r\n";
    // The keys take 10 bytes, so the filler of kTextFileLimit - 10 semicolons brings the file to
    // exactly the limit; the next file is one byte longer.
    WriteFile(FPath, keys + std::string(kTextFileLimit - keys.size(), ';'));
    EXPECT_EQ(TIniFile(FPath).ReadInteger("A", "k", 0), 1);
    WriteFile(FPath, keys + std::string(kTextFileLimit - keys.size() + 1, ';'));
    EXPECT_THROW(TIniFile(FPath).ReadValues(), std::system_error);
    EXPECT_THROW(TIniFile("/dev/zero").ReadValues(), std::system_error);
}
