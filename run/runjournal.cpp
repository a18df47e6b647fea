#include "run/runjournal.h"

#include "listing/folderpath.h"
#include "listing/prefault.h"
#include "run/filedate.h"
#include "run/renameplan.h"
#include "run/runerror.h"
#include "run/statefolder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A journal file is the magic text, one state byte ('R' for a run, 'U' once it is undone)
// and then records: a 32-bit length, that many bytes of body and a 32-bit checksum of the
// body. The body's first byte is its kind: one header ('H': the folder's identity, the
// stamp, the folder's path), then one step per planned step ('S': the entry's identity,
// its times when the run stamps, the old and the new name). Numbers are little-endian;
// a name is its 32-bit length and its bytes. Reading stops at the first record that is cut
// or whose checksum does not match.

namespace {

constexpr std::string_view magic = "QVJOURN1";
constexpr std::size_t stateOffset = magic.size();
constexpr char runState = 'R';
constexpr char undoneState = 'U';
constexpr char headerKind = 'H';
constexpr char stepKind = 'S';
constexpr std::string_view journalPrefix = "run-";
constexpr std::string_view journalSuffix = ".journal";

// FNV-1a over the body of a record.
std::uint32_t Checksum(std::string_view bytes) {
    std::uint32_t hash = 2166136261U;
    for (const char c : bytes) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619U;
    }
    return hash;
}

template <typename T>
void AppendNumber(std::string& bytes, T value) {
    const auto bits = static_cast<std::uint64_t>(value);
    char little[sizeof(T)];
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        little[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    }
    bytes.append(little, sizeof(T));
}

void AppendName(std::string& bytes, std::string_view name) {
    AppendNumber(bytes, static_cast<std::uint32_t>(name.size()));
    bytes.append(name);
}

void AppendId(std::string& bytes, const TEntryId& id) {
    AppendNumber(bytes, id.Device);
    AppendNumber(bytes, id.Inode);
}

void AppendTime(std::string& bytes, const TFileTime& time) {
    AppendNumber(bytes, time.Seconds);
    AppendNumber(bytes, time.Nanoseconds);
}

// Opens a record: room for its length, then its kind. CloseRecord fills in the length and
// appends the checksum.
std::size_t OpenRecord(std::string& bytes, char kind) {
    const std::size_t start = bytes.size();
    AppendNumber(bytes, std::uint32_t{0});
    bytes.push_back(kind);
    return start;
}

void CloseRecord(std::string& bytes, std::size_t start) {
    const std::size_t bodyStart = start + sizeof(std::uint32_t);
    const auto length = static_cast<std::uint32_t>(bytes.size() - bodyStart);
    for (std::size_t i = 0; i < sizeof(length); ++i) {
        bytes[start + i] = static_cast<char>((length >> (8 * i)) & 0xFF);
    }
    AppendNumber(bytes, Checksum(std::string_view(bytes).substr(bodyStart)));
}

// Reads the numbers and names of a record's body; any read past its end fails it.
class TBodyReader {
public:
    explicit TBodyReader(std::string_view bytes) : FBytes(bytes) {}

    bool Ok() const { return FOk; }
    bool AtEnd() const { return FOk && FBytes.empty(); }

    template <typename T>
    T Number() {
        if (FBytes.size() < sizeof(T)) {
            FOk = false;
            return T{};
        }
        std::uint64_t bits = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            bits |= std::uint64_t{static_cast<unsigned char>(FBytes[i])} << (8 * i);
        }
        FBytes.remove_prefix(sizeof(T));
        return static_cast<T>(bits);
    }

    std::string Name() {
        const auto length = Number<std::uint32_t>();
        if (FBytes.size() < length) {
            FOk = false;
            return {};
        }
        std::string name(FBytes.substr(0, length));
        FBytes.remove_prefix(length);
        return name;
    }

    TEntryId Id() {
        const auto device = Number<std::uint64_t>();
        return {device, Number<std::uint64_t>()};
    }

    TFileTime Time() {
        const auto seconds = Number<std::int64_t>();
        return {seconds, Number<std::int64_t>()};
    }

private:
    std::string_view FBytes;
    bool FOk = true;
};

// The records of a journal's bytes after its magic and state, one body at a time; ends at
// the first record that is cut or damaged.
class TRecordReader {
public:
    explicit TRecordReader(std::string_view bytes) : FBytes(bytes) {}

    std::optional<std::string_view> Next() {
        TBodyReader lengthReader(FBytes);
        const auto length = lengthReader.Number<std::uint32_t>();
        const std::size_t total =
            sizeof(std::uint32_t) + std::size_t{length} + sizeof(std::uint32_t);
        if (!lengthReader.Ok() || length == 0 || FBytes.size() < total) {
            return std::nullopt;
        }
        const std::string_view body = FBytes.substr(sizeof(std::uint32_t), length);
        TBodyReader checksumReader(FBytes.substr(sizeof(std::uint32_t) + length));
        if (checksumReader.Number<std::uint32_t>() != Checksum(body)) {
            return std::nullopt;
        }
        FBytes.remove_prefix(total);
        return body;
    }

private:
    std::string_view FBytes;
};

bool ReadHeader(std::string_view body, TRunJournal& journal) {
    TBodyReader reader(body);
    if (reader.Number<char>() != headerKind) {
        return false;
    }
    journal.FolderId = reader.Id();
    if (reader.Number<std::uint8_t>() != 0) {
        journal.Stamp = reader.Time();
    }
    journal.Folder = reader.Name();
    return reader.AtEnd();
}

std::optional<TJournalStep> ReadStep(std::string_view body) {
    TBodyReader reader(body);
    if (reader.Number<char>() != stepKind) {
        return std::nullopt;
    }
    TJournalStep step;
    step.Entry = reader.Id();
    if (reader.Number<std::uint8_t>() != 0) {
        const TFileTime access = reader.Time();
        step.Times = TEntryTimes{access, reader.Time()};
    }
    step.OldName = reader.Name();
    step.NewName = reader.Name();
    if (!reader.AtEnd() || !IsPlainName(step.OldName) || !IsPlainName(step.NewName)) {
        return std::nullopt;
    }
    return step;
}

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
    DIR* directory = opendir(journalFolder.c_str());
    if (directory == nullptr) {
        return numbers;
    }
    while (const dirent* entry = readdir(directory)) {
        if (const auto number = JournalNumber(entry->d_name)) {
            numbers.push_back(*number);
        }
    }
    closedir(directory);
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

[[noreturn]] void ThrowJournalError(const std::string& journalFolder, int error) {
    throw TRunError("Could not write the journal of this run in " + QuotedStr(journalFolder) +
                    " (" + std::strerror(error) + ").");
}

bool WriteAll(int file, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(file, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) {
            return false;
        }
        bytes.remove_prefix(written < 0 ? 0 : static_cast<std::size_t>(written));
    }
    return true;
}

// Creates the next journal file of the folder, numbered after the newest one there.
std::pair<int, std::string> CreateJournalFile(const std::string& journalFolder) {
    const std::vector<std::uint64_t> numbers = JournalNumbers(journalFolder);
    std::uint64_t number = numbers.empty() ? 1 : numbers.back() + 1;
    for (;; ++number) {
        std::string path = PathInFolder(journalFolder, JournalName(number));
        const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (file >= 0 || errno != EEXIST) {
            return {file, std::move(path)};
        }
    }
}

bool SyncFolder(const std::string& path) {
    const int folder = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        return false;
    }
    const bool synced = fsync(folder) == 0;
    close(folder);
    return synced;
}

void RemoveOldJournals(const std::string& journalFolder) {
    const std::vector<std::uint64_t> numbers = JournalNumbers(journalFolder);
    for (std::size_t i = 0; i + keptJournals < numbers.size(); ++i) {
        unlink(PathInFolder(journalFolder, JournalName(numbers[i])).c_str());
    }
}

std::string ReadWholeFile(const std::string& path) {
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        throw TRunError("Could not read the journal " + QuotedStr(path) + " (" +
                        std::strerror(errno) + ").");
    }
    std::string bytes;
    char buffer[1 << 16];
    ssize_t count = 0;
    while ((count = read(file, buffer, sizeof(buffer))) > 0 || (count < 0 && errno == EINTR)) {
        bytes.append(buffer, count < 0 ? 0 : static_cast<std::size_t>(count));
    }
    const int error = errno;
    close(file);
    if (count < 0) {
        throw TRunError("Could not read the journal " + QuotedStr(path) + " (" +
                        std::strerror(error) + ").");
    }
    return bytes;
}

// The entry that a step moves (its old name has the slot given), and its move in the
// states: its old name is free after the step, and its new name holds it, should a later
// step move it on from there.
std::optional<TEntryState> MoveEntry(TEntryStates& states, std::size_t oldSlot,
                                     std::string_view newName) {
    const std::optional<TEntryState> entry = states[oldSlot];
    if (states.Name(oldSlot) != newName) {
        states[oldSlot].reset();
        if (const std::size_t target = states.Find(newName); target != TEntryStates::npos) {
            states[target] = entry;
        }
    }
    return entry;
}

void AppendHeader(std::string& bytes, const TEntryId& folderId,
                  const std::optional<TFileTime>& stamp, std::string_view folder) {
    const std::size_t record = OpenRecord(bytes, headerKind);
    AppendId(bytes, folderId);
    bytes.push_back(stamp ? 1 : 0);
    if (stamp) {
        AppendTime(bytes, *stamp);
    }
    AppendName(bytes, folder);
    CloseRecord(bytes, record);
}

void AppendStep(std::string& bytes, std::string_view oldName, std::string_view newName,
                const TEntryState& entry, bool withTimes) {
    const std::size_t record = OpenRecord(bytes, stepKind);
    AppendId(bytes, entry.Entry);
    bytes.push_back(withTimes ? 1 : 0);
    if (withTimes) {
        AppendTime(bytes, entry.Times.Access);
        AppendTime(bytes, entry.Times.Write);
    }
    AppendName(bytes, oldName);
    AppendName(bytes, newName);
    CloseRecord(bytes, record);
}

} // namespace

TJournalWriter::TJournalWriter(std::string folder, int folderDescriptor,
                               std::optional<TTimeStamp> stamp)
    : FFolder(std::move(folder)), FFolderDescriptor(folderDescriptor) {
    if (const std::optional<TTimeStamp> written =
            stamp ? DateTimeToUtcFileTime(*stamp) : std::nullopt) {
        FStamp = TFileTime{std::chrono::system_clock::to_time_t(*written), 0};
    }
}

void TJournalWriter::Reserve(std::size_t steps, std::size_t nameBytes) {
    FSteps.reserve(steps);
    PrefaultCapacity(FSteps);
    FNames.reserve(nameBytes);
    PrefaultForWriting(FNames.data(), FNames.capacity());
}

void TJournalWriter::Add(std::string_view oldName, std::string_view newName,
                         std::uint64_t listedInode) {
    FAllListed = FAllListed && listedInode != 0;
    FSteps.push_back({FNames.size(), oldName.size(), newName.size(), listedInode});
    FNames.append(oldName);
    FNames.append(newName);
}

std::string_view TJournalWriter::OldName(const TStepNames& step) const {
    return std::string_view(FNames).substr(step.Offset, step.OldSize);
}

std::string_view TJournalWriter::NewName(const TStepNames& step) const {
    return std::string_view(FNames).substr(step.Offset + step.OldSize, step.NewSize);
}

bool TJournalWriter::TakesListedInodes() const {
    return !FStamp && FAllListed && ListsTrueInodes(FFolderDescriptor);
}

void TJournalWriter::ForEachStepEntry(const TStepVisit& visit) const {
    TEntryStates states(FSteps.size());
    std::vector<std::size_t> oldSlots;
    oldSlots.reserve(FSteps.size());
    for (const TStepNames& step : FSteps) {
        oldSlots.push_back(states.Add(OldName(step)));
    }
    ReadEntryStates(FFolderDescriptor, FStamp.has_value(), states);
    for (std::size_t i = 0; i < FSteps.size(); ++i) {
        if (const std::optional<TEntryState> entry =
                MoveEntry(states, oldSlots[i], NewName(FSteps[i]))) {
            visit(FSteps[i], *entry);
        }
    }
}

std::pair<std::string, std::size_t> TJournalWriter::Encode() const {
    struct stat folderStatus {};
    fstat(FFolderDescriptor, &folderStatus);
    std::string bytes;
    bytes.reserve(FFolder.size() + FNames.size() + 80 * (FSteps.size() + 1));
    PrefaultForWriting(bytes.data(), bytes.capacity());
    bytes.append(magic);
    bytes.push_back(runState);
    AppendHeader(bytes, {folderStatus.st_dev, folderStatus.st_ino}, FStamp, FFolder);
    std::size_t count = 0;
    const auto append = [&](const TStepNames& step, const TEntryState& entry) {
        const std::string_view oldName = OldName(step);
        const std::string_view newName = NewName(step);
        if (IsPlainName(oldName) && IsPlainName(newName)) {
            AppendStep(bytes, oldName, newName, entry, FStamp.has_value());
            ++count;
        }
    };
    if (TakesListedInodes()) {
        for (const TStepNames& step : FSteps) {
            append(step, TEntryState{{folderStatus.st_dev, step.ListedInode}, {}});
        }
    } else {
        ForEachStepEntry(append);
    }
    return {std::move(bytes), count};
}

void TJournalWriter::Write(const std::string& journalFolder) const {
    const auto [bytes, steps] = Encode();
    if (steps == 0) {
        return;
    }
    if (!MakePrivateFolder(journalFolder)) {
        ThrowJournalError(journalFolder, errno);
    }
    const auto [file, path] = CreateJournalFile(journalFolder);
    if (file < 0) {
        ThrowJournalError(journalFolder, errno);
    }
    const bool written = WriteAll(file, bytes) && fsync(file) == 0;
    int error = errno;
    const bool closed = close(file) == 0;
    if (written && !closed) {
        error = errno;
    }
    if (!written || !closed || !SyncFolder(journalFolder)) {
        error = written && closed ? errno : error;
        unlink(path.c_str());
        ThrowJournalError(journalFolder, error);
    }
    RemoveOldJournals(journalFolder);
}

std::optional<std::string> LastJournal(const std::string& journalFolder) {
    const std::vector<std::uint64_t> numbers = JournalNumbers(journalFolder);
    if (numbers.empty()) {
        return std::nullopt;
    }
    return PathInFolder(journalFolder, JournalName(numbers.back()));
}

TRunJournal ReadRunJournal(const std::string& path) {
    const std::string bytes = ReadWholeFile(path);
    TRunJournal journal;
    TRecordReader records(std::string_view(bytes).substr(std::min(bytes.size(), stateOffset + 1)));
    const std::optional<std::string_view> header = records.Next();
    if (!bytes.starts_with(magic) || !header || !ReadHeader(*header, journal)) {
        throw TRunError("The journal " + QuotedStr(path) + " cannot be read.");
    }
    journal.Undone = bytes[stateOffset] == undoneState;
    while (const std::optional<std::string_view> body = records.Next()) {
        std::optional<TJournalStep> step = ReadStep(*body);
        if (!step) {
            break;
        }
        journal.Steps.push_back(std::move(*step));
    }
    return journal;
}

void MarkJournalUndone(const std::string& path) {
    const int file = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    const bool marked =
        file >= 0 && pwrite(file, &undoneState, 1, stateOffset) == 1 && fsync(file) == 0;
    const int error = errno;
    if (file >= 0) {
        close(file);
    }
    if (!marked) {
        throw TRunError("Could not mark the journal " + QuotedStr(path) + " undone (" +
                        std::strerror(error) + ").");
    }
}
