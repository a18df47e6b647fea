#include "run/foldertraits.h"

#include "files/directorystream.h"
#include "files/filedescriptor.h"
#include "base/asciicase.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <fstream>
#include <linux/fs.h>
#include <linux/magic.h>
#include <optional>
#include <random>
#include <sstream>
#include <string_view>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

std::optional<std::uint32_t> FileSystemMagic(int folder) {
    struct statfs info {};
    if (fstatfs(folder, &info) != 0) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(info.f_type);
}

// File systems that find every name under any spelling of its letters.
bool IsCaseInsensitiveType(std::uint32_t magic) {
    switch (magic) {
    case MSDOS_SUPER_MAGIC:
    case EXFAT_SUPER_MAGIC:
    case SMB_SUPER_MAGIC:
    case CIFS_SUPER_MAGIC:
    case SMB2_SUPER_MAGIC:
        return true;
    default:
        return false;
    }
}

// File systems whose renames all take RENAME_NOREPLACE.
bool HasNoReplaceByType(std::uint32_t magic) {
    switch (magic) {
    case EXT4_SUPER_MAGIC:
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case F2FS_SUPER_MAGIC:
    case OVERLAYFS_SUPER_MAGIC:
        return true;
    default:
        return false;
    }
}

// Whether the folder has the case-folding attribute of ext4 and f2fs.
bool HasCaseFoldingAttribute(int folder) {
    const TFileDescriptor opened(openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    int flags = 0;
    return opened.Get() >= 0 && ioctl(opened.Get(), FS_IOC_GETFLAGS, &flags) == 0 &&
           (flags & FS_CASEFOLD_FL) != 0;
}

// The name with the letter case of each ASCII letter turned over.
std::string OtherSpelling(std::string_view name) {
    std::string other(name);
    for (char& c : other) {
        c = c == AsciiLower(c) ? AsciiUpper(c) : AsciiLower(c);
    }
    return other;
}

// Looks the first name with letters up under its other spelling. Only lookups and reads of
// the listing are made, so the probe changes nothing in the folder. Where the other
// spelling finds nothing, the folder keeps letter case. Where it finds an entry that the
// listing does not hold under that spelling, the folder found the first entry under another
// spelling: it ignores case (a file system may even give each spelling of one entry a
// number of its own, so the numbers do not tell). An entry listed under that very spelling
// is another entry beside the first.
bool LookupIgnoresCase(int folder) {
    const TDirectoryStream listing = OpenDirectoryAt(folder);
    if (!listing) {
        return false;
    }
    while (const dirent* found = readdir(listing.get())) {
        const std::string other = OtherSpelling(found->d_name);
        if (other == found->d_name) {
            continue;
        }
        struct stat underOther {};
        return fstatat(folder, other.c_str(), &underOther, AT_SYMLINK_NOFOLLOW) == 0 &&
               ListsExactName(folder, other) == false;
    }
    return false;
}

// The mount table's type of the file system of the device, "fuseblk.exfat" where a FUSE
// file system names its subtype.
std::string MountedType(dev_t device) {
    std::ifstream table("/proc/self/mountinfo");
    const std::string wanted = std::to_string(major(device)) + ':' + std::to_string(minor(device));
    std::string line;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string mountId;
        std::string parentId;
        std::string numbers;
        fields >> mountId >> parentId >> numbers;
        const std::size_t separator = line.find(" - ");
        if (numbers == wanted && separator != std::string::npos) {
            std::istringstream rest(line.substr(separator + 3));
            std::string type;
            rest >> type;
            return type;
        }
    }
    return {};
}

std::string ProbeName() {
    std::random_device random;
    std::ostringstream name;
    name << ".quorvel-probe-" << std::hex << random() << random();
    return name.str();
}

// Creates an empty file of a new name of its own in the folder; empty when it cannot.
std::optional<std::string> CreateProbeFile(int folder) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::string name = ProbeName();
        const TFileDescriptor file(openat(
            folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (file.Get() >= 0) {
            return name;
        }
        if (errno != EEXIST) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

bool ProbeNoReplace(int folder) {
    const std::optional<std::string> probe = CreateProbeFile(folder);
    if (!probe) {
        return false;
    }
    const std::string renamed = ProbeName();
    if (renameat2(folder, probe->c_str(), folder, renamed.c_str(), RENAME_NOREPLACE) == 0) {
        unlinkat(folder, renamed.c_str(), 0);
        return true;
    }
    const int error = errno;
    unlinkat(folder, probe->c_str(), 0);
    return error != EINVAL && error != ENOSYS && error != EOPNOTSUPP;
}

} // namespace

std::string FileSystemType(int folder) {
    struct stat status {};
    return fstat(folder, &status) == 0 ? MountedType(status.st_dev) : std::string();
}

bool IgnoresLetterCase(int folder) {
    const std::optional<std::uint32_t> magic = FileSystemMagic(folder);
    if (magic && IsCaseInsensitiveType(*magic)) {
        return true;
    }
    return HasCaseFoldingAttribute(folder) || LookupIgnoresCase(folder);
}

bool RenamesWithoutReplacing(int folder) {
    const std::optional<std::uint32_t> magic = FileSystemMagic(folder);
    return (magic && HasNoReplaceByType(*magic)) || ProbeNoReplace(folder);
}
