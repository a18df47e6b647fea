#include "listing/subfolders.h"

#include "files/textmessage.h"
#include "listing/listorder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <sys/stat.h>

namespace {

// Whether the entry is a folder, or a link to one. The listing's type answers for most
// entries; a link, or a file system that gives no type, is asked with a stat that follows
// links.
bool IsSubFolder(int folder, const dirent& found) {
    if (found.d_type == DT_DIR) {
        return true;
    }
    if (found.d_type != DT_LNK && found.d_type != DT_UNKNOWN) {
        return false;
    }
    struct stat info {};
    return fstatat(folder, found.d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
}

bool IsDotOrDotDot(std::string_view name) {
    return name == "." || name == "..";
}

} // namespace

std::vector<std::string> ReadSubFolders(const std::string& folder) {
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
    if (!dir) {
        throw TMessageError(
            TTextMessage().Add(QT_TRANSLATE_NOOP("Messages", "Cannot enter the folder \"%1\": %2."),
                               {folder, std::strerror(errno)}));
    }
    std::vector<std::string> names;
    while (const dirent* found = readdir(dir.get())) {
        if (!IsDotOrDotDot(found->d_name) && IsSubFolder(dirfd(dir.get()), *found)) {
            names.emplace_back(found->d_name);
        }
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const int order = CompareNames(a, b);
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}
