#include "run/journalstore.h"

#include "files/directorystream.h"
#include "files/filedescriptor.h"
#include "files/fileio.h"
#include "files/privatefolder.h"
#include "listing/folderpath.h"
#include "run/runerror.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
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
    if (name.empty() || name.size() > 19 ||
        !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    return std::stoull(std::string(name));
}

std::string JournalName(std::uint64_t number) {
    std::string digits = std::to_string(number);
    digits.insert(0, digits.size() < 12 ? 12 - digits.size() : 0, '0');
    return std::string(journalPrefix) + digits + std::string(journalSuffix);
}

// The numbers of the journals in the folder, lowest first; none when it cannot be listed.
std::vector<std::uint64_t> JournalNumbers(const std::string& journalFolder) {
    std::vector<std::uint64_t> numbers;
    const TDirectoryStream directory(opendir(journalFolder.c_str()));
    if (!directory) {
        return numbers;
    }
    while (const dirent* entry = readdir(directory.get())) {
        if (const auto number = JournalNumber(entry->d_name)) {
            numbers.push_back(*number);
        }
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

[[noreturn]] void ThrowJournalError(const std::string& journalFolder, int error) {
    throw TRunError(TTextMessage().Add(
        QT_TRANSLATE_NOOP("Messages", "Could not write the journal of this run in %1 (%2)."),
        {QuotedStr(journalFolder), std::strerror(error)}));
}

// Creates the next journal file of the folder, numbered after the newest one there, never
// taking a file that another run created meanwhile.
std::pair<TFileDescriptor, std::string> CreateJournalFile(const std::string& journalFolder) {
    const std::vector<std::uint64_t> numbers = JournalNumbers(journalFolder);
    std::uint64_t number = numbers.empty() ? 1 : numbers.back() + 1;
    for (;; ++number) {
        std::string path = PathInFolder(journalFolder, JournalName(number));
        TFileDescriptor file(open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        if (file.Get() >= 0 || errno != EEXIST) {
            return {std::move(file), std::move(path)};
        }
    }
}

void RemoveOldJournals(const std::string& journalFolder) {
    const std::vector<std::uint64_t> numbers = JournalNumbers(journalFolder);
    for (std::size_t i = 0; i + keptJournals < numbers.size(); ++i) {
        unlink(PathInFolder(journalFolder, JournalName(numbers[i])).c_str());
    }
}

} // namespace

std::string StoreJournal(const std::string& journalFolder, std::string_view bytes) {
    if (!MakePrivateFolder(journalFolder)) {
        ThrowJournalError(journalFolder, errno);
    }
    auto [file, path] = CreateJournalFile(journalFolder);
    if (file.Get() < 0) {
        ThrowJournalError(journalFolder, errno);
    }
    if (!WriteAll(file.Get(), bytes) || fsync(file.Get()) != 0 || !file.Close() ||
        !SyncFolder(journalFolder)) {
        const int error = errno;
        unlink(path.c_str());
        ThrowJournalError(journalFolder, error);
    }
    RemoveOldJournals(journalFolder);
    return path;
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
