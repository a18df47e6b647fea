// The least a program can do to put a prefix before every name of a folder: read the
// names, then rename each without replacing. The yardstick for quorvel-cli's real run.
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fputs("usage: bare_prefix_rename PREFIX FOLDER\n", stderr);
        return 2;
    }
    DIR* directory = opendir(argv[2]);
    if (directory == nullptr) {
        std::perror(argv[2]);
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
    for (const std::string& name : names) {
        const std::string newName = argv[1] + name;
        if (renameat2(folder, name.c_str(), folder, newName.c_str(), RENAME_NOREPLACE) != 0) {
            ++failures;
        }
    }
    closedir(directory);
    return failures == 0 ? 0 : 1;
}
