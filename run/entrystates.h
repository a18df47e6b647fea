#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// An entry's identity on disk, which stays with it whatever it is renamed to.
struct TEntryId {
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    bool operator==(const TEntryId&) const = default;
};

// A file time to the nanosecond.
struct TFileTime {
    std::int64_t Seconds = 0;
    std::int64_t Nanoseconds = 0;
    bool operator==(const TFileTime&) const = default;
};

struct TEntryTimes {
    TFileTime Access;
    TFileTime Write;
    bool operator==(const TEntryTimes&) const = default;
};

// The entry under a name: its identity and, when read with them, its times.
struct TEntryState {
    TEntryId Entry;
    TEntryTimes Times;
};

// Entries of one folder by name, each name in its own slot; a slot is empty where no
// entry is. The names are views: whoever adds them keeps them. A flat table, as runs of
// 100,000 entries look names up several times each.
class TEntryStates {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    explicit TEntryStates(std::size_t expectedNames);

    // The slot of the name, added empty unless it is there.
    std::size_t Add(std::string_view name);
    // The slot of the name; npos when it was never added.
    std::size_t Find(std::string_view name) const;

    std::size_t Size() const { return FNames.size(); }
    std::string_view Name(std::size_t slot) const { return FNames[slot]; }
    std::optional<TEntryState>& operator[](std::size_t slot) { return FStates[slot]; }
    const std::optional<TEntryState>& operator[](std::size_t slot) const { return FStates[slot]; }

private:
    // The place in FTable where the name is, or where it would go.
    std::size_t Place(std::string_view name, std::uint64_t hash) const;
    void Grow();

    std::vector<std::string_view> FNames;
    std::vector<std::optional<TEntryState>> FStates;
    // Open addressing with linear probing. Each place holds the high half of its name's
    // hash and its slot plus one (0 when free), so that most probes never read a name.
    std::vector<std::uint64_t> FTable;
};

// Whether the folder's (a descriptor) file system lists every file with the inode that its
// status gives (an overlay or a FUSE file system need not).
bool ListsTrueInodes(int folder);

// Reads the entries under the names of the table in the folder (a descriptor). Without
// times, and where the folder's file system lists every file with its true inode, that
// is one listing of the folder, far quicker than a status per name; else, and for every
// sub-folder (a mount point or a volume of its own has another identity than its listing
// tells), the status of each name. A name that is no plain name finds nothing.
void ReadEntryStates(int folder, bool withTimes, TEntryStates& states);
