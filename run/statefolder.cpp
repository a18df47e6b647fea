#include "run/statefolder.h"

#include <cstdlib>
#include <pwd.h>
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
