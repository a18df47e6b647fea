/*
 * Turns the planned steps of a run into the bytes of a journal, stores them, and later reads a
 * journal back or changes it in place. A writer is filled through Reserve and Add; Write then has
 * Encode look up each entry's state on disk and build header, steps and closing in memory before
 * anything is stored. Marking a journal undone and recording a run's end each reopen the stored
 * file and leave its recorded steps as they are.
 */
#include "run/runjournal.h"

#include "base/prefault.h"
#include "files/filedescriptor.h"
#include "files/fileio.h"
#include "run/filedate.h"
#include "run/listedfolder.h"
#include "run/renameplan.h"
#include "run/runerror.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The time now by the precise clock that file times come from: a file born before this
// reading has a birth time no later (a file system may stamp by a coarser clock that lags
// it, so a file born within a tick after may read as born before).
TFileTime RealTimeNow() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return {now.tv_sec, now.tv_nsec};
}

} // namespace

TJournalWriter::TJournalWriter(std::string folder, int folderDescriptor,
                               std::optional<TTimeStamp> stamp,
                               std::shared_ptr<const TListFolders> folders)
    : FFolder(std::move(folder)), FFolderDescriptor(folderDescriptor),
      FFolders(std::move(folders)) {
    // A stamp that has no UTC file time leaves FStamp empty, and Encode then records no entry
    // times, as for a run without a stamp. The stamp is kept in whole seconds.
    if (const std::optional<TTimeStamp> written =
            stamp ? DateTimeToUtcFileTime(*stamp) : std::nullopt) {
        FStamp = TFileTime{std::chrono::system_clock::to_time_t(*written), 0};
    }
}

void TJournalWriter::Reserve(std::size_t steps, std::size_t nameBytes) {
    FSteps.Reserve(steps, nameBytes);
}

void TJournalWriter::Add(std::string_view oldName, std::string_view newName,
                         std::uint64_t listedInode, std::uint32_t folder) {
    FSteps.Add(oldName, newName, listedInode, folder);
}

std::pair<std::string, std::size_t> TJournalWriter::Encode() const {
    struct stat folderStatus {};
    fstat(FFolderDescriptor, &folderStatus);
    std::string bytes;
    // Only an estimate to spare reallocations; the string still grows if the records need more.
    bytes.reserve(FFolder.size() + FSteps.NameBytes() + 80 * (FSteps.Size() + 1));
    PrefaultForWriting(bytes.data(), bytes.capacity());
    TRunJournal header;
    header.Folder = FFolder;
    header.FolderId = {folderStatus.st_dev, folderStatus.st_ino};
    header.Stamp = FStamp;
    header.Started = RealTimeNow();
    AppendJournalHeader(bytes, header);
    std::size_t count = 0;
    const bool withTimes = FStamp.has_value();
    // The folder of the steps last recorded, and the identity of the one opened last.
    std::uint32_t recordedFolder = 0;
    TEntryId openedId;
    // Leaves the identity of the opened folder in openedId for the step callback below, which
    // writes it into the folder record. Folder 0, the run's own, gets an empty identity here,
    // since the header already holds it.
    const auto open = [&](std::uint32_t folder) {
        TFileDescriptor opened = FFolders ? OpenListedFolder(FFolderDescriptor, *FFolders, folder)
                                          : OpenFolderBelow(FFolderDescriptor, {}, {});
        struct stat status {};
        openedId = folder != 0 && fstat(opened.Get(), &status) == 0
                       ? TEntryId{status.st_dev, status.st_ino}
                       : TEntryId{};
        return opened;
    };
    FSteps.ForEachEntry(
        open, withTimes,
        [&](std::uint32_t folder, std::string_view oldName, std::string_view newName,
            const TEntryState& entry) {
            // A step with a name that is not plain is left out and not counted, so the count given
            // to FinishJournal matches the steps appended. The run itself stops at such an entry's
            // turn.
            if (!IsPlainName(oldName) || !IsPlainName(newName)) {
                return;
            }
            // A folder record applies to the steps after it until the next one. Steps in folders
            // 2, 2, 0 give a record for 2, two steps, a record for 0 and one step; a list of one
            // folder stays at 0 and gets none.
            if (folder != recordedFolder) {
                AppendJournalFolder(bytes, FFolders->RelativePath(folder), openedId);
                recordedFolder = folder;
            }
            AppendJournalStep(bytes, oldName, newName, entry.Entry,
                              withTimes ? std::optional(entry.Times) : std::nullopt);
            ++count;
        });
    FinishJournal(bytes, count);
    return {std::move(bytes), count};
}

std::optional<std::string> TJournalWriter::Write(const std::string& journalFolder) const {
    const auto [bytes, steps] = Encode();
    // With nothing to record, no journal is stored and the caller gets no path.
    if (steps == 0) {
        return std::nullopt;
    }
    return StoreJournal(journalFolder, bytes);
}

TRunJournal ReadRunJournal(const std::string& path) {
    const TFileDescriptor file = OpenJournal(path, O_RDONLY);
    const std::optional<std::string> bytes = ReadToEnd(file.Get(), maxJournalBytes);
    if (!bytes) {
        throw TRunError(
            TTextMessage().Add(QT_TRANSLATE_NOOP("Messages", "Could not read the journal %1 (%2)."),
                               {QuotedStr(path), std::strerror(errno)}));
    }
    std::optional<TRunJournal> journal = DecodeJournal(*bytes);
    // A journal decoded only in part is refused like one that cannot be decoded, so callers never
    // act on some of its steps.
    if (!journal || journal->Damaged) {
        throw TDamagedJournal(TTextMessage().Add(
            QT_TRANSLATE_NOOP("Messages", "The journal %1 is damaged; Undo changes nothing."),
            {QuotedStr(path)}));
    }
    return std::move(*journal);
}

void MarkJournalUndone(const std::string& path, bool partly) {
    const TFileDescriptor file = OpenJournal(path, O_WRONLY);
    const char state = partly ? partlyUndoneJournalState : undoneJournalState;
    // Overwrites the single state byte, so a partly undone journal can be marked again later. The
    // fsync makes a mark that could not reach the disk an error too.
    if (pwrite(file.Get(), &state, 1, journalStateOffset) != 1 || fsync(file.Get()) != 0) {
        throw TRunError(TTextMessage().Add(
            QT_TRANSLATE_NOOP("Messages", "Could not mark the journal %1 undone (%2)."),
            {QuotedStr(path), std::strerror(errno)}));
    }
}

bool RecordRunEnd(const std::string& path, const TRunEnd& end) noexcept {
    try {
        const TFileDescriptor file = OpenJournal(path, O_WRONLY);
        struct stat status {};
        if (fstat(file.Get(), &status) != 0) {
            return false;
        }
        const std::string record = JournalEndRecord(end);
        // The record goes at the size just measured, right behind the existing bytes; a short
        // write counts as failure.
        if (pwrite(file.Get(), record.data(), record.size(), status.st_size) ==
                static_cast<ssize_t>(record.size()) &&
            fsync(file.Get()) == 0) {
            return true;
        }
        // Cuts the file back to its former size, so that half an end record does not stay behind
        // the steps.
        if (ftruncate(file.Get(), status.st_size) == 0) {
            fsync(file.Get());
        }
        return false;
    } catch (...) {
        // OpenJournal reports failure by throwing, which would end the program if it left this
        // noexcept function.
        return false;
    }
}
