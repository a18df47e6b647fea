#pragma once

#include "files/filedescriptor.h"
#include "run/entrystates.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The planned steps of a run that its journal records, and the entry that each one moves.
// Each step is in a folder of the run's list, by its index (0, the run's folder, unless the
// list holds a folder tree); a plan takes the steps of one folder one after another.
class TJournalSteps {
public:
    using TVisit = std::function<void(std::uint32_t folder, std::string_view oldName,
                                      std::string_view newName, const TEntryState& entry)>;
    // Opens the folder of the index; an invalid descriptor when it cannot.
    using TOpenFolder = std::function<TFileDescriptor(std::uint32_t folder)>;

    // Makes room for that many steps and bytes of their names, so that adding them copies
    // nothing twice.
    void Reserve(std::size_t steps, std::size_t nameBytes);

    // Adds the next step, in the folder of the index. listedInode is the inode number of the
    // step's entry as a listing of the folder gave it just before the run, or 0 when none did.
    void Add(std::string_view oldName, std::string_view newName, std::uint64_t listedInode,
             std::uint32_t folder = 0);

    std::size_t Size() const { return FSteps.size(); }
    std::size_t NameBytes() const { return FNames.size(); }

    // Visits the steps in order, each with its entry in its folder, opened once for each
    // stretch of steps in one folder: the one its listed inode names when the steps take
    // them (see TakesListedInodes), else the one under its old name now, or the one that an
    // earlier step of the stretch moves there (a temporary name). A step whose entry is not
    // there, or whose folder cannot be opened, is left out. Reads the entries' times when
    // asked to.
    void ForEachEntry(const TOpenFolder& open, bool withTimes, const TVisit& visit) const;

private:
    struct TStepNames {
        std::size_t Offset;
        std::size_t OldSize;
        std::size_t NewSize;
        std::uint64_t ListedInode;
        std::uint32_t Folder;
    };
    // The steps [Begin, End) of one folder.
    struct TStretch {
        std::size_t Begin;
        std::size_t End;
    };

    std::string_view OldName(const TStepNames& step) const;
    std::string_view NewName(const TStepNames& step) const;
    // Whether the steps' entries come from the inode numbers given with them, instead of
    // from the folder read again: when every step came with one, no times are asked for
    // (a listing gives none) and the folder's file system lists the true inodes of its
    // files.
    bool TakesListedInodes(int folder, bool withTimes) const;
    void ForEachListedEntry(int folder, TStretch stretch, const TVisit& visit) const;
    void ForEachFoundEntry(int folder, TStretch stretch, bool withTimes, const TVisit& visit) const;

    // The names of every step, one after the other.
    std::string FNames;
    std::vector<TStepNames> FSteps;
    bool FAllListed = true;
};
