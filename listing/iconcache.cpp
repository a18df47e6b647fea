/*
 * Maps entries to positions in a shared image list, appending an icon when the key is new or is
 * the shortcut key. GetIconIndex records the folder image's index, which IsFolderEntry then
 * compares with an entry's own.
 */
#include "listing/iconcache.h"

#include "listing/folderpath.h"
#include "rules/asciicase.h"

#include <algorithm>

namespace {

constexpr std::string_view FolderKey = ":folder:";
constexpr std::string_view ShortcutKey = ".lnk";

} // namespace

std::string IconKey(std::string_view name, bool isDirectory) {
    if (isDirectory) {
        return std::string(FolderKey);
    }
    const std::size_t dot = name.rfind('.');
    std::string key(dot == std::string_view::npos ? std::string_view() : name.substr(dot));
    std::transform(key.begin(), key.end(), key.begin(), AsciiLower);
    return key;
}

void AddFileIcon(const std::string& path, bool isDirectory, TImageList& images) {
    // The key is taken from the whole path: "/a.d/x" gives ".d/x", which, holding a slash, never
    // equals ".lnk".
    images.AddIcon(path, IconKey(path, isDirectory) == ShortcutKey);
}

int TIconCache::GetIconIndex(std::string_view folder, std::string_view name, bool isDirectory) {
    std::string key = IconKey(name, isDirectory);
    const bool cached = key != ShortcutKey;
    if (cached) {
        if (const auto found = FIconKeys.find(key); found != FIconKeys.end()) {
            return found->second;
        }
    }
    AddFileIcon(PathInFolder(folder, name), isDirectory, FImages);
    // AddIcon appends exactly one image, so the new one is last.
    const int index = FImages.Count() - 1;
    if (cached) {
        if (isDirectory) {
            FFolderImageIndex = index;
        }
        FIconKeys.emplace(std::move(key), index);
    }
    return index;
}

int TIconCache::FolderImageIndex() const {
    return FFolderImageIndex;
}

bool TIconCache::IsFolderEntry(const TListEntry& entry) const {
    // Without the first test, an entry with index -1 would pass as a folder before any is met.
    return FFolderImageIndex >= 0 && entry.ImageIndex == FFolderImageIndex;
}
