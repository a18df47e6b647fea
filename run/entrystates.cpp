/*
 * Fills a table of names with the identity, and on request the times, of the entries found under
 * them. Names are added first, each getting a slot; ReadEntryStates then either lists the folder
 * once and looks up each found name, or asks the status of each slot's name. The lookup is a hash
 * table whose places pack part of the hash with the slot, while names and states lie in plain
 * arrays in slot order.
 */
#include "run/entrystates.h"

#include "files/directorystream.h"
#include "run/renameplan.h"

#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <linux/magic.h>
#include <string>
#include <sys/stat.h>
#include <sys/statfs.h>

namespace {

TFileTime FileTimeOf(const timespec& time) {
    return {time.tv_sec, time.tv_nsec};
}

std::optional<TEntryState> StateOf(int folder, const char* name) {
    struct stat status {};
    if (fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
        return std::nullopt;
    }
    return TEntryState{{status.st_dev, status.st_ino},
                       {FileTimeOf(status.st_atim), FileTimeOf(status.st_mtim)}};
}

void StatEntries(int folder, TEntryStates& states) {
    std::string name;
    for (std::size_t slot = 0; slot < states.Size(); ++slot) {
        // The views need not end in NUL, so each name is copied into one reused string for the
        // system call.
        name.assign(states.Name(slot));
        states[slot] = IsPlainName(name) ? StateOf(folder, name.c_str()) : std::nullopt;
    }
}

// Returns false when the folder cannot be listed.
bool ListEntries(int folder, TEntryStates& states) {
    struct stat folderStatus {};
    const TDirectoryStream directory = OpenDirectoryAt(folder);
    if (!directory || fstat(dirfd(directory.get()), &folderStatus) != 0) {
        return false;
    }
    // The listing touches only names it finds, so states from an earlier read are emptied first;
    // names no longer there stay empty.
    for (std::size_t slot = 0; slot < states.Size(); ++slot) {
        states[slot].reset();
    }
    while (const dirent* found = readdir(directory.get())) {
        const std::string_view name = found->d_name;
        const std::size_t slot = states.Find(name);
        if (slot == TEntryStates::npos || !IsPlainName(name)) {
            continue;
        }
        // The listing's inode and the folder's own device identify an entry that is no folder, and
        // its times stay zero. A folder, or an entry of unknown type, needs its own status.
        if (found->d_type != DT_DIR && found->d_type != DT_UNKNOWN) {
            states[slot] = TEntryState{{folderStatus.st_dev, found->d_ino}, {}};
        } else {
            states[slot] = StateOf(folder, found->d_name);
        }
    }
    return true;
}

} // namespace

TEntryStates::TEntryStates(std::size_t expectedNames) {
    FNames.reserve(expectedNames);
    FStates.reserve(expectedNames);
    std::size_t places = 16;
    // Keeps the size a power of two, at least twice the names: 100 expected names get 256 places.
    while (places < 2 * expectedNames) {
        places *= 2;
    }
    FTable.assign(places, 0);
}

namespace {

constexpr std::uint64_t slotBits = 0xFFFFFFFFU;

std::uint64_t HashOf(std::string_view name) {
    return std::hash<std::string_view>()(name);
}

} // namespace

std::size_t TEntryStates::Place(std::string_view name, std::uint64_t hash) const {
    // The mask replaces a modulo only because the size is a power of two. Probing ends since at
    // most half the places are in use, so a free one is always met.
    const std::size_t mask = FTable.size() - 1;
    const std::uint64_t mark = hash & ~slotBits;
    std::size_t place = hash & mask;
    while (FTable[place] != 0 && ((FTable[place] & ~slotBits) != mark ||
                                  FNames[(FTable[place] & slotBits) - 1] != name)) {
        place = (place + 1) & mask;
    }
    return place;
}

std::size_t TEntryStates::Add(std::string_view name) {
    const std::uint64_t hash = HashOf(name);
    std::size_t place = Place(name, hash);
    if (FTable[place] != 0) {
        return (FTable[place] & slotBits) - 1;
    }
    // With 16 places the ninth name makes the table grow to 32. Growing moves the places, so the
    // one found before is stale and is looked up again.
    if (2 * (FNames.size() + 1) > FTable.size()) {
        Grow();
        place = Place(name, hash);
    }
    FNames.push_back(name);
    FStates.emplace_back();
    // The size after the push is the slot plus one, which keeps 0 for free places.
    FTable[place] = (hash & ~slotBits) | FNames.size();
    return FNames.size() - 1;
}

std::size_t TEntryStates::Find(std::string_view name) const {
    const std::size_t place = Place(name, HashOf(name));
    return FTable[place] != 0 ? (FTable[place] & slotBits) - 1 : npos;
}

// Only the table is rebuilt; slots keep their numbers, so those handed out by Add stay valid.
void TEntryStates::Grow() {
    FTable.assign(2 * FTable.size(), 0);
    for (std::size_t slot = 0; slot < FNames.size(); ++slot) {
        const std::uint64_t hash = HashOf(FNames[slot]);
        FTable[Place(FNames[slot], hash)] = (hash & ~slotBits) | (slot + 1);
    }
}

bool ListsTrueInodes(int folder) {
    struct statfs info {};
    if (fstatfs(folder, &info) != 0) {
        return false;
    }
    switch (static_cast<unsigned long>(info.f_type)) {
    case EXT4_SUPER_MAGIC:
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case TMPFS_MAGIC:
        return true;
    default:
        return false;
    }
}

void ReadEntryStates(int folder, bool withTimes, TEntryStates& states) {
    // The order matters: the listing is tried only when no times are wanted and its inodes can be
    // relied on. If it fails, it has not touched the states, and the status of each name fills
    // every slot instead.
    if (withTimes || !ListsTrueInodes(folder) || !ListEntries(folder, states)) {
        StatEntries(folder, states);
    }
}
