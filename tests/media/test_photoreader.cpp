/*
 * Checks what reading a photo gives: its date taken, camera and size, or the reason why it cannot
 * be read. Each test writes its files into a temporary folder, adds EXIF where needed, and reads
 * them by name through the folder's descriptor. Damaged photos, pipes, links and locked files must
 * end in an error text, while a file of another kind must give neither fields nor an error.
 */
#include "files/filedescriptor.h"
#include "media/mediafile.h"
#include "tests/media/mediafixtures.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class PhotoReader : public testing::Test {
protected:
    // A photo with the given EXIF values in the test's folder.
    void AddPhoto(const std::string& name, const std::map<std::string, std::string>& exif) {
        // The plain JPEG must be there first, as the EXIF is written into an existing file.
        // Writing it anew also drops what an earlier photo of that name held.
        WriteFile(FFolder / name, MinimalJpeg());
        WriteExif(FFolder / name, exif);
    }

    TMediaFields Read(const std::string& name, TMediaParts parts = TMediaParts::Photo) {
        return ReadMediaFile(FFolderDescriptor.Get(), name, parts);
    }

    TTempFolder FFolder;
    // Must stay declared after FFolder, whose path it opens while the fixture is built.
    TFileDescriptor FFolderDescriptor{OpenFolder(FFolder.Path())};
};

// 2024-07-01 14:03:22 as the camera's wall clock, counted as UTC.
constexpr std::int64_t July1st = 1719842602;

TEST_F(PhotoReader, ReadsTheDateTakenCameraAndSize) {
    AddPhoto("a.jpg", {{"Exif.Photo.DateTimeOriginal", "2024:07:01 14:03:22"},
                       {"Exif.Image.Make", "Canon"},
                       {"Exif.Image.Model", "Canon EOS 5D"}});
    const TMediaFields fields = Read("a.jpg");
    EXPECT_EQ(fields.Error, "");
    // The wall clock is kept as if it were UTC, so the expected number does not depend on the zone
    // the test runs in.
    EXPECT_EQ(fields.Taken, (TTakenTime{July1st, TTakenSource::ExifOriginal}));
    EXPECT_EQ(fields.Make, "Canon");
    EXPECT_EQ(fields.Model, "Canon EOS 5D");
    EXPECT_EQ(fields.Width, 3U);
    EXPECT_EQ(fields.Height, 2U);
    // A read of the photo parts leaves the song fields without a value, not with an empty text.
    EXPECT_EQ(fields.Artist, std::nullopt);
}

TEST_F(PhotoReader, TakesDateTimeOriginalBeforeDateTimeDigitized) {
    struct Case {
        std::map<std::string, std::string> Exif;
        std::optional<TTakenTime> Expected;
    };
    // The cases go from both times present, through the digitized one alone and a blank original,
    // to EXIF without any time, which must give no value rather than zero.
    const Case cases[] = {
        {{{"Exif.Photo.DateTimeOriginal", "2024:07:01 14:03:22"},
          {"Exif.Photo.DateTimeDigitized", "2020:01:01 00:00:00"}},
         TTakenTime{July1st, TTakenSource::ExifOriginal}},
        {{{"Exif.Photo.DateTimeDigitized", "2024:07:01 14:03:22"}},
         TTakenTime{July1st, TTakenSource::ExifDigitized}},
        // A blank original, as some cameras write it, gives way to the digitized time.
        {{{"Exif.Photo.DateTimeOriginal", "    :  :     :  :  "},
          {"Exif.Photo.DateTimeDigitized", "2024:07:01 14:03:22"}},
         TTakenTime{July1st, TTakenSource::ExifDigitized}},
        {{{"Exif.Image.Make", "Canon"}}, std::nullopt},
    };
    int index = 0;
    for (const Case& c : cases) {
        // Each case gets a file of its own, 0.jpg, 1.jpg and so on, so that no EXIF is left from
        // the case before and a failure names its case.
        const std::string name = std::to_string(index++) + ".jpg";
        AddPhoto(name, c.Exif);
        EXPECT_EQ(Read(name).Taken, c.Expected) << name;
    }
}

// EXIF longer than the blocks the file is read in, and the formats Exiv2 reads otherwise
// than a JPEG's segments: PNG chunk by chunk, TIFF mapped whole.
TEST_F(PhotoReader, ReadsPhotosOfEveryLayout) {
    AddPhoto("long.jpg", {{"Exif.Image.ImageDescription", std::string(40000, 'd')},
                          {"Exif.Photo.DateTimeOriginal", "2024:07:01 14:03:22"},
                          {"Exif.Image.Model", "Canon EOS 5D"}});
    // The list starts with the JPEG, which needs no ffmpeg, so the checks below have at least one
    // photo to run on.
    std::vector<std::string> names = {"long.jpg"};
    for (const char* extension : {"png", "tif"}) {
        const std::string name = std::string("photo.") + extension;
        if (!RunFfmpeg("-f lavfi -i color=c=gray:s=3x2,format=rgb24 -frames:v 1 '" +
                       (FFolder / name) + "'")) {
            // Without ffmpeg, or without its support for this format, the format is left out and
            // the test goes on with the others.
            continue;
        }
        WriteExif(FFolder / name, {{"Exif.Photo.DateTimeOriginal", "2024:07:01 14:03:22"},
                                   {"Exif.Image.Model", "Canon EOS 5D"}});
        names.push_back(name);
    }
    for (const std::string& name : names) {
        const TMediaFields fields = Read(name);
        EXPECT_EQ(fields.Error, "") << name;
        EXPECT_EQ(fields.Taken, (TTakenTime{July1st, TTakenSource::ExifOriginal})) << name;
        EXPECT_EQ(fields.Model, "Canon EOS 5D") << name;
        EXPECT_EQ(fields.Width, 3U) << name;
        EXPECT_EQ(fields.Height, 2U) << name;
    }
}

TEST_F(PhotoReader, ReturnsTextsAsTheFileHoldsThem) {
    // The slash and the tab must come through unchanged: the reader reports what the file says,
    // and making a value fit for a file name is the work of the pattern code.
    AddPhoto("a.jpg", {{"Exif.Image.Model", "AC/DC\tcam"}});
    const TMediaFields fields = Read("a.jpg");
    EXPECT_EQ(fields.Model, "AC/DC\tcam");
    EXPECT_EQ(fields.Make, std::nullopt);
}

TEST_F(PhotoReader, AFileOfAnotherKindHasNoFieldsAndNoError) {
    WriteFile(FFolder / "notes.txt", "just some words");
    // Every kind of reader is asked here, and one that does not know the file must not report that
    // as an error.
    EXPECT_EQ(Read("notes.txt", TMediaParts::All), TMediaFields{});
}

TEST_F(PhotoReader, ACorruptOrTruncatedPhotoGivesTheReason) {
    AddPhoto("whole.jpg", {{"Exif.Photo.DateTimeOriginal", "2024:07:01 14:03:22"}});
    const std::string photo = ReadFile(FFolder / "whole.jpg");
    // The EXIF segment's length made to run past the end of the file.
    std::string corrupt = photo;
    // A JPEG starts with a two-byte marker, then the segment's own two-byte marker, then its
    // length with the high byte first. Byte 4 is that high byte, so 0x7F makes the length at least
    // 0x7F00 = 32512, far more than this small file holds.
    corrupt[4] = '\x7F';
    WriteFile(FFolder / "corrupt.jpg", corrupt);
    WriteFile(FFolder / "truncated.jpg", photo.substr(0, 40));
    for (const char* name : {"corrupt.jpg", "truncated.jpg"}) {
        const TMediaFields fields = Read(name);
        EXPECT_NE(fields.Error, "") << name;
        // A damaged photo must not give a date along with its error, as a caller could take it for
        // a good one.
        EXPECT_EQ(fields.Taken, std::nullopt) << name;
    }
}

TEST_F(PhotoReader, FilesThatCannotBeReadGiveTheSystemsReason) {
    // Opening a pipe for reading normally waits for a writer, and none comes here, so a reader
    // that opened it that way would hang instead of failing.
    ASSERT_EQ(mkfifo((FFolder / "pipe.jpg").c_str(), 0644), 0);
    EXPECT_EQ(Read("pipe.jpg").Error, "not a regular file");
    AddPhoto("a.jpg", {});
    // The link's target is a whole photo in the same folder, so the error can only come from the
    // link itself.
    ASSERT_EQ(symlink("a.jpg", (FFolder / "link.jpg").c_str()), 0);
    EXPECT_EQ(Read("link.jpg").Error, "a symbolic link: its target is not read");
    EXPECT_EQ(Read("missing.jpg").Error, "No such file or directory");
}

TEST_F(PhotoReader, AFileWithoutReadPermissionGivesTheSystemsReason) {
    // Root may open a file whatever its mode, so the error expected below would not occur.
    if (geteuid() == 0) {
        GTEST_SKIP() << "root reads every file";
    }
    AddPhoto("locked.jpg", {});
    ASSERT_EQ(chmod((FFolder / "locked.jpg").c_str(), 0), 0);
    EXPECT_EQ(Read("locked.jpg").Error, "Permission denied");
}

} // namespace
