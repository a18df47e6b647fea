#pragma once

#include "listing/listentry.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The folders whose entries a list holds. A list of one folder holds the chosen folder
// alone; a list of a folder tree holds each folder entered once, each after its parent, in
// the order the listing entered them. An entry's Folder is the index of the folder that
// holds it (listentry.h). Names are bytes as the file system gives them.
struct TListFolder {
    // The index of the folder that holds this one; the chosen folder is its own parent.
    std::uint32_t Parent = 0;
    // 0 for the chosen folder, 1 for its own sub-folders, and so on.
    std::uint32_t Depth = 0;
    // The folder's own name as the list knows it now; empty for the chosen folder.
    std::string Name;
    // The folder's identity when it was entered (device and inode).
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
};

class TListFolders {
public:
    // The chosen folder alone, of unknown identity.
    TListFolders();

    std::size_t Size() const { return FFolders.size(); }
    const TListFolder& operator[](std::size_t index) const { return FFolders[index]; }
    TListFolder& operator[](std::size_t index) { return FFolders[index]; }
    // Whether the list holds more than the chosen folder's own entries.
    bool IsTree() const { return FFolders.size() > 1; }

    // Adds a folder after its parent; gives its index.
    std::uint32_t Add(TListFolder folder);
    // Back to the chosen folder alone, its identity kept.
    void Clear();

    // The folder's path relative to the chosen folder ("2024/07"); empty for the chosen
    // folder itself.
    std::string RelativePath(std::uint32_t index) const;
    // The path of a name in the folder relative to the chosen folder ("2024/07/a.jpg").
    std::string RelativePath(std::uint32_t index, std::string_view name) const;
    // Appends the path of the name relative to the chosen folder to the text.
    void AppendRelativePath(std::string& text, std::uint32_t index, std::string_view name) const;
    // The entry's path relative to the chosen folder, which tells entries of a tree apart:
    // its Name for an entry of the chosen folder, else the path made in buffer.
    std::string_view EntryPath(const TListEntry& entry, std::string& buffer) const;
    // The folder of that name inside the folder parent; none when the list has none.
    std::optional<std::uint32_t> FindChild(std::uint32_t parent, std::string_view name) const;
    // Replaces names by the names of the folders above an entry of the folder, nearest
    // first: the folder's own name, its parent's, up to the chosen folder, whose absolute
    // path (chosenFolder) gives the rest up to the last folder below "/". The views point
    // into this list and into chosenFolder.
    void ParentNames(std::uint32_t index, std::string_view chosenFolder,
                     std::vector<std::string_view>& names) const;

private:
    std::vector<TListFolder> FFolders;
};
