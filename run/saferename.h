#pragma once

#include "files/filedescriptor.h"

#include <string>

// A folder held open, so that every rename of a run happens in that very folder even if
// the folder itself is moved meanwhile. Get() is -1 when the folder could not be opened;
// every rename in it then fails.
class TFolderHandle {
public:
    explicit TFolderHandle(const std::string& path);

    int Get() const { return FDescriptor.Get(); }

private:
    TFileDescriptor FDescriptor;
};

// What a rename does where the file system refuses the atomic no-replace rename.
enum class TWithoutNoReplace {
    // It fails with the file system's error (EINVAL): nothing is renamed.
    Fail,
    // A file is moved by link and unlink, which never replaces anything; a folder, or a file
    // where links fail, is renamed after checking that nothing holds the new name, so that an
    // entry created under it in between is replaced. Only with the user's consent.
    CheckFirst,
};

// Renames an entry of the folder (a descriptor, or AT_FDCWD for names that are paths)
// without ever replacing another one, as far as the file system allows (see
// TWithoutNoReplace). The new name may only be taken by the entry itself (a change of letter
// case on a file system that ignores case). Returns whether it renamed; on false, errno
// tells why and the disk is unchanged.
bool RenameNoReplace(int folder, const char* oldName, const char* newName,
                     TWithoutNoReplace without);

// The method used where the file system refuses the atomic no-replace rename.
bool RenameNoReplaceWithoutFlag(int folder, const char* oldName, const char* newName);
