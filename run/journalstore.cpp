/*
 * Keeps the journals of runs as numbered files in one folder, storing new ones, finding stored
 * ones and opening them again. Folder access goes through OpenJournalFolder, which checks the
 * folder once it is open; storing, numbering and pruning then work relative to that descriptor
 * rather than resolving the folder's path again. The numbers in the file names are the only record
 * of order, so the next number, the newest journal and the ones to delete all come from the same
 * sorted scan. StoreJournal creates a file, makes it durable and only then prunes. Failures leave
 * as TRunError, mostly built from errno, so errno has to be read before another call can change
 * it.
 */
#include "run/journalstore.h"

#include "files/directorystream.h"
#include "files/fileio.h"
#include "files/privatefolder.h"
#include "listing/folderpath.h"
#include "run/runerror.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view journalPrefix = "run-";
constexpr std::string_view journalSuffix = ".journal";

// The number in a journal's file name; empty for any other name.
std::optional<std::uint64_t> JournalNumber(std::string_view name) {
    if (!name.starts_with(journalPrefix) || !name.ends_with(journalSuffix)) {
        return std::nullopt;
    }
    name.remove_prefix(journalPrefix.size());
    name.remove_suffix(journalSuffix.size());
    // At most 19 digits are taken because the largest such number, 9999999999999999999, still fits
    // in 64 bits, so stoull cannot throw for overflow. The digit check also keeps out signs and
    // spaces, which stoull would accept.
    if (name.empty() || name.size() > 19 ||
        !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    return std::stoull(std::string(name));
}

std::string JournalName(std::uint64_t number) {
    std::string digits = std::to_string(number);
    // Pads to 12 digits: 42 gets ten zeros and becomes 000000000042. The size is compared first
    // because 12 - digits.size() is unsigned and would wrap for a longer number, which is written
    // in full instead.
    digits.insert(0, digits.size() < 12 ? 12 - digits.size() : 0, '0');
    return std::string(journalPrefix) + digits + std::string(journalSuffix);
}

[[noreturn]] void ThrowUntrusted(const char* reason, const std::string& path) {
    throw TRunError(TTextMessage().Add(reason, {QuotedStr(path)}));
}

// Throws when the status (of an entry opened without following a link) is another user's,
// or its group or others may write it.
void CheckOwnerAndMode(const std::string& path, const struct stat& status) {
    if (status.st_uid != geteuid()) {
        ThrowUntrusted(QT_TRANSLATE_NOOP("Messages",
                                         "Quorvel does not trust %1: it is not yours. Move it "
                                         "away, or make it yours with chown."),
                       path);
    }
    // Only write permission matters here: mode 0644 passes, 0664 is refused.
    if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        ThrowUntrusted(QT_TRANSLATE_NOOP("Messages", "Quorvel does not trust %1: others may "
                                                     "write to it. Run chmod go-w %1."),
                       path);
    }
}

// Why the journal folder could not be opened; a symbolic link fails as no folder.
[[noreturn]] void ThrowFolderError(const std::string& journalFolder, int error) {
    struct stat status {};
    // O_DIRECTORY with O_NOFOLLOW gives ENOTDIR for a link as well as for a plain file, so lstat
    // tells them apart. It only chooses the message, and the error comes in as a parameter because
    // lstat may overwrite errno.
    if (error == ENOTDIR && lstat(journalFolder.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
        ThrowUntrusted(QT_TRANSLATE_NOOP("Messages", "Quorvel does not trust %1: it is a "
                                                     "symbolic link. Put a folder there."),
                       journalFolder);
    }
    throw TRunError(TTextMessage().Add(
        QT_TRANSLATE_NOOP("Messages", "Could not read the journal folder %1 (%2)."),
        {QuotedStr(journalFolder), std::strerror(error)}));
}

// The journal folder, opened without following a symbolic link and checked; none (-1)
// when there is no such folder.
TFileDescriptor OpenJournalFolder(const std::string& journalFolder) {
    TFileDescriptor folder(
        open(journalFolder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat status {};
    // Only a missing folder is handed back as an invalid descriptor, and each caller decides what
    // that means: no journals when listing, an error when storing.
    if (folder.Get() < 0 && errno == ENOENT) {
        return folder;
    }
    // The status is taken from the open descriptor, not from the path, so the folder checked is
    // the very one used afterwards.
    if (folder.Get() < 0 || fstat(folder.Get(), &status) != 0) {
        ThrowFolderError(journalFolder, errno);
    }
    CheckOwnerAndMode(journalFolder, status);
    return folder;
}

// The numbers of the journals in the folder (a descriptor, or none), lowest first.
std::vector<std::uint64_t> JournalNumbers(const TFileDescriptor& folder) {
    std::vector<std::uint64_t> numbers;
    const TDirectoryStream directory(folder.Get() >= 0 ? OpenDirectoryAt(folder.Get()) : nullptr);
    if (!directory) {
        return numbers;
    }
    while (const dirent* entry = readdir(directory.get())) {
        if (const auto number = JournalNumber(entry->d_name)) {
            numbers.push_back(*number);
        }
    }
    // readdir gives no useful order. Callers rely on the sort: back() is the newest journal, and
    // the oldest ones are at the front.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

std::vector<std::uint64_t> JournalNumbers(const std::string& journalFolder) {
    return JournalNumbers(OpenJournalFolder(journalFolder));
}

[[noreturn]] void ThrowJournalError(const std::string& journalFolder, int error) {
    throw TRunError(TTextMessage().Add(
        QT_TRANSLATE_NOOP("Messages", "Could not write the journal of this run in %1 (%2)."),
        {QuotedStr(journalFolder), std::strerror(error)}));
}

// Creates the next journal file of the folder, numbered after the newest one there, never
// taking a file that another run created meanwhile.
std::pair<TFileDescriptor, std::string> CreateJournalFile(const TFileDescriptor& folder) {
    const std::vector<std::uint64_t> numbers = JournalNumbers(folder);
    // Gaps are not filled: with journals 3 and 7 the next is 8, so a higher number still means a
    // later run.
    std::uint64_t number = numbers.empty() ? 1 : numbers.back() + 1;
    for (;; ++number) {
        std::string name = JournalName(number);
        // O_EXCL makes the creation fail if the name exists, even as a link. Mode 0600 lets the
        // file pass CheckOwnerAndMode when it is opened later.
        TFileDescriptor file(openat(folder.Get(), name.c_str(),
                                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        // Only a name already in use moves on to the next number. Any other failure ends the loop
        // with an invalid descriptor, which StoreJournal reports; retrying it could go on forever.
        if (file.Get() >= 0 || errno != EEXIST) {
            return {std::move(file), std::move(name)};
        }
    }
}

void RemoveOldJournals(const TFileDescriptor& folder) {
    const std::vector<std::uint64_t> numbers = JournalNumbers(folder);
    // Adding on the left avoids an unsigned subtraction that would wrap when there are fewer than
    // keptJournals. With 23 journals, indexes 0 to 2 go; with 20 or fewer, none do.
    for (std::size_t i = 0; i + keptJournals < numbers.size(); ++i) {
        unlinkat(folder.Get(), JournalName(numbers[i]).c_str(), 0);
    }
}

} // namespace

std::string StoreJournal(const std::string& journalFolder, std::string_view bytes) {
    if (bytes.size() > maxJournalBytes) {
        throw TRunError(TTextMessage().Add(
            QT_TRANSLATE_NOOP("Messages", "The journal of this run would hold more than %1 "
                                          "bytes; rename fewer entries at a time."),
            {std::to_string(maxJournalBytes)}));
    }
    if (!MakePrivateFolder(journalFolder)) {
        ThrowJournalError(journalFolder, errno);
    }
    const TFileDescriptor folder = OpenJournalFolder(journalFolder);
    // The folder may have vanished since MakePrivateFolder; here that is an error, not an empty
    // list.
    if (folder.Get() < 0) {
        ThrowJournalError(journalFolder, errno);
    }
    auto [file, name] = CreateJournalFile(folder);
    if (file.Get() < 0) {
        ThrowJournalError(journalFolder, errno);
    }
    // The order matters: the file's bytes are flushed before it is closed, and the folder is
    // flushed last so that the new name itself survives a crash. The chain stops at the first
    // failure.
    if (!WriteAll(file.Get(), bytes) || fsync(file.Get()) != 0 || !file.Close() ||
        fsync(folder.Get()) != 0) {
        // Saved first, since unlinkat may replace errno and the message would then give the wrong
        // cause.
        const int error = errno;
        unlinkat(folder.Get(), name.c_str(), 0);
        ThrowJournalError(journalFolder, error);
    }
    // Runs only once the new journal is on disk, so a failed store costs no older one. The new
    // journal counts among those kept.
    RemoveOldJournals(folder);
    return PathInFolder(journalFolder, name);
}

std::optional<std::string> LastJournal(const std::string& journalFolder) {
    const std::vector<std::uint64_t> numbers = JournalNumbers(journalFolder);
    if (numbers.empty()) {
        return std::nullopt;
    }
    return PathInFolder(journalFolder, JournalName(numbers.back()));
}

std::vector<TStoredJournal> JournalsNewestFirst(const std::string& journalFolder) {
    const std::vector<std::uint64_t> numbers = JournalNumbers(journalFolder);
    std::vector<TStoredJournal> journals;
    for (auto number = numbers.rbegin(); number != numbers.rend(); ++number) {
        journals.push_back({*number, PathInFolder(journalFolder, JournalName(*number))});
    }
    return journals;
}

TFileDescriptor OpenJournal(const std::string& path, int access) {
    const std::size_t slash = path.find_last_of('/');
    // For "/x" the slash is at 0 and the folder must be "/", hence at least one character. Without
    // a slash the folder is ".", and slash + 1 below wraps from npos to 0, so the whole path is
    // the file name.
    const std::string journalFolder =
        slash == std::string::npos ? "." : path.substr(0, std::max<std::size_t>(slash, 1));
    const TFileDescriptor folder = OpenJournalFolder(journalFolder);
    TFileDescriptor file(openat(folder.Get() < 0 ? AT_FDCWD : folder.Get(),
                                path.substr(slash + 1).c_str(),
                                access | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    // O_NOFOLLOW makes open fail with ELOOP when the last part of the path is a link.
    if (file.Get() < 0 && errno == ELOOP) {
        ThrowUntrusted(QT_TRANSLATE_NOOP("Messages", "Quorvel does not trust %1: it is a "
                                                     "symbolic link, not a journal. Remove it."),
                       path);
    }
    if (file.Get() < 0 || fstat(file.Get(), &status) != 0) {
        throw TRunError(
            TTextMessage().Add(QT_TRANSLATE_NOOP("Messages", "Could not read the journal %1 (%2)."),
                               {QuotedStr(path), std::strerror(errno)}));
    }
    // Because of O_NONBLOCK a pipe can be opened for reading without a writer, so it gets this far
    // and is refused here, before anything is read.
    if (!S_ISREG(status.st_mode)) {
        ThrowUntrusted(QT_TRANSLATE_NOOP("Messages", "Quorvel does not read %1: it is no "
                                                     "regular file, not a journal. Remove it."),
                       path);
    }
    CheckOwnerAndMode(path, status);
    // A journal of exactly maxJournalBytes passes, matching the limit in StoreJournal.
    if (static_cast<std::uint64_t>(status.st_size) > maxJournalBytes) {
        throw TRunError(TTextMessage().Add(
            QT_TRANSLATE_NOOP("Messages", "Quorvel does not read %1: it holds more than %2 bytes."),
            {QuotedStr(path), std::to_string(maxJournalBytes)}));
    }
    return file;
}
