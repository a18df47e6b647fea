#include "settings/textfile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

[[noreturn]] void ThrowFileError(const char* action, const std::string& path) {
    throw std::system_error(errno, std::generic_category(),
                            std::string("Could not ") + action + " " + path);
}

// Owns one open file descriptor and closes it on every path.
class TFileDescriptor {
public:
    explicit TFileDescriptor(int descriptor) : FDescriptor(descriptor) {}
    TFileDescriptor(const TFileDescriptor&) = delete;
    TFileDescriptor& operator=(const TFileDescriptor&) = delete;
    ~TFileDescriptor() {
        if (FDescriptor >= 0) {
            close(FDescriptor);
        }
    }

    int Get() const { return FDescriptor; }

    // Closes now, so that a failing close (a late write error) can be reported.
    bool Close() {
        const int descriptor = FDescriptor;
        FDescriptor = -1;
        return close(descriptor) == 0;
    }

private:
    int FDescriptor;
};

// A temporary file next to its destination; removed again unless it was renamed into place.
class TTemporaryFile {
public:
    explicit TTemporaryFile(const std::string& destination)
        : FPath(destination + ".XXXXXX"), FFile(mkostemp(FPath.data(), O_CLOEXEC)) {
        if (FFile.Get() < 0) {
            ThrowFileError("create", FPath);
        }
    }
    TTemporaryFile(const TTemporaryFile&) = delete;
    TTemporaryFile& operator=(const TTemporaryFile&) = delete;
    ~TTemporaryFile() {
        if (!FRenamed) {
            unlink(FPath.c_str());
        }
    }

    void Write(std::string_view content) {
        while (!content.empty()) {
            const ssize_t written = write(FFile.Get(), content.data(), content.size());
            if (written < 0 && errno != EINTR) {
                ThrowFileError("write", FPath);
            }
            content.remove_prefix(written < 0 ? 0 : static_cast<std::size_t>(written));
        }
    }

    void CopyPermissionsOf(const std::string& path) {
        struct stat status {};
        if (stat(path.c_str(), &status) == 0 && fchmod(FFile.Get(), status.st_mode & 07777) != 0) {
            ThrowFileError("write", FPath);
        }
    }

    void RenameTo(const std::string& destination) {
        if (fsync(FFile.Get()) != 0 || !FFile.Close()) {
            ThrowFileError("write", FPath);
        }
        if (rename(FPath.c_str(), destination.c_str()) != 0) {
            ThrowFileError("replace", destination);
        }
        FRenamed = true;
    }

private:
    std::string FPath;
    TFileDescriptor FFile;
    bool FRenamed = false;
};

// Creates the folder and its missing parents, owner only.
void CreateFolders(const std::filesystem::path& folder) {
    if (folder.empty() || mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST) {
        return;
    }
    if (errno != ENOENT || folder == folder.parent_path()) {
        ThrowFileError("create", folder.string());
    }
    CreateFolders(folder.parent_path());
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        ThrowFileError("create", folder.string());
    }
}

// Makes the rename itself survive a crash, not only the file's content.
void SyncFolder(const std::filesystem::path& folder) {
    const TFileDescriptor descriptor(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (descriptor.Get() < 0 || fsync(descriptor.Get()) != 0) {
        ThrowFileError("write", folder.string());
    }
}

// The file a path really names: a symbolic link is followed, so that renaming over it
// replaces its target, not the link.
std::filesystem::path ResolvedPath(const std::string& path) {
    std::error_code error;
    std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
    return error ? std::filesystem::path(path) : resolved;
}

} // namespace

std::optional<std::string> ReadTextFile(const std::string& path) {
    const TFileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) {
        if (errno == ENOENT) {
            return std::nullopt;
        }
        ThrowFileError("read", path);
    }
    std::string content;
    char buffer[4096];
    for (;;) {
        const ssize_t count = read(file.Get(), buffer, sizeof buffer);
        if (count == 0) {
            return content;
        }
        if (count < 0 && errno != EINTR) {
            ThrowFileError("read", path);
        }
        content.append(buffer, count < 0 ? 0 : static_cast<std::size_t>(count));
        if (content.size() > kTextFileLimit) {
            throw std::system_error(EFBIG, std::generic_category(),
                                    "Could not read " + path + ", which holds more than 1 MiB");
        }
    }
}

void ReplaceTextFile(const std::string& path, std::string_view content) {
    const std::filesystem::path destination = ResolvedPath(path);
    const std::filesystem::path folder = destination.parent_path();
    CreateFolders(folder);
    TTemporaryFile temporary(destination.string());
    temporary.Write(content);
    temporary.CopyPermissionsOf(destination.string());
    temporary.RenameTo(destination.string());
    SyncFolder(folder.empty() ? "." : folder);
}
