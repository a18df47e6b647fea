/*
 * Reads birth times on a background thread and hands them over through a single counter. ReadAll
 * writes a check's Reborn and then publishes the new count with release order; WaitFor loads it
 * with acquire order, so checks below the count are read without a lock. The list must not grow
 * once Start has run, as the reader walks it unlocked.
 */
#include "run/birthchecks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <utility>

namespace {

// Whether the entry under the name was born after the time; false where the file system
// keeps no birth times or the name holds nothing now.
bool BornAfter(int folder, const char* name, const TFileTime& time) {
    struct statx status {};
    return statx(folder, name, AT_SYMLINK_NOFOLLOW, STATX_BTIME, &status) == 0 &&
           (status.stx_mask & STATX_BTIME) != 0 &&
           std::pair<std::int64_t, std::int64_t>(status.stx_btime.tv_sec,
                                                 status.stx_btime.tv_nsec) >
               std::pair(time.Seconds, time.Nanoseconds);
}

} // namespace

TBirthChecks::TBirthChecks(int folder, const TFileTime& started, std::size_t expectedChecks)
    : FFolder(folder), FStarted(started) {
    FChecks.reserve(expectedChecks);
}

TBirthChecks::~TBirthChecks() = default;

void TBirthChecks::Add(std::size_t step, std::size_t slot, const char* name) {
    FChecks.push_back({step, slot, name, false});
}

void TBirthChecks::Start() {
    if (FChecks.empty()) {
        return;
    }
    try {
        FReader = std::jthread([this](const std::stop_token& stop) { ReadAll(stop); });
    } catch (const std::system_error&) {
        // A default stop token never asks for a stop, so the whole list is read before Start
        // returns and later waits find their checks done.
        ReadAll({});
    }
}

void TBirthChecks::ReadAll(const std::stop_token& stop) {
    for (std::size_t check = 0; check < FChecks.size() && !stop.stop_requested(); ++check) {
        FChecks[check].Reborn = BornAfter(FFolder, FChecks[check].Name, FStarted);
        FRead.store(check + 1, std::memory_order_release);
        FRead.notify_one();
    }
}

void TBirthChecks::WaitFor(std::size_t check) {
    // Check 0 is ready once the count is 1, hence <=. The wait sleeps only while the count still
    // equals the value just loaded, so a store in between is not missed.
    for (std::size_t read = FRead.load(std::memory_order_acquire); read <= check;
         read = FRead.load(std::memory_order_acquire)) {
        FRead.wait(read, std::memory_order_acquire);
    }
}
