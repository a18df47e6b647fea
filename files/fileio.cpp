/*
 * Loops over read and write until the work is done, since one call may move fewer bytes than asked
 * or be interrupted by a signal.
 */
#include "files/fileio.h"

#include "files/filedescriptor.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

bool WriteAll(int file, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(file, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) {
            return false;
        }
        // A short write drops only the bytes taken, and an interrupted one drops none, so the next
        // pass resumes at the right byte.
        bytes.remove_prefix(written < 0 ? 0 : static_cast<std::size_t>(written));
    }
    return true;
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t limit) {
    const TFileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) {
        return std::nullopt;
    }
    return ReadAll(file.Get(), limit);
}

std::optional<std::string> ReadAll(int file, std::size_t limit) {
    std::string content;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t count = read(file, buffer, sizeof buffer);
        if (count == 0) {
            return content;
        }
        if (count < 0 && errno != EINTR) {
            return std::nullopt;
        }
        content.append(buffer, count < 0 ? 0 : static_cast<std::size_t>(count));
        // Checked after each append, so content of exactly limit bytes passes, and at most one
        // buffer beyond the limit is held in memory.
        if (content.size() > limit) {
            errno = EFBIG;
            return std::nullopt;
        }
    }
}

bool SyncFolder(const std::string& path) {
    const TFileDescriptor folder(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return folder.Get() >= 0 && fsync(folder.Get()) == 0;
}
