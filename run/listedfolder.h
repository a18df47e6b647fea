#pragma once

#include "files/filedescriptor.h"
#include "listing/listfolders.h"
#include "run/entrystates.h"

#include <cstdint>
#include <string_view>

// Opens a folder below the chosen folder (root, a descriptor) by the names of its path
// relative to root, one name at a time from root down (openat with O_PATH, O_NOFOLLOW,
// O_DIRECTORY and O_CLOEXEC), never by a path string resolved again, so that a folder on
// the way that was swapped for a symbolic link is never followed; and checks that the
// folder reached is the one of that identity, unless the identity is unknown (all 0). An
// empty path gives a duplicate of root, checked the same way. Gives an invalid descriptor
// when a name is no plain name, a folder on the way cannot be opened, or the folder
// reached is another one.
TFileDescriptor OpenFolderBelow(int root, std::string_view relativePath, const TEntryId& identity);

// Opens the list's folder of the index (listing/listfolders.h), held below the chosen folder
// root, as OpenFolderBelow does, checked to be the folder the list entered (its Device and
// Inode). Index 0 gives a duplicate of root, checked when its identity is known.
TFileDescriptor OpenListedFolder(int root, const TListFolders& folders, std::uint32_t index);
