#pragma once

#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// A real folder under the system's temporary folder, removed with all it holds when the
// object goes.
class TTempFolder {
public:
    TTempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        FPath = pattern;
    }
    ~TTempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(FPath, ignored);
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    const std::string& Path() const { return FPath; }
    std::string PathOf(const std::string& name) const { return FPath + "/" + name; }

    // A file of the given size; sizes beyond what is written stay sparse and cost no disk.
    void AddFile(const std::string& name, off_t size = 0) const {
        const int fd = open(PathOf(name).c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        if (fd < 0) {
            throw std::runtime_error("cannot create " + name);
        }
        const int result = ftruncate(fd, size);
        close(fd);
        if (result != 0) {
            throw std::runtime_error("cannot size " + name);
        }
    }

    void AddFolder(const std::string& name) const {
        if (mkdir(PathOf(name).c_str(), 0755) != 0) {
            throw std::runtime_error("cannot create folder " + name);
        }
    }

    // Sets the last-write time, to the nanosecond, without following a link.
    void SetModified(const std::string& name, std::time_t seconds, long nanoseconds = 0) const {
        const timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
        if (utimensat(AT_FDCWD, PathOf(name).c_str(), times, AT_SYMLINK_NOFOLLOW) != 0) {
            throw std::runtime_error("cannot set the time of " + name);
        }
    }

private:
    std::string FPath;
};

// The time_t of a local date and time.
inline std::time_t LocalTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    return std::mktime(&local);
}
