// Runs a program with its arguments, its output thrown away, and prints its peak resident
// memory in bytes, as bench_cli.sh needs it for quorvel-cli's memory by entry. Exits with 1
// when the program cannot be run or fails.
#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fputs("usage: peak_memory PROGRAM [ARGUMENT...]\n", stderr);
        return 2;
    }
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null >= 0) {
            dup2(null, STDOUT_FILENO);
        }
        execvp(argv[1], argv + 1);
        std::perror(argv[1]);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return 1;
    }
    // Linux gives the peak in kibibytes.
    std::printf("%ld\n", usage.ru_maxrss * 1024L);
    return 0;
}
