#include "files/directorystream.h"

#include "files/filedescriptor.h"

#include <fcntl.h>

TDirectoryStream OpenDirectoryAt(int folder) {
    TFileDescriptor listing(openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    TDirectoryStream directory(listing.Get() >= 0 ? fdopendir(listing.Get()) : nullptr);
    if (directory) {
        listing.Release();
    }
    return directory;
}
