/*
 * Reads pattern values for the entries of one folder on worker threads. ReadPatternValues handles
 * one name: it takes the status relative to the open folder and asks the cache for media fields
 * when the needs call for them. The workers of a TValueReading draw names through FNext and fill
 * batches of their own, which HandOver moves into FResults under FMutex for Take to collect.
 * FFinished counts the values handed over, and Wait sleeps until it equals the number of names.
 */
#include "renamer/valuereading.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>

namespace {

TMediaParts PartsFor(const TPatternNeeds& needs) {
    TMediaParts parts = TMediaParts::None;
    parts = needs.PhotoData ? parts | TMediaParts::Photo : parts;
    parts = needs.AudioTags ? parts | TMediaParts::Audio : parts;
    parts = needs.VideoData ? parts | TMediaParts::Video : parts;
    return parts;
}

TPatternValues ErrorValues(std::string error) {
    TPatternValues values;
    values.Error = std::move(error);
    return values;
}

} // namespace

// The seconds are widened to 64 bits before they are multiplied; 2 seconds and 5 nanoseconds give
// 2,000,000,005.
TFileVersion FileVersionOf(const struct stat& status) {
    return {.Inode = status.st_ino,
            .Size = status.st_size,
            .ModifiedNanoseconds =
                std::int64_t{status.st_mtim.tv_sec} * 1'000'000'000 + status.st_mtim.tv_nsec};
}

TPatternValues ReadPatternValues(TMediaCache& cache, TMediaCache::TNewEntries& newEntries,
                                 int folderDescriptor, const std::string& name,
                                 const TPatternNeeds& needs) {
    struct stat status {};
    if (fstatat(folderDescriptor, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        return ErrorValues(std::generic_category().message(errno));
    }
    TPatternValues values;
    values.ReadFrom = FileVersionOf(status);
    if (needs.OpensFiles() && !S_ISDIR(status.st_mode)) {
        // Assigns the TMediaFields base alone, so the members that TPatternValues itself adds keep
        // what they hold.
        static_cast<TMediaFields&>(values) =
            cache.Read(folderDescriptor, name, PartsFor(needs), status, newEntries);
    }
    if (needs.ModifiedTime) {
        values.Modified = status.st_mtim.tv_sec;
    }
    return values;
}

TValueReading::TValueReading(TMediaCache& cache, const std::string& folder,
                             const TPatternNeeds& needs, std::vector<std::string> names,
                             unsigned threadCount)
    : FCache(cache), FNeeds(needs), FNames(std::move(names)),
      FFolder(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (FFolder.Get() < 0) {
        // Kept as text at once, since errno belongs to this thread and the workers need the reason
        // later.
        FFolderError = std::generic_category().message(errno);
    }
    FNameSet.reserve(FNames.size());
    for (const std::string& name : FNames) {
        FNameSet.insert(name);
    }
    // The inner max keeps the upper bound at 1 or more, as clamp requires. 8 threads for 3 names
    // give 3 workers; 0 threads, or no names, give 1.
    const unsigned workers =
        std::clamp<std::size_t>(threadCount, 1, std::max<std::size_t>(FNames.size(), 1));
    for (unsigned i = 0; i < workers; ++i) {
        FWorkers.emplace_back([this](const std::stop_token& stop) { Work(stop); });
    }
}

TValueReading::~TValueReading() {
    // Asks all workers to stop before the first is joined (by the destructor of FWorkers), so that
    // they wind down side by side and not one after another.
    for (std::jthread& worker : FWorkers) {
        worker.request_stop();
    }
}

bool TValueReading::Covers(std::string_view name) const {
    return FNameSet.contains(name);
}

std::vector<TReadBatch> TValueReading::Take() {
    std::vector<TReadBatch> taken;
    const std::lock_guard lock(FMutex);
    taken.swap(FResults);
    return taken;
}

void TValueReading::Wait() {
    std::unique_lock lock(FMutex);
    // Returns at once when there are no names, as 0 equals 0. HandOver raises FFinished under the
    // same mutex, so the wake-up cannot slip in between the check and the sleep.
    FAllFinished.wait(lock, [this] { return Done(); });
}

void TValueReading::Work(const std::stop_token& stop) {
    TBatch batch;
    batch.Values.reserve(BatchSize);
    while (!stop.stop_requested()) {
        // The atomic increment gives each index to one worker; the counter may end past the number
        // of names, by one for each worker.
        const std::size_t index = FNext++;
        if (index >= FNames.size()) {
            break;
        }
        const std::string& name = FNames[index];
        if (batch.Values.empty()) {
            batch.Started = std::chrono::steady_clock::now();
        }
        batch.Values.push_back(
            {name, FFolder.Get() < 0
                       ? ErrorValues(FFolderError)
                       : ReadPatternValues(FCache, batch.NewEntries, FFolder.Get(), name, FNeeds)});
        // The age counts from before the first file was read, so a single file that takes longer
        // than BatchAge is handed over alone.
        if (batch.Values.size() >= BatchSize ||
            std::chrono::steady_clock::now() - batch.Started >= BatchAge) {
            HandOver(batch);
        }
    }
    // Also when stopped: the files read are kept in the cache.
    HandOver(batch);
}

void TValueReading::HandOver(TBatch& batch) {
    // Done before FMutex is taken, so that Take does not wait for the cache.
    FCache.Keep(batch.NewEntries);
    if (batch.Values.empty()) {
        return;
    }
    const std::lock_guard lock(FMutex);
    // The batch goes over whole, and the worker starts a new one.
    FFinished += batch.Values.size();
    FResults.push_back(std::move(batch.Values));
    batch.Values = {};
    batch.Values.reserve(BatchSize);
    if (FFinished == FNames.size()) {
        FAllFinished.notify_all();
    }
}
