/*
 * Tries the deepest folder first and climbs by recursion only while a parent is missing.
 */
#include "files/privatefolder.h"

#include <cerrno>
#include <sys/stat.h>

bool MakePrivateFolder(const std::string& path) {
    if (mkdir(path.c_str(), 0700) == 0) {
        return true;
    }
    if (errno == ENOENT) {
        const std::size_t slash = path.find_last_of('/');
        if (slash != std::string::npos && slash > 0 && MakePrivateFolder(path.substr(0, slash))) {
            // EEXIST counts as success here, as another process may have created the folder
            // meanwhile.
            return mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
        }
        return false;
    }
    struct stat status {};
    if (errno == EEXIST && stat(path.c_str(), &status) == 0) {
        // Set beforehand for the case where the path is no folder.
        errno = ENOTDIR;
        return S_ISDIR(status.st_mode);
    }
    return false;
}
