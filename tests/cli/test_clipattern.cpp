#include "pattern/patternfields.h"
#include "pattern/patterntemplate.h"
#include "tests/cli/clirunner.h"
#include "tests/media/mediafixtures.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <vector>

namespace {

// quorvel-cli under the name mode "Pattern", with photos and songs made in the test's
// folder and the template in the settings file, as the window saves it.
class QuorvelCliPattern : public ::testing::Test {
protected:
    TCliResult Run(const std::string& settingsText, const std::string& how) const {
        WriteFile(Home / "rules.ini", settingsText);
        return RunCli(Home.Path(), {"--settings", Home / "rules.ini", how, Work.Path()});
    }

    void AddPhoto(const std::string& name, const std::string& taken) const {
        WriteFile(Work / name, MinimalJpeg());
        WriteExif(Work / name, {{"Exif.Photo.DateTimeOriginal", taken}});
    }

    void AddSong(const std::string& name, const std::string& artist,
                 const std::string& title) const {
        WriteFile(Work / name, SilentMp3());
        TSongTags tags;
        tags.Artist = artist;
        tags.Title = title;
        ASSERT_TRUE(WriteSongTags(Work / name, tags));
    }

    std::vector<std::string> Names() const { return SortedNames(Work.Path()); }

    std::string RenamingInWork() const { return "Renaming in " + Work.Path() + ":\n"; }

    TTempFolder Home;
    TTempFolder Work;
};

const std::string musicByTags =
    "[Name]\r\nMode=15\r\nValueStr={artist} - {title}\r\n[Look]\r\nMask=*.mp3\r\n";

// The photos of one day get the day they were taken, not the day they were copied, and a
// number after it that tells the equal names apart.
TEST_F(QuorvelCliPattern, NumbersThePhotosOfOneDayByTheDateTaken) {
    AddPhoto("b.jpg", "2024:07:01 14:03:22");
    AddPhoto("a.jpg", "2024:07:01 09:00:00");
    AddPhoto("c.jpg", "2024:07:01 09:00:00");

    const TCliResult result =
        Run("[Name]\r\nMode=15\r\nValueStr={date:%Y%m%d}_\r\n[Number]\r\nMode=2\r\n", "--yes");

    EXPECT_EQ(result.ExitCode, 0) << result.Errors;
    EXPECT_EQ(result.Output, RenamingInWork() + "a.jpg -> 20240701_1.jpg\n"
                                                "b.jpg -> 20240701_2.jpg\n"
                                                "c.jpg -> 20240701_3.jpg\n"
                                                "3 renamed, 0 unchanged\n");
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"20240701_1.jpg", "20240701_2.jpg", "20240701_3.jpg"}));
}

// A "/" in a tag cannot make a path: it becomes "_".
TEST_F(QuorvelCliPattern, NamesSongsByTheirTags) {
    AddSong("01.mp3", "Nina Lowe", "Harbour Lights");
    AddSong("02.mp3", "AC/DB", "Thunder");

    const TCliResult result = Run(musicByTags, "--yes");

    EXPECT_EQ(result.ExitCode, 0) << result.Errors;
    EXPECT_EQ(result.Output, RenamingInWork() + "01.mp3 -> Nina Lowe - Harbour Lights.mp3\n"
                                                "02.mp3 -> AC_DB - Thunder.mp3\n"
                                                "2 renamed, 0 unchanged\n");
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"AC_DB - Thunder.mp3", "Nina Lowe - Harbour Lights.mp3"}));
}

// A song without the tag gets no new name. Its Preview is its Name, yet the dry run lists
// it as a change in conflict with the tag it lacks, and a real run renames nothing.
TEST_F(QuorvelCliPattern, ASongWithoutTheTagIsAConflictAndNothingIsRenamed) {
    AddSong("01.mp3", "Nina Lowe", "Harbour Lights");
    WriteFile(Work / "02.mp3", SilentMp3());

    const TCliResult dryRun = Run(musicByTags, "--dry-run");
    const TCliResult run = Run(musicByTags, "--yes");

    EXPECT_EQ(dryRun.ExitCode, 1);
    EXPECT_EQ(dryRun.Output, "01.mp3 -> Nina Lowe - Harbour Lights.mp3\n"
                             "02.mp3 -> 02.mp3 (no artist tag)\n"
                             "1 to rename, 0 unchanged, 1 in conflict\n");
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Output, "");
    EXPECT_EQ(run.Errors, "quorvel-cli: 02.mp3 -> 02.mp3 (no artist tag)\n"
                          "quorvel-cli: nothing renamed, 1 in conflict\n");
    EXPECT_EQ(Names(), (std::vector<std::string>{"01.mp3", "02.mp3"}));
}

// A photo that cannot be read is a conflict with the reader's own reason (whose words are the
// library's), not a crash or a hang.
TEST_F(QuorvelCliPattern, ACorruptPhotoIsAConflictWithTheReadersReason) {
    WriteFile(Work / "a.jpg", MinimalJpeg().substr(0, 8));

    const TCliResult result = Run("[Name]\r\nMode=15\r\nValueStr={taken}\r\n", "--dry-run");

    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_TRUE(result.Output.starts_with("a.jpg -> a.jpg (")) << result.Output;
    EXPECT_TRUE(result.Output.ends_with(")\n0 to rename, 0 unchanged, 1 in conflict\n"))
        << result.Output;
    EXPECT_EQ(result.Output.find("(no value for the pattern)"), std::string::npos);
}

// quorvel-cli laid out as installed finds the readers in its library folder; without them,
// each entry to read is a conflict that says so, and the program does not fail otherwise.
TEST_F(QuorvelCliPattern, AnInstalledProgramReadsThroughTheModuleInItsLibraryFolder) {
    AddPhoto("a.jpg", "2024:07:01 09:00:00");
    const std::string dated = "[Name]\r\nMode=15\r\nValueStr={taken:%Y%m%d}\r\n";
    const struct {
        bool Installed;
        int ExitCode;
        std::string Output;
    } cases[] = {
        {true, 0, "a.jpg -> 20240701.jpg\n1 to rename, 0 unchanged\n"},
        {false, 1,
         "a.jpg -> a.jpg (the readers of photos, songs and videos are missing)\n"
         "0 to rename, 0 unchanged, 1 in conflict\n"},
    };
    for (const auto& layout : cases) {
        const TTempFolder prefix;
        std::filesystem::create_directories(prefix / "bin");
        std::filesystem::copy_file(QUORVEL_CLI_EXECUTABLE, prefix / "bin/quorvel-cli");
        const std::string library = prefix / "bin/" QUORVEL_READERS_FROM_PROGRAM;
        if (layout.Installed) {
            std::filesystem::create_directories(library);
            std::filesystem::copy_file(QUORVEL_READERS_MODULE, library + "/quorvel-readers.so");
        }
        WriteFile(Home / "rules.ini", dated);
        const TCliResult result =
            RunCli(Home.Path(), {"--settings", Home / "rules.ini", "--dry-run", Work.Path()},
                   {.Program = prefix / "bin/quorvel-cli"});

        EXPECT_EQ(result.ExitCode, layout.ExitCode) << result.Errors;
        EXPECT_EQ(result.Output, layout.Output);
    }
}

// Without a date taken, {date} is the modified time, here in the runner's UTC.
TEST_F(QuorvelCliPattern, NamesFilesByTheirModifiedDate) {
    WriteFile(Work / "notes.txt", "");
    const timespec may4[2] = {{1683201600, 0}, {1683201600, 0}}; // 2023-05-04 12:00 UTC
    ASSERT_EQ(utimensat(AT_FDCWD, (Work / "notes.txt").c_str(), may4, 0), 0);

    const TCliResult result =
        Run("[Name]\r\nMode=15\r\nValueStr={modified:%Y-%m-%d} {name}\r\n[Look]\r\nMask=*.txt\r\n",
            "--dry-run");

    EXPECT_EQ(result.ExitCode, 0) << result.Errors;
    EXPECT_EQ(result.Output, "notes.txt -> 2023-05-04 notes.txt\n1 to rename, 0 unchanged\n");
}

// A template that does not parse stops before the folder is read, with the reason.
TEST_F(QuorvelCliPattern, ATemplateThatDoesNotParseStopsWithTheReason) {
    AddSong("01.mp3", "Nina Lowe", "Harbour Lights");
    const struct {
        const char* Template;
        const char* Reason;
    } cases[] = {
        {"{artst} - {title}", "unknown field \"{artst}\": did you mean {artist}?"},
        {"{artist", "\"{artist\" has no closing \"}\" (write \"{{\" for a brace)"},
        {"{title:%Y}", "{title} takes no format"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Template);
        const TCliResult result =
            Run(std::string("[Name]\r\nMode=15\r\nValueStr=") + c.Template + "\r\n", "--yes");

        EXPECT_EQ(result.ExitCode, 2);
        EXPECT_EQ(result.Output, "");
        EXPECT_EQ(result.Errors, std::string("quorvel-cli: the pattern of the name rule does not "
                                             "parse: ") +
                                     c.Reason + "\n");
        EXPECT_EQ(Names(), (std::vector<std::string>{"01.mp3"}));
    }
}

// --list-fields names every field a template takes, with its description, and only date
// conversions that a template takes.
TEST_F(QuorvelCliPattern, ListsEveryFieldAndTheDateFormats) {
    const TCliResult result = RunCli(Home.Path(), {"--list-fields"});

    EXPECT_EQ(result.ExitCode, 0) << result.Errors;
    for (const TPatternFieldInfo& field : PatternFields()) {
        const std::size_t start = result.Output.find("\n  {" + std::string(field.Name) + "} ");
        ASSERT_NE(start, std::string::npos) << field.Name << "\n" << result.Output;
        const std::string line =
            result.Output.substr(start + 1, result.Output.find('\n', start + 1) - start - 1);
        EXPECT_TRUE(line.ends_with(field.Description)) << line;
    }
    std::istringstream lines(result.Output.substr(result.Output.find("\nDate formats")));
    std::size_t conversions = 0;
    for (std::string text; std::getline(lines, text);) {
        if (text.starts_with("  %")) {
            ++conversions;
            EXPECT_TRUE(TPatternTemplate("{date:" + text.substr(2, 2) + "}").IsValid()) << text;
        }
    }
    EXPECT_EQ(conversions, 20U);
}

} // namespace
