#pragma once

#include "listing/imagelist.h"
#include "listing/listentry.h"

#include <string>
#include <string_view>
#include <unordered_map>

// The key an entry's icon is cached under: ":folder:" for a folder whatever its name;
// for a file its extension from the last "." on, dot included, with A to Z lowered, or ""
// when the name has no dot.
std::string IconKey(std::string_view name, bool isDirectory);

// Appends the icon of the file or folder at the path to the images; a shortcut (a file,
// not a folder, whose name ends in ".lnk" in any letter case) gets the link overlay.
void AddFileIcon(const std::string& path, bool isDirectory, TImageList& images);

// The icon cache: one image per folder and per file type, fetched the first time the type
// is met and kept for as long as the cache lives, so that the images serve every refill.
// It also tells folders from files: a folder entry carries the folder image's index.
class TIconCache {
public:
    explicit TIconCache(TImageList& images) : FImages(images) {}

    // The image index for an entry found in the folder. A key met for the first time
    // appends its image; ".lnk" files are never cached and append an image every time.
    int GetIconIndex(std::string_view folder, std::string_view name, bool isDirectory);

    // The index recorded for ":folder:", or -1 while no folder has been listed.
    int FolderImageIndex() const;

    bool IsFolderEntry(const TListEntry& entry) const;

private:
    TImageList& FImages;
    std::unordered_map<std::string, int> FIconKeys;
    // The index recorded for ":folder:", kept apart so the folder test looks up nothing.
    int FFolderImageIndex = -1;
};
