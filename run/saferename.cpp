#include "run/saferename.h"

#include "rules/asciicase.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool LinkStat(int folder, const char* name, struct stat& info) {
    return fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW) == 0;
}

// True when both names are one entry, as two spellings of a name are on a file system
// that ignores letter case. Two hard links of one file are two entries: renaming one onto
// the other would be reported done while nothing changes.
bool IsSameEntry(int folder, const char* oldName, const char* newName) {
    struct stat oldInfo {};
    struct stat newInfo {};
    return EqualIgnoringAsciiCase(oldName, newName) && LinkStat(folder, oldName, oldInfo) &&
           LinkStat(folder, newName, newInfo) && oldInfo.st_dev == newInfo.st_dev &&
           oldInfo.st_ino == newInfo.st_ino;
}

bool PlainRename(int folder, const char* oldName, const char* newName) {
    return renameat(folder, oldName, folder, newName) == 0;
}

bool RenameOntoItself(int folder, const char* oldName, const char* newName) {
    if (!IsSameEntry(folder, oldName, newName)) {
        errno = EEXIST;
        return false;
    }
    return PlainRename(folder, oldName, newName);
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

bool RenameNoReplace(int folder, const char* oldName, const char* newName) {
    if (renameat2(folder, oldName, folder, newName, RENAME_NOREPLACE) == 0) {
        return true;
    }
    switch (errno) {
    case EEXIST:
        return RenameOntoItself(folder, oldName, newName);
    case EINVAL:
    case ENOSYS:
    case ENOTSUP:
        return RenameNoReplaceWithoutFlag(folder, oldName, newName);
    default:
        return false;
    }
}
