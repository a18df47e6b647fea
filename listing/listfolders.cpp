/*
 * Keeps the folders in one vector, each naming its parent by index, so that paths and name lists
 * come from walking up to index 0, the chosen folder. The constructor makes that element and Clear
 * keeps it. Indices are not checked, and those Add gave out no longer hold after Clear.
 */
#include "listing/listfolders.h"

#include <utility>

TListFolders::TListFolders() : FFolders(1) {}

std::uint32_t TListFolders::Add(TListFolder folder) {
    FFolders.push_back(std::move(folder));
    return static_cast<std::uint32_t>(FFolders.size() - 1);
}

void TListFolders::Clear() {
    FFolders.resize(1);
}

std::string TListFolders::RelativePath(std::uint32_t index) const {
    std::string path;
    if (index != 0) {
        AppendRelativePath(path, FFolders[index].Parent, FFolders[index].Name);
    }
    return path;
}

std::string TListFolders::RelativePath(std::uint32_t index, std::string_view name) const {
    std::string path;
    AppendRelativePath(path, index, name);
    return path;
}

std::string_view TListFolders::EntryPath(const TListEntry& entry, std::string& buffer) const {
    if (entry.Folder == 0) {
        return entry.Name;
    }
    buffer.clear();
    AppendRelativePath(buffer, entry.Folder, entry.Name);
    return buffer;
}

std::optional<std::uint32_t> TListFolders::FindChild(std::uint32_t parent,
                                                     std::string_view name) const {
    // Starts at 1 because the chosen folder is its own parent and would be a candidate under
    // parent 0.
    for (std::uint32_t index = 1; index < FFolders.size(); ++index) {
        if (FFolders[index].Parent == parent && FFolders[index].Name == name) {
            return index;
        }
    }
    return std::nullopt;
}

void TListFolders::ParentNames(std::uint32_t index, std::string_view chosenFolder,
                               std::vector<std::string_view>& names) const {
    names.clear();
    for (; index != 0; index = FFolders[index].Parent) {
        names.push_back(FFolders[index].Name);
    }
    // Takes names off the end: "/data/pics/" gives an empty name, which is skipped, then "pics",
    // then "data", where the slash at 0 leaves nothing. Without a slash, npos + 1 wraps to 0 and
    // the whole rest is the name.
    while (!chosenFolder.empty()) {
        const std::size_t slash = chosenFolder.rfind('/');
        const std::string_view name = chosenFolder.substr(slash + 1);
        if (!name.empty()) {
            names.push_back(name);
        }
        chosenFolder = chosenFolder.substr(0, slash == std::string_view::npos ? 0 : slash);
    }
}

void TListFolders::AppendRelativePath(std::string& text, std::uint32_t index,
                                      std::string_view name) const {
    // The recursion writes the outermost folder first: "2024/", then "07/", then the name.
    if (index != 0) {
        AppendRelativePath(text, FFolders[index].Parent, FFolders[index].Name);
        text.push_back('/');
    }
    text.append(name);
}
