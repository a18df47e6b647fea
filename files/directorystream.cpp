/*
 * Lists a folder through a descriptor it already has open.
 */
#include "files/directorystream.h"

#include "files/filedescriptor.h"

#include <fcntl.h>

TDirectoryStream OpenDirectoryAt(int folder) {
    // Opening "." anew gives a read position of its own, which dup would share.
    TFileDescriptor listing(openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    TDirectoryStream directory(listing.Get() >= 0 ? fdopendir(listing.Get()) : nullptr);
    if (directory) {
        // A successful fdopendir owns the descriptor, and closedir will close it; after a failure,
        // listing still closes it.
        listing.Release();
    }
    return directory;
}

std::optional<bool> ListsExactName(int folder, std::string_view name) {
    const TDirectoryStream listing = OpenDirectoryAt(folder);
    if (!listing) {
        return std::nullopt;
    }
    while (const dirent* found = readdir(listing.get())) {
        if (name == found->d_name) {
            return true;
        }
    }
    return false;
}
