#include "files/filedescriptor.h"
#include "media/mediafile.h"
#include "tests/media/mediafixtures.h"
#include "tests/support/tempfolder.h"

#include <functional>
#include <gtest/gtest.h>
#include <taglib/id3v1tag.h>
#include <taglib/mpegfile.h>

namespace {

// One audio format and how a test makes an untagged file of it.
struct TAudioFormat {
    std::string Name;
    std::function<bool(const std::string& path)> Make;
};

bool WriteBytes(const std::string& path, const std::string& bytes) {
    WriteFile(path, bytes);
    return true;
}

bool EncodeSilence(const std::string& path, const std::string& codec) {
    return RunFfmpeg("-f lavfi -i anullsrc=r=48000:cl=mono -t 0.05 -c:a " + codec + " '" + path +
                     "'");
}

const TAudioFormat Formats[] = {
    {"mp3", [](const std::string& path) { return WriteBytes(path, SilentMp3()); }},
    {"flac", [](const std::string& path) { return WriteBytes(path, MinimalFlac()); }},
    {"ogg", [](const std::string& path) { return EncodeSilence(path, "libvorbis"); }},
    {"opus", [](const std::string& path) { return EncodeSilence(path, "libopus"); }},
    {"m4a", [](const std::string& path) { return EncodeSilence(path, "aac"); }},
};

class AudioReader : public testing::TestWithParam<TAudioFormat> {
protected:
    // An untagged file of the test's format, or an empty name when it cannot be made here.
    std::string AddSong(const std::string& stem) {
        const std::string name = stem + "." + GetParam().Name;
        return GetParam().Make(FFolder / name) ? name : std::string();
    }

    TMediaFields Read(const std::string& name) {
        return ReadMediaFile(FFolderDescriptor.Get(), name, TMediaParts::Audio);
    }

    TTempFolder FFolder;
    TFileDescriptor FFolderDescriptor{OpenFolder(FFolder.Path())};
};

#define ADD_SONG_OR_SKIP(variable, stem)                                                           \
    const std::string variable = AddSong(stem);                                                    \
    if (variable.empty()) {                                                                        \
        GTEST_SKIP() << "ffmpeg is needed to make a ." << GetParam().Name << " file";              \
    }

TEST_P(AudioReader, ReadsEveryTag) {
    ADD_SONG_OR_SKIP(song, "song");
    ASSERT_TRUE(WriteSongTags(FFolder / song,
                              {"Björk", "Post", "Army of Me", "Electronic", 1995, 3, "2/3"}));
    const TMediaFields fields = Read(song);
    EXPECT_EQ(fields.Error, "");
    EXPECT_EQ(fields.Artist, "Björk");
    EXPECT_EQ(fields.Album, "Post");
    EXPECT_EQ(fields.Title, "Army of Me");
    EXPECT_EQ(fields.Genre, "Electronic");
    EXPECT_EQ(fields.Year, 1995U);
    EXPECT_EQ(fields.Track, 3U);
    EXPECT_EQ(fields.Disc, 2U);
    EXPECT_EQ(fields.Taken, std::nullopt);
}

// A tag longer than the blocks the file is read in.
TEST_P(AudioReader, ReadsATagLongerThanABlock) {
    ADD_SONG_OR_SKIP(song, "song");
    const std::string album(40000, 'a');
    ASSERT_TRUE(WriteSongTags(FFolder / song, {"Artist", album, "Title", "", 0, 7, ""}));
    const TMediaFields fields = Read(song);
    EXPECT_EQ(fields.Error, "");
    EXPECT_EQ(fields.Album, album);
    EXPECT_EQ(fields.Title, "Title");
    EXPECT_EQ(fields.Track, 7U);
}

TEST_P(AudioReader, ReturnsSlashesAndControlCharactersAsTagged) {
    ADD_SONG_OR_SKIP(song, "song");
    ASSERT_TRUE(WriteSongTags(FFolder / song, {"AC/DC", "", "Back\tin\x01 Black", "", 0, 0, ""}));
    const TMediaFields fields = Read(song);
    EXPECT_EQ(fields.Artist, "AC/DC");
    EXPECT_EQ(fields.Title, "Back\tin\x01 Black");
}

TEST_P(AudioReader, AnUntaggedSongHasNoTagFields) {
    ADD_SONG_OR_SKIP(song, "song");
    TMediaFields fields = Read(song);
    EXPECT_EQ(fields.Error, "");
    // Encoders may name themselves in a tag of their own; no other field is set.
    EXPECT_EQ(fields.Artist, std::nullopt);
    EXPECT_EQ(fields.Title, std::nullopt);
    EXPECT_EQ(fields.Track, std::nullopt);
    EXPECT_EQ(fields.Disc, std::nullopt);
}

// A number tag that holds no valid number ("-5", "x") gives no value, never one wrapped
// round to a large number.
TEST_P(AudioReader, ANumberTagThatIsNoNumberHasNoValue) {
    ADD_SONG_OR_SKIP(song, "song");
    for (const char* text : {"-5", "x"}) {
        {
            TagLib::FileRef file((FFolder / song).c_str(), false);
            ASSERT_FALSE(file.isNull());
            TagLib::PropertyMap properties = file.file()->properties();
            properties.replace("TRACKNUMBER", TagLib::StringList(text));
            properties.replace("DISCNUMBER", TagLib::StringList(text));
            properties.replace("DATE", TagLib::StringList(text));
            file.file()->setProperties(properties);
            ASSERT_TRUE(file.save());
        }
        const TMediaFields fields = Read(song);
        EXPECT_EQ(fields.Track, std::nullopt) << text;
        EXPECT_EQ(fields.Disc, std::nullopt) << text;
        EXPECT_EQ(fields.Year, std::nullopt) << text;
    }
}

TEST_P(AudioReader, ATruncatedOrCorruptSongNeverCrashes) {
    ADD_SONG_OR_SKIP(song, "song");
    ASSERT_TRUE(WriteSongTags(FFolder / song, {"A", "B", "C", "D", 2000, 1, "1"}));
    const std::string bytes = ReadFile(FFolder / song);
    // Cut in its middle a song may keep its tags (an Ogg's come first); cut in its header it
    // has none.
    WriteFile(FFolder / song, bytes.substr(0, bytes.size() / 2));
    Read(song);
    WriteFile(FFolder / song, bytes.substr(0, 12));
    EXPECT_EQ(Read(song).Track, std::nullopt);
    std::string scrambled = bytes;
    for (std::size_t index = 8; index < scrambled.size(); index += 7) {
        scrambled[index] = static_cast<char>(scrambled[index] ^ 0x5A);
    }
    WriteFile(FFolder / song, scrambled);
    Read(song);
}

// An ID3v1 tag is the last 128 bytes of a song, far from its start.
TEST(AudioReaderLayout, ReadsATagAtTheEndOfALongSong) {
    TTempFolder folder;
    WriteFile(folder / "long.mp3", SilentMp3(200));
    {
        TagLib::MPEG::File file((folder / "long.mp3").c_str(), false);
        file.ID3v1Tag(true)->setTitle("Last");
        ASSERT_TRUE(file.save(TagLib::MPEG::File::ID3v1, TagLib::File::StripOthers));
    }
    const TFileDescriptor descriptor(OpenFolder(folder.Path()));
    EXPECT_EQ(ReadMediaFile(descriptor.Get(), "long.mp3", TMediaParts::Audio).Title, "Last");
}

// TagLib tells no reason; the reader tells a file of a format it knows but cannot read.
TEST(AudioReaderDamage, AFlacCutInItsHeaderIsDamaged) {
    TTempFolder folder;
    WriteFile(folder / "cut.flac", MinimalFlac().substr(0, 12));
    const TFileDescriptor descriptor(OpenFolder(folder.Path()));
    EXPECT_EQ(ReadMediaFile(descriptor.Get(), "cut.flac", TMediaParts::Audio).Error,
              "damaged or truncated audio file");
}

INSTANTIATE_TEST_SUITE_P(Formats, AudioReader, testing::ValuesIn(Formats),
                         [](const testing::TestParamInfo<TAudioFormat>& format) {
                             return format.param.Name;
                         });

} // namespace
