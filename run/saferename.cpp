#include "run/saferename.h"

#include "files/directorystream.h"
#include "base/asciicase.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool LinkStat(int folder, const char* name, struct stat& info) {
    return fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW) == 0;
}

// True when both names may be one entry, as two spellings of a name are on a file system
// that ignores letter case; oldInfo receives the entry's status. Two hard links of one
// file under names that differ in more than case are two entries.
bool MayBeSameEntry(int folder, const char* oldName, const char* newName, struct stat& oldInfo) {
    struct stat newInfo {};
    return EqualIgnoringAsciiCase(oldName, newName) && LinkStat(folder, oldName, oldInfo) &&
           LinkStat(folder, newName, newInfo) && oldInfo.st_dev == newInfo.st_dev &&
           oldInfo.st_ino == newInfo.st_ino;
}

// True when the folder holds an entry spelt exactly as the name; when the listing cannot
// be read, the lookup decides.
bool HoldsExactName(int folder, const char* name) {
    if (const std::optional<bool> listed = ListsExactName(folder, name)) {
        return *listed;
    }
    struct stat info {};
    return LinkStat(folder, name, info);
}

bool PlainRename(int folder, const char* oldName, const char* newName) {
    return renameat(folder, oldName, folder, newName) == 0;
}

// Renames to another spelling of the name, taken by the entry itself. The system reports
// a rename between two hard links of one file done while it leaves both names, so for a
// file of more than one link the old name must be gone afterwards; if it is not, the new
// name belongs to another link and counts as taken.
bool RenameOntoItself(int folder, const char* oldName, const char* newName) {
    struct stat info {};
    if (!MayBeSameEntry(folder, oldName, newName, info)) {
        errno = EEXIST;
        return false;
    }
    if (!PlainRename(folder, oldName, newName)) {
        return false;
    }
    const bool mayBeAnotherLink =
        !S_ISDIR(info.st_mode) && info.st_nlink > 1 && std::strcmp(oldName, newName) != 0;
    if (mayBeAnotherLink && HoldsExactName(folder, oldName)) {
        errno = EEXIST;
        return false;
    }
    return true;
}

// Completes a move by link: drops the old name, or the new one again when that fails, so
// that the entry ends with exactly one of its names.
bool UnlinkOldName(int folder, const char* oldName, const char* newName) {
    if (unlinkat(folder, oldName, 0) == 0) {
        return true;
    }
    const int error = errno;
    unlinkat(folder, newName, 0);
    errno = error;
    return false;
}

} // namespace

TFolderHandle::TFolderHandle(const std::string& path)
    : FDescriptor(open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {}

// For file systems without an atomic no-replace rename. A hard link fails when the new
// name is taken, so linking and then unlinking the old name never replaces anything.
// Folders cannot be linked; they are renamed when nothing holds the new name.
bool RenameNoReplaceWithoutFlag(int folder, const char* oldName, const char* newName) {
    struct stat info {};
    if (!LinkStat(folder, oldName, info)) {
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        if (linkat(folder, oldName, folder, newName, 0) == 0) {
            return UnlinkOldName(folder, oldName, newName);
        }
        if (errno == EEXIST) {
            return RenameOntoItself(folder, oldName, newName);
        }
    }
    struct stat taken {};
    if (LinkStat(folder, newName, taken)) {
        return RenameOntoItself(folder, oldName, newName);
    }
    return errno == ENOENT && PlainRename(folder, oldName, newName);
}

bool RenameNoReplace(int folder, const char* oldName, const char* newName,
                     TWithoutNoReplace without) {
    if (renameat2(folder, oldName, folder, newName, RENAME_NOREPLACE) == 0) {
        return true;
    }
    switch (errno) {
    case EEXIST:
        return RenameOntoItself(folder, oldName, newName);
    case EINVAL:
    case ENOSYS:
    case ENOTSUP:
        return without == TWithoutNoReplace::CheckFirst &&
               RenameNoReplaceWithoutFlag(folder, oldName, newName);
    default:
        return false;
    }
}
