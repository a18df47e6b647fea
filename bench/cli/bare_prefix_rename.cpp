// The least a program can do to put a prefix before every name of a folder: read the
// names, then rename each without replacing. The yardstick for quorvel-cli's real run.
// With --print it also writes "old -> new" to standard output after each rename, one
// write per line, the least a program does that reports every rename as it lands.
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

int main(int argc, char* argv[]) {
    const bool print = argc == 4 && std::strcmp(argv[1], "--print") == 0;
    if (argc != (print ? 4 : 3)) {
        std::fputs("usage: bare_prefix_rename [--print] PREFIX FOLDER\n", stderr);
        return 2;
    }
    const char* prefix = argv[print ? 2 : 1];
    const char* folderPath = argv[print ? 3 : 2];
    DIR* directory = opendir(folderPath);
    if (directory == nullptr) {
        std::perror(folderPath);
        return 2;
    }
    std::vector<std::string> names;
    while (const dirent* entry = readdir(directory)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
            names.emplace_back(entry->d_name);
        }
    }
    const int folder = dirfd(directory);
    int failures = 0;
    std::string line;
    for (const std::string& name : names) {
        const std::string newName = prefix + name;
        if (renameat2(folder, name.c_str(), folder, newName.c_str(), RENAME_NOREPLACE) != 0) {
            ++failures;
        } else if (print) {
            line.assign(name).append(" -> ").append(newName).push_back('\n');
            failures += write(STDOUT_FILENO, line.data(), line.size()) < 0 ? 1 : 0;
        }
    }
    closedir(directory);
    return failures == 0 ? 0 : 1;
}
