/*
 * Opens one file of a folder, checks that it is a regular file and hands its descriptor to the
 * media readers. Each step works on the open descriptor rather than the name, so the status and
 * the contents belong to the same file. Failures come back as words in Error, not as exceptions or
 * codes.
 */
#include "media/mediafile.h"

#include "files/filedescriptor.h"
#include "files/translatable.h"
#include "media/readersloader.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>

namespace {

// ELOOP gets its own words because O_NOFOLLOW makes the open of a link fail with it, and the
// system's text would speak of too many links.
std::string SystemReason(int error) {
    if (error == ELOOP) {
        return QT_TRANSLATE_NOOP("Notes", "a symbolic link: its target is not read");
    }
    return std::generic_category().message(error);
}

} // namespace

TFileDescriptor OpenMediaFile(int folderDescriptor, const std::string& name, std::string& error) {
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; the read that follows
    // refuses anything that is not a regular file.
    TFileDescriptor file(openat(folderDescriptor, name.c_str(),
                                O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Get() < 0) {
        // errno has to be read before any other system call can overwrite it.
        error = SystemReason(errno);
    }
    return file;
}

TMediaFields ReadOpenedMediaFile(int fileDescriptor, TMediaParts parts) {
    struct stat status {};
    if (fstat(fileDescriptor, &status) != 0) {
        TMediaFields fields;
        fields.Error = SystemReason(errno);
        return fields;
    }
    return ReadOpenedMediaFile(fileDescriptor, status, parts);
}

TMediaFields ReadOpenedMediaFile(int fileDescriptor, const struct stat& status, TMediaParts parts) {
    TMediaFields fields;
    // Checked before the readers see the descriptor: a directory or a FIFO can be opened read-only
    // too, and its size says nothing of bytes to read.
    if (!S_ISREG(status.st_mode)) {
        fields.Error = QT_TRANSLATE_NOOP("Notes", "not a regular file");
        return fields;
    }
    ProgramReaders().ReadContents(fileDescriptor, status.st_size, parts, fields);
    return fields;
}

TMediaFields ReadMediaFile(int folderDescriptor, const std::string& name, TMediaParts parts) {
    std::string error;
    const TFileDescriptor file = OpenMediaFile(folderDescriptor, name, error);
    if (file.Get() < 0) {
        TMediaFields fields;
        fields.Error = error;
        return fields;
    }
    return ReadOpenedMediaFile(file.Get(), parts);
}
