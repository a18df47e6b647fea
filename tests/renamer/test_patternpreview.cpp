#include "renamer/runmessages.h"
#include "tests/media/mediafixtures.h"
#include "tests/renamer/renamerfixture.h"
#include "tests/support/scopedtimezone.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// 2024-03-05 06:07:08 UTC, 07:07:08 in Paris.
constexpr std::time_t March5th = 1709618828;

class PatternPreview : public TRenamerFixture {
protected:
    void AddPhoto(const std::string& name, const std::string& taken) {
        WriteFile(Folder / name, MinimalJpeg());
        WriteExif(Folder / name, {{"Exif.Photo.DateTimeOriginal", taken},
                                  {"Exif.Image.Make", "Canon"},
                                  {"Exif.Image.Model", "Canon EOS R6"}});
    }

    void AddSong(const std::string& name, const TSongTags& tags) {
        WriteFile(Folder / name, SilentMp3());
        ASSERT_TRUE(WriteSongTags(Folder / name, tags));
    }

    // A file whose last-write time is March5th.
    void AddDatedFile(const std::string& name) {
        WriteFile(Folder / name, name);
        const timespec times[2] = {{March5th, 0}, {March5th, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, (Folder / name).c_str(), times, 0), 0);
    }

    // Lists the folder, selects every entry and previews the template with the number
    // mode, leaving the reading going.
    void Preview(const std::string& pattern, int numberMode = nmNoChange) {
        Renamer.Refill(Folder.Path(), "");
        Renamer.SelectAll();
        PreviewAgain(pattern, numberMode);
    }

    void PreviewAgain(const std::string& pattern, int numberMode = nmNoChange) {
        Rules.NameMode = tmNamePattern;
        Rules.NameValueStr = pattern;
        Rules.NumberMode = numberMode;
        Renamer.Preview(TPreparedRules(Rules));
    }

    std::vector<TPreviewState> States() const {
        std::vector<TPreviewState> states;
        for (const TListEntry& entry : Renamer.Entries()) {
            states.push_back(entry.PreviewState);
        }
        return states;
    }

    TScopedTimeZone Zone{"Europe/Paris"};
};

// The photos of one second get the date they were taken and a number; a file without a
// date taken gets its modified time in the local zone. Until the values come, each entry
// waits with its name, and a run refuses to start.
TEST_F(PatternPreview, NamesPhotosByDateTakenAndOtherFilesByModifiedTime) {
    AddPhoto("a.jpg", "2024:07:01 14:03:22");
    AddPhoto("b.jpg", "2024:07:01 14:03:22");
    AddDatedFile("c.txt");
    Preview("{date:%Y%m%d_%H%M%S}_", nmNameSuffix);
    EXPECT_EQ(Previews(), (std::vector<std::string>{"a.jpg", "b.jpg", "c.txt"}));
    EXPECT_EQ(States(), std::vector<TPreviewState>(3, psWaiting));
    EXPECT_EQ(Renamer.WaitingCount(), 3u);
    try {
        Run();
        FAIL() << "the run went ahead";
    } catch (const TRunError& error) {
        EXPECT_EQ(error.what(), StillReadingMessage(3).Text());
    }

    Renamer.WaitForValues();
    EXPECT_FALSE(Renamer.Reading());
    EXPECT_EQ(Previews(),
              (std::vector<std::string>{"20240701_140322_1.jpg", "20240701_140322_2.jpg",
                                        "20240305_070708_3.txt"}));
    EXPECT_EQ(Renamer.DateNotes(0), (std::vector<std::string_view>{"date taken (EXIF)"}));
    EXPECT_EQ(Renamer.DateNotes(2), (std::vector<std::string_view>{"modified time"}));
    EXPECT_EQ(Renamer.CurrentPlan().ChangeCount, 3u);
    Run();
    EXPECT_EQ(NamesOnDisk(),
              (std::vector<std::string>{"20240305_070708_3.txt", "20240701_140322_1.jpg",
                                        "20240701_140322_2.jpg"}));
}

// An entry whose file lacks a field, or cannot be read, gets no new name: it is in conflict
// with its own reason, and the run renames nothing. Tags go into names made safe.
TEST_F(PatternPreview, AnEntryWithoutAValueIsAConflictWithItsReason) {
    TSongTags tagged;
    tagged.Artist = "AC/DC";
    tagged.Title = "Back\tin Black ";
    AddSong("1.mp3", tagged);
    TSongTags untagged;
    untagged.Title = "Untitled";
    AddSong("2.mp3", untagged);
    AddPhoto("3.jpg", "2024:07:01 14:03:22");
    std::string corrupt = ReadFile(Folder / "3.jpg");
    corrupt[4] = '\x7F';
    WriteFile(Folder / "4.jpg", corrupt);
    Preview("{artist} - {title}");
    Renamer.WaitForValues();

    EXPECT_EQ(Previews(),
              (std::vector<std::string>{"AC_DC - Backin Black.mp3", "2.mp3", "3.jpg", "4.jpg"}));
    EXPECT_EQ(States(),
              (std::vector<TPreviewState>{psRuled, psNoNewName, psNoNewName, psNoNewName}));
    EXPECT_EQ(Renamer.CurrentPlan().ConflictCount, 3u);
    EXPECT_EQ(Renamer.Conflict(1), rcNoValue);
    EXPECT_EQ(Renamer.ConflictText(1), "no artist tag");
    EXPECT_EQ(Renamer.ConflictText(2), "no artist tag");

    PreviewAgain("{camera}");
    Renamer.WaitForValues();
    EXPECT_EQ(Previews(),
              (std::vector<std::string>{"1.mp3", "2.mp3", "Canon EOS R6.jpg", "4.jpg"}));
    EXPECT_EQ(Renamer.ConflictText(0), "no camera in this file");
    EXPECT_NE(Renamer.ConflictText(3), "");
    EXPECT_NE(Renamer.ConflictText(3), ConflictReason(rcNoValue));
    try {
        Run();
        FAIL() << "the run went ahead";
    } catch (const TRunError& error) {
        EXPECT_NE(std::string(error.what()).find("'1.mp3' to '1.mp3': no camera in this file"),
                  std::string::npos)
            << error.what();
    }
    EXPECT_EQ(NamesOnDisk(), (std::vector<std::string>{"1.mp3", "2.mp3", "3.jpg", "4.jpg"}));
}

// Values stay with the listed names: another template of the same needs, a sort or a new
// selection reads nothing again, while a template that needs more reads again.
TEST_F(PatternPreview, ValuesAreReadOnceForTheListedNames) {
    AddPhoto("a.jpg", "2024:07:01 14:03:22");
    AddPhoto("b.jpg", "2023:01:02 03:04:05");
    Preview("{taken:%Y}");
    Renamer.WaitForValues();
    EXPECT_EQ(Previews(), (std::vector<std::string>{"2024.jpg", "2023.jpg"}));

    PreviewAgain("{taken:%m-%d} {camera}");
    EXPECT_FALSE(Renamer.Reading());
    EXPECT_EQ(Previews(),
              (std::vector<std::string>{"07-01 Canon EOS R6.jpg", "01-02 Canon EOS R6.jpg"}));
    Renamer.Sort(-1);
    PreviewAgain("{taken:%Y}");
    EXPECT_FALSE(Renamer.Reading());
    EXPECT_EQ(Previews(), (std::vector<std::string>{"2023.jpg", "2024.jpg"}));

    PreviewAgain("{taken:%Y} {artist}");
    EXPECT_TRUE(Renamer.Reading());
    Renamer.WaitForValues();
    EXPECT_EQ(Renamer.ConflictText(0), "no artist tag");
}

// A refill drops the values; a file changed on disk since is read again, one that is the
// same comes from the cache.
TEST_F(PatternPreview, AFileChangedOnDiskIsReadAgainAfterARefill) {
    AddPhoto("a.jpg", "2024:07:01 14:03:22");
    AddPhoto("b.jpg", "2024:07:01 14:03:22");
    Preview("{taken:%Y}_{name}");
    Renamer.WaitForValues();
    WriteExif(Folder / "b.jpg", {{"Exif.Photo.DateTimeOriginal", "2019:01:01 00:00:00"}});
    const timespec later[2] = {{March5th, 0}, {March5th, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (Folder / "b.jpg").c_str(), later, 0), 0);

    Preview("{taken:%Y}_{name}");
    EXPECT_EQ(Renamer.WaitingCount(), 2u);
    Renamer.WaitForValues();
    EXPECT_EQ(Previews(), (std::vector<std::string>{"2024_a.jpg", "2019_b.jpg"}));
}

// Only selected entries are read; a selection that grows while the values are read has
// its new entries read too. A template that does not parse changes no Preview and reads
// nothing; one that reads no file needs no reading.
TEST_F(PatternPreview, ReadsTheSelectedEntriesForATemplateThatParses) {
    AddPhoto("a.jpg", "2024:07:01 14:03:22");
    AddPhoto("b.jpg", "2023:07:01 14:03:22");
    Renamer.Refill(Folder.Path(), "");
    Renamer.SetSelected(0, 0, true);
    PreviewAgain("{taken:%Y}");
    EXPECT_EQ(Renamer.ReadingProgress().Total, 1u);
    Renamer.SetSelected(1, 1, true);
    PreviewAgain("{taken:%Y}");
    Renamer.WaitForValues();
    EXPECT_EQ(Previews(), (std::vector<std::string>{"2024.jpg", "2023.jpg"}));

    for (const char* broken : {"{taken:%Y", "{nothing}", "{artist:%Y}"}) {
        PreviewAgain(broken);
        EXPECT_FALSE(Renamer.Reading()) << broken;
        EXPECT_EQ(Previews(), (std::vector<std::string>{"2024.jpg", "2023.jpg"})) << broken;
    }
    PreviewAgain("{{{name}}}");
    EXPECT_FALSE(Renamer.Reading());
    EXPECT_EQ(Previews(), (std::vector<std::string>{"{a}.jpg", "{b}.jpg"}));
}

// A song retagged after its values were read, the same file grown by its new tag, would get
// a name made from the old tag: the run marks it changed and renames nothing, and the next
// preview reads the file again.
TEST_F(PatternPreview, ARunRefusesAFileChangedSinceItsValuesWereRead) {
    TSongTags tags;
    tags.Artist = "Old";
    AddSong("a.mp3", tags);
    Preview("{artist}");
    Renamer.WaitForValues();
    EXPECT_EQ(Previews(), (std::vector<std::string>{"Old.mp3"}));
    tags.Artist = "Much Newer Artist";
    ASSERT_TRUE(WriteSongTags(Folder / "a.mp3", tags));

    EXPECT_THROW(Run(), TRunError);
    EXPECT_EQ(Renamer.Conflict(0), rcChanged);
    EXPECT_EQ(NamesOnDisk(), (std::vector<std::string>{"a.mp3"}));

    PreviewAgain("{artist}");
    Renamer.WaitForValues();
    EXPECT_EQ(Previews(), (std::vector<std::string>{"Much Newer Artist.mp3"}));
    Run();
    EXPECT_EQ(NamesOnDisk(), (std::vector<std::string>{"Much Newer Artist.mp3"}));
}

} // namespace
