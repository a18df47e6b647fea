// Runs a program with its arguments, its output thrown away, and prints "MICROSECONDS
// PEAK_BYTES": the wall time from just before the program is started to its end, and its
// peak resident memory. With --first-paint PROBE the program runs with the probe preloaded
// (bench/app/first_paint_probe.cpp) and the time ends at its first paint instead, which the
// probe reports on a pipe (every line the probe writes goes to standard error). Exits with 1 when
// the program cannot be run or fails.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

long long MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

// The nanoseconds of the probe's first line, or -1. Each line is also written to standard
// error as milliseconds since start with what the line says after its time.
long long ReadPaintTimes(int descriptor, long long start) {
    std::string text;
    char buffer[256];
    ssize_t count = 0;
    while ((count = read(descriptor, buffer, sizeof buffer)) > 0 || (count < 0 && errno == EINTR)) {
        text.append(buffer, static_cast<std::size_t>(count > 0 ? count : 0));
    }
    long long first = -1;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string line = text.substr(at, end - at);
        char* rest = nullptr;
        const long long time = std::strtoll(line.c_str(), &rest, 10);
        first = first < 0 ? time : first;
        std::fprintf(stderr, "%8.1f ms%s\n", static_cast<double>(time - start) / 1e6, rest);
        at = end + 1;
    }
    return first;
}

} // namespace

int main(int argc, char* argv[]) {
    int first = 1;
    const char* probe = nullptr;
    if (argc > 3 && std::strcmp(argv[1], "--first-paint") == 0) {
        probe = argv[2];
        first = 3;
    }
    if (first >= argc) {
        std::fputs("usage: startup_timer [--first-paint PROBE] PROGRAM [ARGUMENT...]\n", stderr);
        return 2;
    }
    int paint[2] = {-1, -1};
    if (probe != nullptr && pipe(paint) != 0) {
        std::perror("pipe");
        return 1;
    }
    const long long start = MonotonicNanoseconds();
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null >= 0) {
            dup2(null, STDOUT_FILENO);
        }
        if (probe != nullptr) {
            close(paint[0]);
            setenv("LD_PRELOAD", probe, 1);
            setenv("FIRST_PAINT_FD", std::to_string(paint[1]).c_str(), 1);
        }
        execvp(argv[first], argv + first);
        std::perror(argv[first]);
        _exit(127);
    }
    long long end = 0;
    if (probe != nullptr) {
        close(paint[1]);
        end = ReadPaintTimes(paint[0], start);
        close(paint[0]);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return 1;
    }
    if (probe == nullptr) {
        end = MonotonicNanoseconds();
    }
    if (end < start) {
        return 1;
    }
    // Linux gives the peak in kibibytes.
    std::printf("%lld %ld\n", (end - start) / 1000, usage.ru_maxrss * 1024L);
    return 0;
}
