#pragma once

#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// A fresh folder under the system's temporary folder for a benchmark run, removed with
// everything in it at the end.
class TBenchFolder {
public:
    TBenchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quorvel-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        FPath = pattern;
    }
    ~TBenchFolder() { std::filesystem::remove_all(FPath); }
    TBenchFolder(const TBenchFolder&) = delete;
    TBenchFolder& operator=(const TBenchFolder&) = delete;

    const std::string& Path() const { return FPath; }

    // A file of the given size (sparse, costing no disk), last written at the given time
    // when one is given.
    void AddFile(const std::string& name, off_t size = 0, std::time_t modified = 0) const {
        const std::string path = FPath + "/" + name;
        const int fd = open(path.c_str(), O_CREAT | O_WRONLY, 0644);
        const bool made = fd >= 0 && ftruncate(fd, size) == 0;
        if (made && modified != 0) {
            const timespec times[2] = {{modified, 0}, {modified, 0}};
            futimens(fd, times);
        }
        if (fd >= 0) {
            close(fd);
        }
        if (!made) {
            throw std::runtime_error("cannot create " + path);
        }
    }

    void AddFolder(const std::string& name) const {
        const std::string path = FPath + "/" + name;
        if (mkdir(path.c_str(), 0755) != 0) {
            throw std::runtime_error("cannot create " + path);
        }
    }

private:
    std::string FPath;
};
