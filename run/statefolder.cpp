#include "run/statefolder.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return home;
    }
    const passwd* user = getpwuid(getuid());
    return user != nullptr && user->pw_dir != nullptr ? user->pw_dir : "";
}

// The user's state folder; a relative $XDG_STATE_HOME is ignored, as the base directory
// rules ask.
std::string StateHome() {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state != nullptr && state[0] == '/') {
        return state;
    }
    return HomeFolder() + "/.local/state";
}

} // namespace

std::string JournalFolder() {
    return StateHome() + "/quorvel";
}

bool MakePrivateFolder(const std::string& path) {
    if (mkdir(path.c_str(), 0700) == 0) {
        return true;
    }
    if (errno == ENOENT) {
        const std::size_t slash = path.find_last_of('/');
        if (slash != std::string::npos && slash > 0 && MakePrivateFolder(path.substr(0, slash))) {
            return mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
        }
        return false;
    }
    struct stat status {};
    if (errno == EEXIST && stat(path.c_str(), &status) == 0) {
        errno = ENOTDIR;
        return S_ISDIR(status.st_mode);
    }
    return false;
}
