#include "files/filedescriptor.h"
#include "media/mediafile.h"
#include "tests/media/mediafixtures.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

namespace {

// A container and a codec it takes: H.264, as phones write it, VP9 for WebM, and MPEG-4
// Part 2 (as older cameras write it), whose frame size is in the codec's own header.
struct TVideoFormat {
    const char* Name;
    const char* Extension;
    const char* Codec;
};

class VideoReader : public testing::TestWithParam<TVideoFormat> {
protected:
    void SetUp() override {
        if (!HasFfmpeg()) {
            GTEST_SKIP() << "ffmpeg is needed to make the videos";
        }
    }

    // A 0.1 s video of 64 x 48 pixels, with the creation time when one is given.
    std::string AddVideo(const std::string& stem, const std::string& creationTime) {
        const std::string name = stem + "." + GetParam().Extension;
        const std::string metadata =
            creationTime.empty() ? "" : "-metadata creation_time=" + creationTime + " ";
        EXPECT_TRUE(RunFfmpeg("-f lavfi -i color=c=black:s=64x48:d=0.1 -c:v " +
                              std::string(GetParam().Codec) + " " + metadata + "'" +
                              (FFolder / name) + "'"));
        return name;
    }

    TMediaFields Read(const std::string& name, TMediaParts parts = TMediaParts::Video) {
        return ReadMediaFile(FFolderDescriptor.Get(), name, parts);
    }

    TTempFolder FFolder;
    TFileDescriptor FFolderDescriptor{OpenFolder(FFolder.Path())};
};

TEST_P(VideoReader, ReadsTheCreationTimeInUtcAndTheSize) {
    const std::string video = AddVideo("clip", "2024-07-01T12:03:22Z");
    const TMediaFields fields = Read(video, TMediaParts::All);
    EXPECT_EQ(fields.Error, "");
    EXPECT_EQ(fields.Taken, (TTakenTime{1719835402, TTakenSource::VideoCreation}));
    EXPECT_EQ(fields.Width, 64U);
    EXPECT_EQ(fields.Height, 48U);
}

TEST_P(VideoReader, AVideoWithoutCreationTimeHasNoDateTaken) {
    const std::string video = AddVideo("clip", "");
    const TMediaFields fields = Read(video);
    EXPECT_EQ(fields.Taken, std::nullopt);
    EXPECT_EQ(fields.Width, 64U);
}

// A video cut after its header gives the demuxer's reason; one cut in the middle gives
// what its demuxer still finds, without crashing.
TEST_P(VideoReader, ATruncatedVideoGivesTheReasonAndNeverCrashes) {
    const std::string video = AddVideo("clip", "2024-07-01T12:03:22Z");
    const std::string bytes = ReadFile(FFolder / video);
    WriteFile(FFolder / video, bytes.substr(0, 40));
    EXPECT_NE(Read(video).Error, "");
    WriteFile(FFolder / video, bytes.substr(0, bytes.size() / 2));
    Read(video);
}

// Exiv2 knows these containers too, but the photo reader leaves them to the video reader.
TEST_P(VideoReader, AVideoHasNoPhotoData) {
    const std::string video = AddVideo("clip", "2024-07-01T12:03:22Z");
    EXPECT_EQ(Read(video, TMediaParts::Photo), TMediaFields{});
}

INSTANTIATE_TEST_SUITE_P(Containers, VideoReader,
                         testing::Values(TVideoFormat{"mp4", "mp4", "libx264"},
                                         TVideoFormat{"mov", "mov", "libx264"},
                                         TVideoFormat{"m4v", "m4v", "libx264"},
                                         TVideoFormat{"3gp", "3gp", "libx264"},
                                         TVideoFormat{"mkv", "mkv", "libx264"},
                                         TVideoFormat{"webm", "webm", "libvpx-vp9"},
                                         TVideoFormat{"mp4_mpeg4", "mp4", "mpeg4"}),
                         [](const testing::TestParamInfo<TVideoFormat>& format) {
                             return std::string(format.param.Name);
                         });

TEST(VideoReaderOthers, APhotoOrSongIsNoVideo) {
    TTempFolder folder;
    WriteFile(folder / "a.jpg", MinimalJpeg());
    WriteFile(folder / "a.mp3", SilentMp3());
    const TFileDescriptor descriptor(OpenFolder(folder.Path()));
    for (const char* name : {"a.jpg", "a.mp3"}) {
        EXPECT_EQ(ReadMediaFile(descriptor.Get(), name, TMediaParts::Video), TMediaFields{})
            << name;
    }
}

} // namespace
