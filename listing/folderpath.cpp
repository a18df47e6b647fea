/*
 * Builds an entry's path in one reserved buffer; an empty folder gives "/name", like the root.
 */
#include "listing/folderpath.h"

std::string PathInFolder(std::string_view folder, std::string_view name) {
    std::string path;
    path.reserve(folder.size() + 1 + name.size());
    path.append(folder);
    if (path.empty() || path.back() != '/') {
        path.push_back('/');
    }
    return path.append(name);
}
