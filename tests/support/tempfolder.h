#pragma once

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

// A fresh folder under the system's temporary folder, removed with everything in it when
// the test ends.
class TTempFolder {
public:
    TTempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quorvel-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::system_error(errno, std::generic_category(), "mkdtemp");
        }
        FPath = pattern;
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;
    ~TTempFolder() {
        std::error_code ignored;
        // Entries a test made read-only must not keep their contents from being removed.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(FPath, ignored)) {
            if (entry.is_directory(ignored) && !entry.is_symlink(ignored)) {
                std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add, ignored);
            }
        }
        std::filesystem::remove_all(FPath, ignored);
    }

    const std::string& Path() const { return FPath; }
    std::string operator/(const std::string& name) const { return FPath + "/" + name; }

    // A file of the given size; sizes beyond what is written stay sparse and cost no disk.
    void AddFile(const std::string& name, off_t size = 0) const {
        const int fd = open((*this / name).c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        if (fd < 0) {
            throw std::system_error(errno, std::generic_category(), "create " + name);
        }
        const int result = ftruncate(fd, size);
        close(fd);
        if (result != 0) {
            throw std::system_error(errno, std::generic_category(), "size " + name);
        }
    }

    void AddFolder(const std::string& name) const {
        if (mkdir((*this / name).c_str(), 0755) != 0) {
            throw std::system_error(errno, std::generic_category(), "create folder " + name);
        }
    }

    // Sets the last-write time, to the nanosecond, without following a link.
    void SetModified(const std::string& name, std::time_t seconds, long nanoseconds = 0) const {
        const timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
        if (utimensat(AT_FDCWD, (*this / name).c_str(), times, AT_SYMLINK_NOFOLLOW) != 0) {
            throw std::system_error(errno, std::generic_category(), "set the time of " + name);
        }
    }

private:
    std::string FPath;
};

inline void WriteFile(const std::string& path, const std::string& content) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << content;
    ASSERT_TRUE(file.good()) << path;
}

// The names in the folder, sorted.
inline std::vector<std::string> SortedNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}
