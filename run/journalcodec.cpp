#include "run/journalcodec.h"

#include "run/renameplan.h"

#include <algorithm>
#include <cstdint>
#include <utility>

// The header's body is its kind 'I', the number of steps and the length of the journal in
// bytes, a flag byte and the run's start when the flag is set, the folder's identity, a
// flag byte and the stamp when the flag is set, and the folder's path; the header of kind
// 'H' that journals held before lacks the two numbers and the start. A step's body is its
// kind 'S', the entry's identity, a flag byte and the access and write times when the flag
// is set, the old and the new name. A folder record's body is its kind 'F', the folder's
// identity and its path. The end record's body is its kind 'E', the outcome byte
// and the number of steps done. Numbers are little-endian; a name is its 32-bit length and
// its bytes.

namespace {

constexpr std::string_view magic = "QVJOURN1";
static_assert(journalStateOffset == magic.size());
constexpr char runState = 'R';
constexpr char headerKind = 'H';
constexpr char sizedHeaderKind = 'I';
// Where the sized header's numbers of steps and bytes lie.
constexpr std::size_t headerStart = journalStateOffset + 1;
constexpr std::size_t headerBodyStart = headerStart + sizeof(std::uint32_t);
constexpr std::size_t plannedStepsOffset = headerBodyStart + 1;
constexpr std::size_t plannedBytesOffset = plannedStepsOffset + sizeof(std::uint64_t);
constexpr char stepKind = 'S';
constexpr char folderKind = 'F';
constexpr char endKind = 'E';
// The smallest step record: its length, kind, identity, flag, two names of a byte each and
// checksum.
constexpr std::size_t smallestStepRecord = 4 + 1 + 16 + 1 + 2 * (4 + 1) + 4;
// The whole end record: its length, kind, outcome, steps done and checksum.
constexpr std::size_t endRecordSize = 4 + 1 + 1 + 8 + 4;

// FNV-1a over the body of a record.
std::uint32_t Checksum(std::string_view bytes) {
    std::uint32_t hash = 2166136261U;
    for (const char c : bytes) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619U;
    }
    return hash;
}

// Writes the number over the bytes at the offset.
template <typename T>
void PutNumber(std::string& bytes, std::size_t offset, T value) {
    const auto bits = static_cast<std::uint64_t>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        bytes[offset + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    }
}

template <typename T>
void AppendNumber(std::string& bytes, T value) {
    bytes.append(sizeof(T), '\0');
    PutNumber(bytes, bytes.size() - sizeof(T), value);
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

void AppendOptionalTime(std::string& bytes, const std::optional<TFileTime>& time) {
    bytes.push_back(time ? 1 : 0);
    if (time) {
        AppendTime(bytes, *time);
    }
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
    PutNumber(bytes, start, static_cast<std::uint32_t>(bytes.size() - bodyStart));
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

// How a record reads: whole with a sound checksum, not there (the bytes end before it),
// cut (the bytes end inside it) or damaged.
enum class TRecordState { Sound, End, Cut, Damaged };

struct TRecord {
    TRecordState State;
    std::string_view Body;
};

// The records of a journal's bytes after its magic and state, one at a time.
class TRecordReader {
public:
    explicit TRecordReader(std::string_view bytes) : FBytes(bytes) {}

    TRecord Next() {
        if (FBytes.empty()) {
            return {TRecordState::End, {}};
        }
        TBodyReader lengthReader(FBytes);
        const auto length = lengthReader.Number<std::uint32_t>();
        const std::size_t total =
            sizeof(std::uint32_t) + std::size_t{length} + sizeof(std::uint32_t);
        if (!lengthReader.Ok() || FBytes.size() < total) {
            return {TRecordState::Cut, {}};
        }
        const std::string_view body = FBytes.substr(sizeof(std::uint32_t), length);
        TBodyReader checksumReader(FBytes.substr(sizeof(std::uint32_t) + length));
        if (length == 0 || checksumReader.Number<std::uint32_t>() != Checksum(body)) {
            return {TRecordState::Damaged, {}};
        }
        FBytes.remove_prefix(total);
        return {TRecordState::Sound, body};
    }

    // The bytes after the records read so far.
    std::string_view Rest() const { return FBytes; }

private:
    std::string_view FBytes;
};

// What a sized header says the whole journal holds.
struct TPlannedLength {
    std::uint64_t Steps = 0;
    std::uint64_t Bytes = 0;
};

bool ReadHeader(std::string_view body, TRunJournal& journal,
                std::optional<TPlannedLength>& planned) {
    TBodyReader reader(body);
    const char kind = reader.Number<char>();
    if (kind == sizedHeaderKind) {
        const auto steps = reader.Number<std::uint64_t>();
        planned = TPlannedLength{steps, reader.Number<std::uint64_t>()};
        if (reader.Number<std::uint8_t>() != 0) {
            journal.Started = reader.Time();
        }
    } else if (kind != headerKind) {
        return false;
    }
    journal.FolderId = reader.Id();
    if (reader.Number<std::uint8_t>() != 0) {
        journal.Stamp = reader.Time();
    }
    journal.Folder = reader.Name();
    return reader.AtEnd();
}

// Whether the path is a folder's path below the run's folder: plain names joined by "/", or
// empty for the run's folder itself.
bool IsFolderPath(std::string_view path) {
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        if (!IsPlainName(path.substr(0, slash))) {
            return false;
        }
        path.remove_prefix(slash == std::string_view::npos ? path.size() : slash + 1);
        if (slash != std::string_view::npos && path.empty()) {
            return false;
        }
    }
    return true;
}

// The folder of a folder record into step, which the steps after it take; false when the
// body is not a sound folder record.
bool ReadFolder(std::string_view body, TJournalStep& step) {
    TBodyReader reader(body);
    if (reader.Number<char>() != folderKind) {
        return false;
    }
    step.FolderId = reader.Id();
    step.Folder = reader.Name();
    return reader.AtEnd() && IsFolderPath(step.Folder);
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

// Reads the step records into the journal, up to the number a sized header plans. Returns
// Sound once that many are read, else how the record after the last step read.
TRecordState ReadSteps(TRecordReader& records, TRunJournal& journal,
                       const std::optional<TPlannedLength>& planned) {
    if (planned) {
        // Room for the steps planned, as many as the bytes can hold.
        journal.Steps.reserve(static_cast<std::size_t>(
            std::min<std::uint64_t>(planned->Steps, records.Rest().size() / smallestStepRecord)));
    }
    // The folder of the steps that follow, as the last folder record named it.
    TJournalStep folder;
    while (!planned || journal.Steps.size() < planned->Steps) {
        const TRecord record = records.Next();
        if (record.State != TRecordState::Sound) {
            return record.State;
        }
        if (record.Body.front() == folderKind) {
            if (!ReadFolder(record.Body, folder)) {
                return TRecordState::Damaged;
            }
            continue;
        }
        std::optional<TJournalStep> step = ReadStep(record.Body);
        if (!step) {
            return TRecordState::Damaged;
        }
        step->Folder = folder.Folder;
        step->FolderId = folder.FolderId;
        journal.Steps.push_back(std::move(*step));
    }
    return TRecordState::Sound;
}

std::optional<TRunEnd> ReadEnd(std::string_view body) {
    TBodyReader reader(body);
    if (reader.Number<char>() != endKind) {
        return std::nullopt;
    }
    const auto outcome = reader.Number<std::uint8_t>();
    const TRunEnd end{static_cast<TRunOutcome>(outcome), reader.Number<std::uint64_t>()};
    if (!reader.AtEnd() || outcome > static_cast<std::uint8_t>(TRunOutcome::Failed)) {
        return std::nullopt;
    }
    return end;
}

// Whether the bytes are the start of an end record that a crash cut: shorter than a whole
// one, and as far as they go its length and kind.
bool IsCutEndRecord(std::string_view tail) {
    std::string start;
    const std::size_t record = OpenRecord(start, endKind);
    PutNumber(start, record, static_cast<std::uint32_t>(endRecordSize - 8));
    return tail.size() < endRecordSize &&
           std::string_view(start).starts_with(tail.substr(0, start.size()));
}

// Reads what follows the last step: nothing, the end record, or an end record that a crash
// cut. Returns whether that is all the journal holds.
bool ReadTail(TRecordReader& records, TRunJournal& journal) {
    const std::string_view tail = records.Rest();
    const TRecord record = records.Next();
    if (record.State == TRecordState::Sound) {
        journal.End = ReadEnd(record.Body);
        return journal.End && journal.End->StepsDone <= journal.Steps.size() &&
               records.Next().State == TRecordState::End;
    }
    return IsCutEndRecord(tail);
}

// Whether the journal, read up to the record that ended its steps, is damaged, and how
// many of its steps a cut left unread. A journal shorter than its header says was cut; one
// of that length must end with the last of its steps and then at most its end record. A
// journal written before the header told its length counts a record it was cut in as one
// step unread. A cut leaves a step out: a journal that holds them all has its full length.
void CheckLength(TRunJournal& journal, TRecordState end, TRecordReader& records, std::size_t bytes,
                 const std::optional<TPlannedLength>& planned) {
    if (end == TRecordState::Damaged) {
        journal.Damaged = true;
    } else if (!planned) {
        journal.Unread = end == TRecordState::Cut ? 1 : 0;
    } else if (end != TRecordState::Sound) {
        journal.Damaged = bytes >= planned->Bytes;
        journal.Unread =
            journal.Damaged ? 0 : static_cast<std::size_t>(planned->Steps - journal.Steps.size());
    } else {
        journal.Damaged =
            bytes - records.Rest().size() != planned->Bytes || !ReadTail(records, journal);
    }
}

} // namespace

void AppendJournalHeader(std::string& bytes, const TRunJournal& run) {
    bytes.append(magic);
    bytes.push_back(runState);
    const std::size_t record = OpenRecord(bytes, sizedHeaderKind);
    AppendNumber(bytes, std::uint64_t{0});
    AppendNumber(bytes, std::uint64_t{0});
    AppendOptionalTime(bytes, run.Started);
    AppendId(bytes, run.FolderId);
    AppendOptionalTime(bytes, run.Stamp);
    AppendName(bytes, run.Folder);
    CloseRecord(bytes, record);
}

void AppendJournalStep(std::string& bytes, std::string_view oldName, std::string_view newName,
                       const TEntryId& entry, const std::optional<TEntryTimes>& times) {
    const std::size_t record = OpenRecord(bytes, stepKind);
    AppendId(bytes, entry);
    bytes.push_back(times ? 1 : 0);
    if (times) {
        AppendTime(bytes, times->Access);
        AppendTime(bytes, times->Write);
    }
    AppendName(bytes, oldName);
    AppendName(bytes, newName);
    CloseRecord(bytes, record);
}

void AppendJournalFolder(std::string& bytes, std::string_view folder, const TEntryId& identity) {
    const std::size_t record = OpenRecord(bytes, folderKind);
    AppendId(bytes, identity);
    AppendName(bytes, folder);
    CloseRecord(bytes, record);
}

void FinishJournal(std::string& bytes, std::size_t steps) {
    PutNumber(bytes, plannedStepsOffset, std::uint64_t{steps});
    PutNumber(bytes, plannedBytesOffset, std::uint64_t{bytes.size()});
    TBodyReader lengthReader(std::string_view(bytes).substr(headerStart));
    const auto length = lengthReader.Number<std::uint32_t>();
    PutNumber(bytes, headerBodyStart + length,
              Checksum(std::string_view(bytes).substr(headerBodyStart, length)));
}

std::string JournalEndRecord(const TRunEnd& end) {
    std::string bytes;
    const std::size_t record = OpenRecord(bytes, endKind);
    AppendNumber(bytes, static_cast<std::uint8_t>(end.Outcome));
    AppendNumber(bytes, end.StepsDone);
    CloseRecord(bytes, record);
    return bytes;
}

std::optional<TRunJournal> DecodeJournal(std::string_view bytes) {
    TRunJournal journal;
    std::optional<TPlannedLength> planned;
    TRecordReader records(bytes.substr(std::min(bytes.size(), headerStart)));
    const TRecord header = records.Next();
    if (!bytes.starts_with(magic) || header.State != TRecordState::Sound ||
        !ReadHeader(header.Body, journal, planned)) {
        return std::nullopt;
    }
    const char state = bytes[journalStateOffset];
    journal.Undone = state == undoneJournalState;
    journal.PartlyUndone = state == partlyUndoneJournalState;
    const TRecordState end = ReadSteps(records, journal, planned);
    CheckLength(journal, end, records, bytes.size(), planned);
    journal.Damaged = journal.Damaged || (state != runState && state != undoneJournalState &&
                                          state != partlyUndoneJournalState);
    return journal;
}

std::size_t StepsTaken(const TRunJournal& journal) {
    return journal.End ? static_cast<std::size_t>(journal.End->StepsDone) : journal.Steps.size();
}
