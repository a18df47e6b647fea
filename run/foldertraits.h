#pragma once

#include <string>

// What the file system that holds a folder does with names, as far as a rename run depends
// on it. Each question is asked of a folder held open (a descriptor), so that the answer is
// about the very folder a run renames in.

// The file system's type as the mount table names it ("ext4", "vfat", "fuseblk"); empty
// when the table does not tell.
std::string FileSystemType(int folder);

// Whether the folder finds a name under any spelling of its letters, as FAT and exFAT
// cards, SMB shares and the case-folding folders of ext4 and f2fs do. Told by the file
// system's type or the folder's case-folding attribute where they tell, else by looking up
// another spelling of a name the folder holds, which changes nothing. A folder without a
// name that has letters counts as keeping letter case.
bool IgnoresLetterCase(int folder);

// Whether a rename in the folder can refuse, in one step, to replace an entry that holds
// the new name (renameat2 with RENAME_NOREPLACE). Where the file system lacks it, a run can
// only check that the new name is free and rename afterwards, so that a file created under
// that name in between is replaced. Told by the file system's type where it is known to
// have it, else by a probe: a new empty file of a name of its own is renamed so in the
// folder and removed again. A probe that cannot create its file says no.
bool RenamesWithoutReplacing(int folder);
