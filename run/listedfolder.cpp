#include "run/listedfolder.h"

#include "run/renameplan.h"

#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// A folder held for the *at calls of a run: opened for its path only, as the chosen folder
// is, so that it needs no permission to read; a symbolic link in its place fails the open.
constexpr int folderFlags = O_PATH | O_NOFOLLOW | O_DIRECTORY | O_CLOEXEC;

bool IsFolderOf(int descriptor, const TEntryId& identity) {
    struct stat status {};
    return identity == TEntryId{} ||
           (fstat(descriptor, &status) == 0 && TEntryId{status.st_dev, status.st_ino} == identity);
}

} // namespace

TFileDescriptor OpenFolderBelow(int root, std::string_view relativePath, const TEntryId& identity) {
    std::optional<TFileDescriptor> folder(std::in_place, fcntl(root, F_DUPFD_CLOEXEC, 0));
    std::string name;
    while (folder->Get() >= 0 && !relativePath.empty()) {
        const std::size_t slash = relativePath.find('/');
        name.assign(relativePath.substr(0, slash));
        relativePath.remove_prefix(slash == std::string_view::npos ? relativePath.size()
                                                                   : slash + 1);
        if (!IsPlainName(name) || (slash != std::string_view::npos && relativePath.empty())) {
            return TFileDescriptor(-1);
        }
        TFileDescriptor inner(openat(folder->Get(), name.c_str(), folderFlags));
        folder.emplace(inner.Release());
    }
    if (folder->Get() < 0 || !IsFolderOf(folder->Get(), identity)) {
        return TFileDescriptor(-1);
    }
    return std::move(*folder);
}

TFileDescriptor OpenListedFolder(int root, const TListFolders& folders, std::uint32_t index) {
    const TListFolder& folder = folders[index];
    return OpenFolderBelow(root, folders.RelativePath(index), {folder.Device, folder.Inode});
}
