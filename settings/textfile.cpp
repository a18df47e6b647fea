#include "settings/textfile.h"

#include "files/filedescriptor.h"
#include "files/fileio.h"
#include "files/privatefolder.h"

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
        if (!WriteAll(FFile.Get(), content)) {
            ThrowFileError("write", FPath);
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
    if (!folder.empty() && !MakePrivateFolder(folder.string())) {
        ThrowFileError("create", folder.string());
    }
}

// Makes the rename itself survive a crash, not only the file's content.
void SyncFolderOrThrow(const std::string& folder) {
    if (!SyncFolder(folder)) {
        ThrowFileError("write", folder);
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
    std::optional<std::string> content = ReadWholeFile(path, kTextFileLimit);
    if (content || errno == ENOENT) {
        return content;
    }
    if (errno == EFBIG) {
        throw std::system_error(EFBIG, std::generic_category(),
                                "Could not read " + path + ", which holds more than 1 MiB");
    }
    ThrowFileError("read", path);
}

void ReplaceTextFile(const std::string& path, std::string_view content) {
    const std::filesystem::path destination = ResolvedPath(path);
    const std::filesystem::path folder = destination.parent_path();
    CreateFolders(folder);
    TTemporaryFile temporary(destination.string());
    temporary.Write(content);
    temporary.CopyPermissionsOf(destination.string());
    temporary.RenameTo(destination.string());
    SyncFolderOrThrow(folder.empty() ? "." : folder.string());
}
