#include "bench/support/benchfolder.h"
#include "files/filedescriptor.h"
#include "media/mediacache.h"
#include "media/mediafile.h"
#include "renamer/folderrenamer.h"
#include "rules/preparedrules.h"
#include "rules/ruleset.h"
#include "tests/media/mediafixtures.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <taglib/fileref.h>
#include <taglib/id3v2framefactory.h>
#include <taglib/mpegfile.h>
#include <taglib/tbytevectorstream.h>
#include <unistd.h>
#include <utility>
#include <vector>

// The media readers over 10,000 small JPEGs with EXIF and 10,000 tagged MP3s, made once
// for the run: the first pass through ReadMediaFile beside a bare loop of the same
// library's open-and-read over the same files and beside the same library parsing each
// file's bytes from memory after one open, stat and read (the least a reader through that
// library can cost), a pass from a filled cache beside a bare
// fstatat loop, exiftool -DateTimeOriginal over the photos when exiftool is installed, and
// the cache's bytes per entry beyond its texts (the heap it keeps, from mallinfo2).
//
// Then the same files as the front ends meet them, through a folder renamer: a first pass
// (list, select all, Preview of a "Pattern" template, wait for the values, read on every
// core) beside the bare loops, a second pass with another template that needs the same
// values beside a Prefix pass, and the heap a renamer keeps for the values per entry. The
// passes on worker threads are timed by the wall clock, with the process's CPU time beside.

namespace {

constexpr int FileCount = 10000;
const std::string CameraModel = "Canon EOS 5D";

std::string PhotoName(int index) {
    return "photo_" + std::to_string(index) + ".jpg";
}

std::string SongName(int index) {
    return "song_" + std::to_string(index) + ".mp3";
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The folder of photos and songs: one of each is tagged, then copied.
const TBenchFolder& Folder() {
    static const TBenchFolder folder;
    static const bool filled = [] {
        const std::string photo = folder.Path() + "/model.jpg";
        WriteBytes(photo, MinimalJpeg());
        WriteExif(photo, {{"Exif.Photo.DateTimeOriginal", "2024:07:01 14:03:22"},
                          {"Exif.Image.Make", "Canon"},
                          {"Exif.Image.Model", CameraModel}});
        const std::string song = folder.Path() + "/model.mp3";
        WriteBytes(song, SilentMp3());
        WriteSongTags(song, {"Artist", "Album", "Title", "Genre", 2024, 3, "1/2"});
        const std::string photoBytes = ReadFileBytes(photo);
        const std::string songBytes = ReadFileBytes(song);
        for (int index = 0; index < FileCount; ++index) {
            WriteBytes(folder.Path() + "/" + PhotoName(index), photoBytes);
            WriteBytes(folder.Path() + "/" + SongName(index), songBytes);
        }
        return true;
    }();
    (void)filled;
    return folder;
}

const TFileDescriptor& FolderDescriptor() {
    static const TFileDescriptor descriptor(OpenFolder(Folder().Path()));
    return descriptor;
}

// The time per file, beside the time per pass of every file.
void CountFiles(benchmark::State& state) {
    state.counters["per_file"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * FileCount,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

template <typename TRead>
void EveryFile(benchmark::State& state, std::string (*nameOf)(int), TRead read) {
    FolderDescriptor();
    for (auto _ : state) {
        for (int index = 0; index < FileCount; ++index) {
            read(nameOf(index));
        }
    }
    CountFiles(state);
}

void PhotoReader(benchmark::State& state) {
    EveryFile(state, PhotoName, [](const std::string& name) {
        benchmark::DoNotOptimize(
            ReadMediaFile(FolderDescriptor().Get(), name, TMediaParts::Photo).Taken);
    });
}

void BareExiv2(benchmark::State& state) {
    EveryFile(state, PhotoName, [](const std::string& name) {
        const std::unique_ptr<Exiv2::Image> image(
            Exiv2::ImageFactory::open(Folder().Path() + "/" + name).release());
        image->readMetadata();
        const auto& exif = image->exifData();
        benchmark::DoNotOptimize(
            exif.findKey(Exiv2::ExifKey("Exif.Photo.DateTimeOriginal"))->toString());
    });
}

// The file's bytes by one open, one stat and one read, for the library to parse in memory.
std::string FileBytes(const std::string& name) {
    const TFileDescriptor file(
        openat(FolderDescriptor().Get(), name.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat status {};
    fstat(file.Get(), &status);
    std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
    benchmark::DoNotOptimize(read(file.Get(), bytes.data(), bytes.size()));
    return bytes;
}

// Exiv2 parsing each photo from memory, after the least reading a file can cost: the floor
// of a reader that goes through Exiv2.
void BareExiv2FromBytes(benchmark::State& state) {
    EveryFile(state, PhotoName, [](const std::string& name) {
        const std::string bytes = FileBytes(name);
        const std::unique_ptr<Exiv2::Image> image(
            Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte*>(bytes.data()),
                                      static_cast<long>(bytes.size()))
                .release());
        image->readMetadata();
        const auto& exif = image->exifData();
        benchmark::DoNotOptimize(
            exif.findKey(Exiv2::ExifKey("Exif.Photo.DateTimeOriginal"))->toString());
    });
}

void AudioReader(benchmark::State& state) {
    EveryFile(state, SongName, [](const std::string& name) {
        benchmark::DoNotOptimize(
            ReadMediaFile(FolderDescriptor().Get(), name, TMediaParts::Audio).Title);
    });
}

void BareTagLib(benchmark::State& state) {
    EveryFile(state, SongName, [](const std::string& name) {
        const TagLib::FileRef file((Folder().Path() + "/" + name).c_str(), false);
        benchmark::DoNotOptimize(file.tag()->artist().to8Bit(true));
        benchmark::DoNotOptimize(file.tag()->title().to8Bit(true));
    });
}

// TagLib parsing each song from memory as an MP3, after the least reading a file can cost.
void BareTagLibFromBytes(benchmark::State& state) {
    EveryFile(state, SongName, [](const std::string& name) {
        const std::string bytes = FileBytes(name);
        TagLib::ByteVectorStream stream(
            TagLib::ByteVector(bytes.data(), static_cast<unsigned int>(bytes.size())));
        const TagLib::MPEG::File file(&stream, TagLib::ID3v2::FrameFactory::instance(), false);
        benchmark::DoNotOptimize(file.tag()->artist().to8Bit(true));
        benchmark::DoNotOptimize(file.tag()->title().to8Bit(true));
    });
}

TMediaCache& FilledCache() {
    static TMediaCache cache;
    static const bool filled = [] {
        for (int index = 0; index < FileCount; ++index) {
            cache.Read(FolderDescriptor().Get(), PhotoName(index), TMediaParts::Photo);
            cache.Read(FolderDescriptor().Get(), SongName(index), TMediaParts::Audio);
        }
        return true;
    }();
    (void)filled;
    return cache;
}

void PhotoCachePass(benchmark::State& state) {
    FilledCache();
    EveryFile(state, PhotoName, [](const std::string& name) {
        benchmark::DoNotOptimize(
            FilledCache().Read(FolderDescriptor().Get(), name, TMediaParts::Photo).Taken);
    });
}

void AudioCachePass(benchmark::State& state) {
    FilledCache();
    EveryFile(state, SongName, [](const std::string& name) {
        benchmark::DoNotOptimize(
            FilledCache().Read(FolderDescriptor().Get(), name, TMediaParts::Audio).Title);
    });
}

void BareStat(benchmark::State& state) {
    EveryFile(state, PhotoName, [](const std::string& name) {
        struct stat status {};
        benchmark::DoNotOptimize(
            fstatat(FolderDescriptor().Get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW));
    });
}

void Exiftool(benchmark::State& state) {
    if (std::system("command -v exiftool >/dev/null 2>&1") != 0) {
        state.SkipWithError("exiftool is not installed (libimage-exiftool-perl)");
        return;
    }
    Folder();
    const std::string command =
        "exiftool -q -q -fast -DateTimeOriginal -ext jpg '" + Folder().Path() + "' >/dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("exiftool failed");
            return;
        }
    }
    CountFiles(state);
}

// The heap a cache keeps for 10,000 photos, less the bytes of the texts it keeps (make
// and model), per entry. Reading frees what it allocates, so what stays is the cache's.
void CacheBytesPerEntry(benchmark::State& state) {
    FolderDescriptor();
    for (auto _ : state) {
        const std::size_t before = mallinfo2().uordblks;
        TMediaCache cache;
        for (int index = 0; index < FileCount; ++index) {
            cache.Read(FolderDescriptor().Get(), PhotoName(index), TMediaParts::Photo);
        }
        const std::size_t kept = mallinfo2().uordblks - before;
        const std::size_t texts = FileCount * (std::string("Canon").size() + CameraModel.size());
        state.counters["bytes_per_entry"] =
            static_cast<double>(kept - texts) / static_cast<double>(cache.Size());
    }
}

const TListLocale BenchLocale{",", "%d/%m/%Y", "%H:%M:%S"};
const char* const PhotoMask = "photo_*.jpg";
const char* const SongMask = "song_*.mp3";

TRuleSet PatternRules(const char* pattern) {
    TRuleSet rules;
    rules.NameMode = tmNamePattern;
    rules.NameValueStr = pattern;
    return rules;
}

TRuleSet PrefixRules(const char* prefix) {
    TRuleSet rules;
    rules.NameMode = tmPrefix;
    rules.NameValueStr = prefix;
    return rules;
}

// A folder renamer as quorvel-cli makes one, with its own empty cache.
class TBenchRenamer {
public:
    TBenchRenamer() : FRenamer(BenchLocale) {}

    // Lists the files of the mask, selects them all and gives them the Previews of the
    // rules, the values of a "Pattern" template read.
    void Pass(const char* mask, const TPreparedRules& rules) {
        FRenamer.Refill(Folder().Path(), mask);
        FRenamer.SelectAll();
        Preview(rules);
    }

    void Preview(const TPreparedRules& rules) {
        FRenamer.Preview(rules);
        FRenamer.WaitForValues();
        benchmark::DoNotOptimize(FRenamer.Entries().back().Preview);
    }

private:
    TFolderRenamer FRenamer;
};

// The first pass of a renamer that has read nothing yet, a new one each time.
void RenamerFirstPass(benchmark::State& state, const char* mask, const char* pattern) {
    FolderDescriptor();
    const TRuleSet rules = PatternRules(pattern);
    const TPreparedRules prepared(rules);
    for (auto _ : state) {
        TBenchRenamer renamer;
        renamer.Pass(mask, prepared);
    }
    CountFiles(state);
}

void RenamerFirstPassPhotos(benchmark::State& state) {
    RenamerFirstPass(state, PhotoMask, "{date}");
}

void RenamerFirstPassSongs(benchmark::State& state) {
    RenamerFirstPass(state, SongMask, "{artist} - {title}");
}

// The part of a first pass over the photos that reads no file: listing, selecting and a
// Preview pass of a template that needs nothing.
void RenamerFirstPassListingOnly(benchmark::State& state) {
    RenamerFirstPass(state, PhotoMask, "{name}");
}

// Passes over the listed photos, after a first pass with firstRules, that change every
// Preview in turn between the two rules.
void RenamerNextPasses(benchmark::State& state, const TRuleSet& firstRules, const TRuleSet& one,
                       const TRuleSet& other) {
    FolderDescriptor();
    const TPreparedRules first(firstRules);
    const TPreparedRules preparedOne(one);
    const TPreparedRules preparedOther(other);
    TBenchRenamer renamer;
    renamer.Pass(PhotoMask, first);
    bool takeOne = true;
    for (auto _ : state) {
        renamer.Preview(takeOne ? preparedOne : preparedOther);
        takeOne = !takeOne;
    }
    CountFiles(state);
}

// After "{date}", templates that need the same values: nothing is read again.
void RenamerSecondPassPattern(benchmark::State& state) {
    RenamerNextPasses(state, PatternRules("{date}"), PatternRules("{date:%Y%m%d_%H%M%S}"),
                      PatternRules("{date:%d.%m.%Y %H.%M.%S}"));
}

void RenamerPrefixPass(benchmark::State& state) {
    RenamerNextPasses(state, PrefixRules("a_"), PrefixRules("b_"), PrefixRules("c_"));
}

// The heap a renamer keeps after a "{date}" pass over the photos beyond what it keeps after
// a "{name}" pass, which reads nothing and gives every entry a Preview as short, per entry,
// less the texts the values keep (the make and model). Names and Previews fit in the
// strings themselves, so what is left is the values and the cache.
void RenamerValueBytesPerEntry(benchmark::State& state) {
    FolderDescriptor();
    const auto keptBy = [](const TRuleSet& rules) {
        const TPreparedRules prepared(rules);
        const std::size_t before = mallinfo2().uordblks;
        auto renamer = std::make_unique<TBenchRenamer>();
        renamer->Pass(PhotoMask, prepared);
        return std::make_pair(mallinfo2().uordblks - before, std::move(renamer));
    };
    for (auto _ : state) {
        const auto [withoutValues, plain] = keptBy(PatternRules("{name}"));
        const auto [withValues, reading] = keptBy(PatternRules("{date}"));
        const std::size_t texts = FileCount * (std::string("Canon").size() + CameraModel.size());
        state.counters["bytes_per_entry"] =
            (static_cast<double>(withValues) - static_cast<double>(withoutValues + texts)) /
            FileCount;
    }
}

} // namespace

BENCHMARK(PhotoReader)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BareExiv2)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BareExiv2FromBytes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(AudioReader)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BareTagLib)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BareTagLibFromBytes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PhotoCachePass)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(AudioCachePass)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BareStat)->Unit(benchmark::kMillisecond)->Iterations(5);
// exiftool runs in a child process, whose time only the wall clock sees.
BENCHMARK(Exiftool)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(CacheBytesPerEntry)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(RenamerFirstPassPhotos)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(RenamerFirstPassSongs)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(RenamerFirstPassListingOnly)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(RenamerSecondPassPattern)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(RenamerPrefixPass)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(RenamerValueBytesPerEntry)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
