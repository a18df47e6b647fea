#include "app/desktop.h"

#include <QApplication>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TDesktop* StandIn = nullptr;

// Releases the spawn file actions on every path.
class TSpawnActions {
public:
    TSpawnActions() { posix_spawn_file_actions_init(&FActions); }
    ~TSpawnActions() { posix_spawn_file_actions_destroy(&FActions); }
    TSpawnActions(const TSpawnActions&) = delete;
    TSpawnActions& operator=(const TSpawnActions&) = delete;

    posix_spawn_file_actions_t* Get() { return &FActions; }

private:
    posix_spawn_file_actions_t FActions;
};

} // namespace

void TDesktop::Beep(TSound) {
    QApplication::beep();
}

// A shell starts the handler in the background and ends at once, so the handler outlives
// it without becoming a child of the window; the path reaches the handler as an argument,
// never as part of the shell's command text.
void TDesktop::Open(const std::string& path, const std::string& workingDirectory) {
    TSpawnActions actions;
    if (!workingDirectory.empty()) {
        posix_spawn_file_actions_addchdir_np(actions.Get(), workingDirectory.c_str());
    }
    const char* const arguments[] = {"sh", "-c",         "xdg-open \"$1\" >/dev/null 2>&1 &",
                                     "sh", path.c_str(), nullptr};
    pid_t shell = 0;
    if (posix_spawnp(&shell, "sh", actions.Get(), nullptr, const_cast<char* const*>(arguments),
                     environ) == 0) {
        waitpid(shell, nullptr, 0);
    }
}

TDesktop& Desktop() {
    static TDesktop real;
    return StandIn != nullptr ? *StandIn : real;
}

void SetDesktop(TDesktop* standIn) {
    StandIn = standIn;
}
