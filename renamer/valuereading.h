#pragma once

#include "files/filedescriptor.h"
#include "media/mediacache.h"
#include "pattern/patterntemplate.h"
#include "pattern/patternvalues.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <thread>
#include <unordered_set>
#include <utility>
#include <vector>

// The version of the file whose status (fstatat, without following a link) it is.
TFileVersion FileVersionOf(const struct stat& status);

// The values one entry's file holds for a template's needs: its last-write time by one stat
// (no file opened), the rest through the cache, files read anew going to newEntries. A
// folder's contents are never read; any other file the readers refuse (a link, a FIFO, no
// permission, a corrupt photo) gives their reason as the values' Error.
TPatternValues ReadPatternValues(TMediaCache& cache, TMediaCache::TNewEntries& newEntries,
                                 int folderDescriptor, const std::string& name,
                                 const TPatternNeeds& needs);

// The values of one named entry, as a reading hands them out.
struct TReadValues {
    std::string Name;
    TPatternValues Values;
};

// Values as one worker handed them over together, in the order it read them.
using TReadBatch = std::vector<TReadValues>;

// Reads the values a template needs for some entries of one folder on worker threads, so
// that whoever asked stays free: a window takes what has come now and then, a command waits
// for all of it. Destroying the reading stops it: each worker finishes the file it is on.
//
// The workers take no lock of their own per file: each takes the next name from one atomic
// counter and keeps what it read to itself, handing its values over (to Take) and its files
// read anew over (to the cache) in a batch once it holds BatchSize values or, after the file
// that ends it, its first value is BatchAge old. Per file they only look the cache up,
// under its shared lock, which readers hold side by side.
class TValueReading {
public:
    // Starts reading the names of the folder with threadCount workers (at least one). A
    // folder that cannot be opened gives every name that reason.
    TValueReading(TMediaCache& cache, const std::string& folder, const TPatternNeeds& needs,
                  std::vector<std::string> names, unsigned threadCount);
    ~TValueReading();
    TValueReading(const TValueReading&) = delete;
    TValueReading& operator=(const TValueReading&) = delete;

    const TPatternNeeds& Needs() const { return FNeeds; }
    // Whether the reading was asked for the name.
    bool Covers(std::string_view name) const;

    // The values read since the last call, in the batches they were handed over in: the
    // batches in the order they came, the values of each in the order they were read.
    std::vector<TReadBatch> Take();
    // Blocks until every name is read.
    void Wait();

    std::size_t Total() const { return FNames.size(); }
    // The values handed over so far.
    std::size_t Finished() const { return FFinished.load(); }
    bool Done() const { return Finished() == Total(); }

    static constexpr std::size_t BatchSize = 64;
    // A third of the window's tick, so that what is read shows at the next one.
    static constexpr std::chrono::milliseconds BatchAge{10};

private:
    // What one worker has read and not handed over yet.
    struct TBatch {
        TReadBatch Values;
        TMediaCache::TNewEntries NewEntries;
        std::chrono::steady_clock::time_point Started;
    };

    void Work(const std::stop_token& stop);
    void HandOver(TBatch& batch);

    TMediaCache& FCache;
    TPatternNeeds FNeeds;
    std::vector<std::string> FNames;
    // The names again, to look one up; they refer to FNames, which never changes.
    std::unordered_set<std::string_view> FNameSet;
    TFileDescriptor FFolder;
    std::string FFolderError;
    std::atomic<std::size_t> FNext = 0;
    std::atomic<std::size_t> FFinished = 0;
    mutable std::mutex FMutex;
    std::condition_variable FAllFinished;
    std::vector<TReadBatch> FResults;
    // Last, so that the workers stop before anything they use goes.
    std::vector<std::jthread> FWorkers;
};
