#pragma once

#include "tests/support/tempfolder.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// The real quorvel-cli run by a test, with HOME and the XDG folders inside a folder of the
// test's, so that the window's settings file is the test's too.

struct TCliResult {
    // The exit status, 128 plus the signal when a signal ended the process, -1 when it
    // could not be started.
    int ExitCode = -1;
    std::string Output;
    std::string Errors;
};

// Where the program's standard streams go, and the folder it starts in.
struct TCliStreams {
    int Input = -1;          // a descriptor for standard input; /dev/null when -1
    int Output = -1;         // a descriptor for standard output; the file "out" in home when -1
    std::string Folder = {}; // the working folder; the test's own when empty
    // More "NAME=value" variables for the program's environment.
    std::vector<std::string> Environment = {};
    // The program run; the build's quorvel-cli when empty.
    std::string Program = {};
};

// Both ends of a pipe, each closed when the object ends or when closed early.
class TPipe {
public:
    TPipe() {
        if (pipe2(FEnds, O_CLOEXEC) != 0) {
            throw std::system_error(errno, std::generic_category(), "pipe");
        }
    }
    TPipe(const TPipe&) = delete;
    TPipe& operator=(const TPipe&) = delete;
    ~TPipe() {
        CloseRead();
        CloseWrite();
    }

    int Read() const { return FEnds[0]; }
    int Write() const { return FEnds[1]; }
    void CloseRead() { CloseEnd(0); }
    void CloseWrite() { CloseEnd(1); }

private:
    void CloseEnd(int end) {
        if (FEnds[end] >= 0) {
            close(FEnds[end]);
            FEnds[end] = -1;
        }
    }

    int FEnds[2] = {-1, -1};
};

inline std::vector<char*> WordPointers(std::vector<std::string>& words) {
    std::vector<char*> pointers;
    for (std::string& word : words) {
        pointers.push_back(word.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

inline pid_t StartCli(const std::string& home, const std::vector<std::string>& arguments,
                      const TCliStreams& streams = {}) {
    std::vector<std::string> words{streams.Program.empty() ? QUORVEL_CLI_EXECUTABLE
                                                           : streams.Program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environment{"HOME=" + home, "XDG_CONFIG_HOME=" + home + "/config",
                                         "XDG_DOCUMENTS_DIR=" + home + "/documents", "LC_ALL=C",
                                         "TZ=UTC"};
    environment.insert(environment.end(), streams.Environment.begin(), streams.Environment.end());
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (streams.Input >= 0) {
        posix_spawn_file_actions_adddup2(&actions, streams.Input, 0);
    } else {
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    }
    if (streams.Output >= 0) {
        posix_spawn_file_actions_adddup2(&actions, streams.Output, 1);
    } else {
        posix_spawn_file_actions_addopen(&actions, 1, (home + "/out").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
    }
    posix_spawn_file_actions_addopen(&actions, 2, (home + "/err").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (!streams.Folder.empty()) {
        posix_spawn_file_actions_addchdir_np(&actions, streams.Folder.c_str());
    }
    pid_t child = -1;
    if (posix_spawn(&child, words[0].c_str(), &actions, nullptr, WordPointers(words).data(),
                    WordPointers(environment).data()) != 0) {
        child = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

inline TCliResult FinishCli(const std::string& home, pid_t child) {
    TCliResult result;
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child) {
        result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    result.Output = ReadFile(home + "/out");
    result.Errors = ReadFile(home + "/err");
    return result;
}

inline TCliResult RunCli(const std::string& home, const std::vector<std::string>& arguments,
                         const TCliStreams& streams = {}) {
    return FinishCli(home, StartCli(home, arguments, streams));
}

// RunCli with a time limit: a run still going after it is killed, and its ExitCode is -2.
inline TCliResult RunCliWithin(std::chrono::milliseconds limit, const std::string& home,
                               const std::vector<std::string>& arguments) {
    const pid_t child = StartCli(home, arguments);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // Whether the child is still going; it stays waitable for FinishCli.
    const auto running = [child] {
        siginfo_t info{};
        return waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
               info.si_pid == 0;
    };
    while (child > 0 && running()) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            TCliResult result = FinishCli(home, child);
            result.ExitCode = -2;
            return result;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return FinishCli(home, child);
}
