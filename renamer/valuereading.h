#pragma once

#include "files/filedescriptor.h"
#include "media/mediacache.h"
#include "pattern/patterntemplate.h"
#include "pattern/patternvalues.h"

#include <atomic>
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
// (no file opened), the rest through the cache. A folder's contents are never read; any
// other file the readers refuse (a link, a FIFO, no permission, a corrupt photo) gives their
// reason as the values' Error.
TPatternValues ReadPatternValues(TMediaCache& cache, int folderDescriptor, const std::string& name,
                                 const TPatternNeeds& needs);

// The values of one named entry, as a reading hands them out.
struct TReadValues {
    std::string Name;
    TPatternValues Values;
};

// Reads the values a template needs for some entries of one folder on worker threads, so
// that whoever asked stays free: a window takes what has come now and then, a command waits
// for all of it. Destroying the reading stops it: each worker finishes the file it is on.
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

    // The values read since the last call, in the order they were finished.
    std::vector<TReadValues> Take();
    // Blocks until every name is read.
    void Wait();

    std::size_t Total() const { return FNames.size(); }
    std::size_t Finished() const { return FFinished.load(); }
    bool Done() const { return Finished() == Total(); }

private:
    void Work(const std::stop_token& stop);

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
    std::vector<TReadValues> FResults;
    // Last, so that the workers stop before anything they use goes.
    std::vector<std::jthread> FWorkers;
};
