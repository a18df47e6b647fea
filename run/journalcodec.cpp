#include "run/journalcodec.h"

#include <algorithm>
#include <cstdint>
#include <utility>

// The header's body is its kind 'H', the folder's identity, a flag byte and the stamp when
// the flag is set, and the folder's path. A step's body is its kind 'S', the entry's
// identity, a flag byte and the access and write times when the flag is set, the old and
// the new name. Numbers are little-endian; a name is its 32-bit length and its bytes.
// Reading stops at the first record that is cut or whose checksum does not match.

namespace {

constexpr std::string_view magic = "QVJOURN1";
static_assert(journalStateOffset == magic.size());
constexpr char runState = 'R';
constexpr char headerKind = 'H';
constexpr char stepKind = 'S';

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
    if (!reader.AtEnd()) {
        return std::nullopt;
    }
    return step;
}

} // namespace

void AppendJournalHeader(std::string& bytes, const TEntryId& folderId,
                         const std::optional<TFileTime>& stamp, std::string_view folder) {
    bytes.append(magic);
    bytes.push_back(runState);
    const std::size_t record = OpenRecord(bytes, headerKind);
    AppendId(bytes, folderId);
    bytes.push_back(stamp ? 1 : 0);
    if (stamp) {
        AppendTime(bytes, *stamp);
    }
    AppendName(bytes, folder);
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

std::optional<TRunJournal> DecodeJournal(std::string_view bytes) {
    TRunJournal journal;
    TRecordReader records(bytes.substr(std::min(bytes.size(), journalStateOffset + 1)));
    const std::optional<std::string_view> header = records.Next();
    if (!bytes.starts_with(magic) || !header || !ReadHeader(*header, journal)) {
        return std::nullopt;
    }
    journal.Undone = bytes[journalStateOffset] == undoneJournalState;
    while (const std::optional<std::string_view> body = records.Next()) {
        std::optional<TJournalStep> step = ReadStep(*body);
        if (!step) {
            break;
        }
        journal.Steps.push_back(std::move(*step));
    }
    return journal;
}
