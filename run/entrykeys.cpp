/*
 * Turns each list entry into a byte of flags and two 32-bit hashes, held in arrays indexed by the
 * entry's position. Both list readers size the arrays first and then split the positions into
 * slices for threads; they differ in whether one naming serves all entries or each entry's folder
 * picks its naming and hash mix. Everything goes through ReadWith, so keys read singly and in bulk
 * agree.
 */
#include "run/entrykeys.h"

#include "base/slicedwork.h"
#include "run/casefold.h"
#include "run/renameplan.h"

#include <functional>
#include <string>

namespace {

// How many entries the threads take at a time.
constexpr std::size_t entriesPerSlice = 16384;
// How many entries ahead the reading asks for the texts it is going to read: the names of
// a sorted list lie scattered in memory, and each would otherwise be waited for in turn.
constexpr std::size_t prefetchDistance = 16;

// The last 16 positions of a slice ask for nothing, which keeps the index inside the list.
void PrefetchTextsAhead(const TListEntries& entries, std::size_t position, std::size_t end) {
    if (position + prefetchDistance < end) {
        const TListEntry& ahead = entries[position + prefetchDistance];
        __builtin_prefetch(ahead.Name.data());
        __builtin_prefetch(ahead.Preview.data());
    }
}

std::uint8_t KeyFlags(const TListEntry& entry, std::size_t nameLimit) {
    if (!entry.Selected) {
        return 0;
    }
    // Asked before the texts are compared, so an entry without a new name is a mover whatever its
    // Preview holds.
    if (entry.PreviewState == psNoNewName) {
        return ekSelected | ekMover | ekNoNewName;
    }
    if (entry.Preview == entry.Name) {
        return ekSelected;
    }
    // An entry renamed to a plain name gets 1 + 2 + 8 = 11; one whose new name is not plain gets 3
    // and no hash.
    return IsPlainName(entry.Preview, nameLimit) ? ekSelected | ekMover | ekPlainNewName
                                                 : ekSelected | ekMover;
}

} // namespace

TEntryKeys::TEntryKeys(std::size_t count, std::size_t nameLimit, bool ignoresCase)
    : NameLimit(nameLimit), IgnoresCase(ignoresCase), Flags(count, 0), NameHashes(count, 0),
      NewNameHashes(count, 0) {}

void TEntryKeys::Read(std::size_t position, const TListEntry& entry) {
    // A mix of 0 leaves the hashes as they are, as xor with 0 changes nothing.
    ReadWith(position, entry, {NameLimit, IgnoresCase}, 0);
}

void TEntryKeys::ReadWith(std::size_t position, const TListEntry& entry,
                          const TFolderNaming& naming, std::uint32_t mix) {
    const auto hash = [&naming, mix](std::string_view text) {
        return (naming.IgnoresCase ? FoldedNameHash(text) : NameHash(text)) ^ mix;
    };
    NameHashes[position] = hash(entry.Name);
    Flags[position] = KeyFlags(entry, naming.NameLimit);
    // Needs the flags stored just above. A real hash may also be 0, so ekPlainNewName, not the
    // value, tells whether there is one.
    NewNameHashes[position] = (Flags[position] & ekPlainNewName) != 0 ? hash(entry.Preview) : 0;
}

TEntryKeys ReadEntryKeys(const TListEntries& entries, std::size_t nameLimit, bool ignoresCase) {
    TEntryKeys keys(entries.size(), nameLimit, ignoresCase);
    // Each thread writes only the elements at its own positions and no array grows meanwhile, so
    // no lock is needed.
    ForEachSlice(entries.size(), SliceCount(entries.size(), entriesPerSlice),
                 [&](const TSlice& slice) {
                     for (std::size_t position = slice.Begin; position < slice.End; ++position) {
                         PrefetchTextsAhead(entries, position, slice.End);
                         keys.Read(position, entries[position]);
                     }
                 });
    return keys;
}

TEntryKeys ReadTreeEntryKeys(const TListEntries& entries,
                             const std::vector<TFolderNaming>& naming) {
    // The naming must hold at least the chosen folder's item, even for an empty list, and every
    // entry's Folder must be an index into it.
    TEntryKeys keys(entries.size(), naming.front().NameLimit, naming.front().IgnoresCase);
    keys.Folders.resize(entries.size());
    ForEachSlice(
        entries.size(), SliceCount(entries.size(), entriesPerSlice), [&](const TSlice& slice) {
            for (std::size_t position = slice.Begin; position < slice.End; ++position) {
                PrefetchTextsAhead(entries, position, slice.End);
                const TListEntry& entry = entries[position];
                keys.Folders[position] = entry.Folder;
                keys.ReadWith(position, entry, naming[entry.Folder], FolderHashMix(entry.Folder));
            }
        });
    return keys;
}

// The upper half of the 64-bit product spreads small indexes over all 32 bits: folder 0 gives 0,
// folder 1 gives 0x9E3779B9 and folder 2 gives 0x3C6EF372.
std::uint32_t FolderHashMix(std::uint32_t folder) {
    return static_cast<std::uint32_t>((std::uint64_t{folder} * 0x9E3779B97F4A7C15ULL) >> 32);
}

// Keeps the low 32 bits of the library's hash, so different names may share a value: equal hashes
// do not prove equal names.
std::uint32_t NameHash(std::string_view name) {
    return static_cast<std::uint32_t>(std::hash<std::string_view>{}(name));
}

// Each thread folds into a buffer of its own, which grows to the longest name and then
// serves every name after it.
std::uint32_t FoldedNameHash(std::string_view name) {
    thread_local std::string folded;
    FoldCase(name, folded);
    return NameHash(folded);
}
