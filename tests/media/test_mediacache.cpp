/*
 * Checks that the media cache answers a repeated read from what it kept, reads again when a file's
 * modified time changes, and hands back the fields it was given. The fixture writes small photos
 * and songs into a temporary folder and reads them through one cache that lives as long as the
 * test. Packed fields are also tested on their own, packed and unpacked without a cache. The last
 * test lets eight threads share the cache and compares what they get with direct reads.
 */
#include "files/filedescriptor.h"
#include "media/mediacache.h"
#include "media/mediafile.h"
#include "tests/media/mediafixtures.h"
#include "tests/support/tempfolder.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

class MediaCache : public testing::Test {
protected:
    // The modified time is set last, since writing the file and its EXIF would each move it. Every
    // photo starts with the same time, so writing a name a second time looks like no change until
    // a test sets another time.
    void AddPhoto(const std::string& name, const std::string& model) {
        WriteFile(FFolder / name, MinimalJpeg());
        WriteExif(FFolder / name, {{"Exif.Image.Model", model}});
        FFolder.SetModified(name, 1'700'000'000, 5);
    }

    TMediaFields Read(const std::string& name, TMediaParts parts = TMediaParts::Photo) {
        return FCache.Read(FFolderDescriptor.Get(), name, parts);
    }

    TTempFolder FFolder;
    // Opened from FFolder's path, so it must stay declared after FFolder: members are initialized
    // in the order of their declaration.
    TFileDescriptor FFolderDescriptor{OpenFolder(FFolder.Path())};
    TMediaCache FCache;
};

// The second model's text has the first's length, so the files differ only in what they
// hold: the cache tells them apart by their modified time alone.
TEST_F(MediaCache, ASecondReadOfAnUnchangedFileReadsNothing) {
    AddPhoto("a.jpg", "First");
    EXPECT_EQ(Read("a.jpg").Model, "First");
    AddPhoto("a.jpg", "Other");
    EXPECT_EQ(Read("a.jpg").Model, "First");
    EXPECT_EQ(FCache.Size(), 1U);
}

TEST_F(MediaCache, AFileChangedOnDiskIsReadAgain) {
    AddPhoto("a.jpg", "First");
    EXPECT_EQ(Read("a.jpg").Model, "First");
    AddPhoto("a.jpg", "Other");
    // The seconds stay the same and only the finer part goes from 5 to 6, so a cache comparing
    // whole seconds would wrongly answer "First".
    FFolder.SetModified("a.jpg", 1'700'000'000, 6);
    EXPECT_EQ(Read("a.jpg").Model, "Other");
}

TEST_F(MediaCache, PartsNotReadBeforeAreReadAndKeptWithTheOthers) {
    WriteFile(FFolder / "a.mp3", SilentMp3());
    ASSERT_TRUE(WriteSongTags(FFolder / "a.mp3", {"Artist", "", "", "", 0, 0, ""}));
    // This read asks an mp3 for photo data only and so finds no artist. The entry it leaves must
    // remember which parts were read, or the next line would take the missing artist for the
    // song's answer.
    EXPECT_EQ(Read("a.mp3", TMediaParts::Photo).Artist, std::nullopt);
    EXPECT_EQ(Read("a.mp3", TMediaParts::Audio).Artist, "Artist");
    EXPECT_EQ(Read("a.mp3", TMediaParts::Photo | TMediaParts::Audio).Artist, "Artist");
    // The parts read later join the file's entry instead of adding a second one.
    EXPECT_EQ(FCache.Size(), 1U);
}

TEST_F(MediaCache, KeepsAReadsErrorButNotAFailedOpen) {
    WriteFile(FFolder / "bad.jpg", MinimalJpeg().substr(0, 30));
    const std::string error = Read("bad.jpg").Error;
    EXPECT_NE(error, "");
    EXPECT_EQ(Read("bad.jpg").Error, error);
    EXPECT_EQ(Read("missing.jpg").Error, "No such file or directory");
    // The one entry is that of bad.jpg. A missing file leaves none, so a file that appears later
    // is not met with an old error.
    EXPECT_EQ(FCache.Size(), 1U);
}

// A thread reading many files hands what it read anew over in one go: until then the cache
// does not hold it, and a read meanwhile reads the file again.
TEST_F(MediaCache, FilesReadAnewAreKeptOnceHandedOver) {
    AddPhoto("a.jpg", "First");
    struct stat status {};
    // The caller takes the status itself and passes it to both reads below, so the second read
    // asks for the file as it was before it was rewritten.
    ASSERT_EQ(fstatat(FFolderDescriptor.Get(), "a.jpg", &status, AT_SYMLINK_NOFOLLOW), 0);
    TMediaCache::TNewEntries newEntries;
    EXPECT_EQ(
        FCache.Read(FFolderDescriptor.Get(), "a.jpg", TMediaParts::Photo, status, newEntries).Model,
        "First");
    EXPECT_EQ(newEntries.Size(), 1U);
    EXPECT_EQ(FCache.Size(), 0U);
    FCache.Keep(newEntries);
    EXPECT_EQ(newEntries.Size(), 0U);
    EXPECT_EQ(FCache.Size(), 1U);
    AddPhoto("a.jpg", "Other");
    EXPECT_EQ(
        FCache.Read(FFolderDescriptor.Get(), "a.jpg", TMediaParts::Photo, status, newEntries).Model,
        "First");
    // The answer came from the cache, so nothing new was collected to hand over.
    EXPECT_EQ(newEntries.Size(), 0U);
}

TEST(PackedFields, KeepsEveryFieldAndOnlyThose) {
    // The values sit at the edges of what packing must keep: a time before 1970, a zero that is
    // set, a text with a null byte inside and one of 300 characters.
    TMediaFields full;
    full.Taken = TTakenTime{-5, TTakenSource::VideoCreation};
    full.Make = "Make";
    // The length is given because a string made from the literal alone would end at the null byte,
    // after "Mo".
    full.Model = std::string("Mo\0del", 6);
    full.Width = 4000;
    full.Height = 0;
    full.Artist = "Artist";
    full.Album = std::string(300, 'a');
    full.Title = "Title";
    full.Genre = "Genre";
    full.Year = 2024;
    full.Track = 7;
    full.Disc = 1;
    full.Error = "broken";
    TMediaFields some;
    some.Taken = TTakenTime{1719842602, TTakenSource::ExifDigitized};
    some.Title = "Title";
    // Zero must come back as a value, not as a missing track.
    some.Track = 0;
    TTextArena arena;
    for (const TMediaFields& fields : {full, some, TMediaFields{}}) {
        const TPackedFields packed(fields, TMediaParts::Audio, arena);
        EXPECT_EQ(packed.Unpack(), fields);
        EXPECT_EQ(packed.Parts(), TMediaParts::Audio);
    }
}

// Many threads reading the same photos through one cache, as quorvel-cli reads with every
// core: each gets every photo's fields, whether it read them or found them kept.
TEST_F(MediaCache, ThreadsReadingTogetherEachGetEveryFile) {
    static constexpr int Photos = 24;
    for (int index = 0; index < Photos; ++index) {
        AddPhoto(std::to_string(index) + ".jpg", "Model " + std::to_string(index));
    }
    std::vector<std::thread> threads;
    std::atomic<int> wrong = 0;
    for (int thread = 0; thread < 8; ++thread) {
        threads.emplace_back([this, thread, &wrong] {
            for (int step = 0; step < Photos; ++step) {
                // Each thread goes through all 24 photos but starts 5 further on than the one
                // before: thread 1 at 5, thread 5 at 25 % 24 = 1. Threads thus meet both photos
                // already kept and photos not yet read.
                const int index = (step + thread * 5) % Photos;
                const std::string expected = "Model " + std::to_string(index);
                const std::string name = std::to_string(index) + ".jpg";
                const bool cached = Read(name).Model == expected;
                // Reads past the cache, so that the readers themselves also run in several threads
                // at once.
                const bool direct =
                    ReadMediaFile(FFolderDescriptor.Get(), name, TMediaParts::Photo).Model ==
                    expected;
                wrong += cached && direct ? 0 : 1;
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(wrong, 0);
    // Threads that read the same photo at the same time must still leave one entry for it.
    EXPECT_EQ(FCache.Size(), static_cast<std::size_t>(Photos));
}

} // namespace
