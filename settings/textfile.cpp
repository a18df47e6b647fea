#include "settings/textfile.h"

#include "files/filedescriptor.h"
#include "files/fileio.h"
#include "files/privatefolder.h"

#include <cerrno>
#include <cstdint>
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

namespace {

[[noreturn]] void ThrowGivenTextError(int error) {
    throw TGivenTextError(std::generic_category().message(error), error);
}

bool IsReadableKind(const struct stat& status, TTextSource source) {
    return S_ISREG(status.st_mode) ||
           (source == TTextSource::FileOrPipe && S_ISFIFO(status.st_mode));
}

void CheckKind(const struct stat& status, TTextSource source) {
    if (!IsReadableKind(status, source)) {
        throw TGivenTextError(source == TTextSource::FileOrPipe
                                  ? "it is not a regular file or a pipe"
                                  : "it is not a regular file",
                              EINVAL);
    }
}

[[noreturn]] void ThrowTooLarge() {
    throw TGivenTextError("it holds more than " + std::to_string(kGivenTextLimit >> 20) + " MiB",
                          EFBIG);
}

// The path's file opened for reading, once its kind is known to be one to read: a named
// pipe is opened blocking, as its writer may come later, anything else never blocks.
TFileDescriptor OpenGivenText(const std::string& path, TTextSource source) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        ThrowGivenTextError(errno);
    }
    CheckKind(status, source);
    const int nonBlocking = S_ISFIFO(status.st_mode) ? 0 : O_NONBLOCK;
    TFileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | nonBlocking));
    // The kind again, of what was opened: the path may name another file by now.
    if (file.Get() < 0 || fstat(file.Get(), &status) != 0) {
        ThrowGivenTextError(errno);
    }
    CheckKind(status, source);
    if (S_ISREG(status.st_mode) && static_cast<std::uint64_t>(status.st_size) > kGivenTextLimit) {
        ThrowTooLarge();
    }
    return file;
}

} // namespace

std::string ReadGivenText(const std::string& path, TTextSource source) {
    const bool standardInput = source == TTextSource::FileOrPipe && path == "-";
    const TFileDescriptor opened =
        standardInput ? TFileDescriptor(-1) : OpenGivenText(path, source);
    std::optional<std::string> text =
        ReadToEnd(standardInput ? STDIN_FILENO : opened.Get(), kGivenTextLimit);
    if (!text) {
        if (errno == EFBIG) {
            ThrowTooLarge();
        }
        ThrowGivenTextError(errno);
    }
    return std::move(*text);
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
