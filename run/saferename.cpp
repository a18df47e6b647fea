#include "run/saferename.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool LinkStat(const std::string& path, struct stat& info) {
    return fstatat(AT_FDCWD, path.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

// True when both paths name one entry, as two spellings of a name do on a file system that
// ignores letter case.
bool IsSameEntry(const std::string& oldPath, const std::string& newPath) {
    struct stat oldInfo {};
    struct stat newInfo {};
    return LinkStat(oldPath, oldInfo) && LinkStat(newPath, newInfo) &&
           oldInfo.st_dev == newInfo.st_dev && oldInfo.st_ino == newInfo.st_ino;
}

bool PlainRename(const std::string& oldPath, const std::string& newPath) {
    return renameat(AT_FDCWD, oldPath.c_str(), AT_FDCWD, newPath.c_str()) == 0;
}

bool RenameOntoItself(const std::string& oldPath, const std::string& newPath) {
    if (!IsSameEntry(oldPath, newPath)) {
        errno = EEXIST;
        return false;
    }
    return PlainRename(oldPath, newPath);
}

// Completes a move by link: drops the old name, or the new one again when that fails, so
// that the entry ends with exactly one of its names.
bool UnlinkOldName(const std::string& oldPath, const std::string& newPath) {
    if (unlinkat(AT_FDCWD, oldPath.c_str(), 0) == 0) {
        return true;
    }
    const int error = errno;
    unlinkat(AT_FDCWD, newPath.c_str(), 0);
    errno = error;
    return false;
}

} // namespace

// For file systems without an atomic no-replace rename. A hard link fails when the new
// name is taken, so linking and then unlinking the old name never replaces anything.
// Folders cannot be linked; they are renamed when nothing holds the new name.
bool RenameNoReplaceWithoutFlag(const std::string& oldPath, const std::string& newPath) {
    struct stat info {};
    if (!LinkStat(oldPath, info)) {
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        if (linkat(AT_FDCWD, oldPath.c_str(), AT_FDCWD, newPath.c_str(), 0) == 0) {
            return UnlinkOldName(oldPath, newPath);
        }
        if (errno == EEXIST) {
            return RenameOntoItself(oldPath, newPath);
        }
    }
    struct stat taken {};
    if (LinkStat(newPath, taken)) {
        return RenameOntoItself(oldPath, newPath);
    }
    return errno == ENOENT && PlainRename(oldPath, newPath);
}

bool RenameNoReplace(const std::string& oldPath, const std::string& newPath) {
    if (renameat2(AT_FDCWD, oldPath.c_str(), AT_FDCWD, newPath.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    switch (errno) {
    case EEXIST:
        return RenameOntoItself(oldPath, newPath);
    case EINVAL:
    case ENOSYS:
    case ENOTSUP:
        return RenameNoReplaceWithoutFlag(oldPath, newPath);
    default:
        return false;
    }
}
