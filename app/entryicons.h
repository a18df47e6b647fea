#pragma once

#include "listing/listentry.h"

#include <QIcon>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

// The file list's small icons, told by an entry's kind and name: a folder gets the folder
// icon, a file the icon of its type by the extension of its name (from the last "." on, in
// any letter case; the names without a dot share one), and a file whose extension is ".lnk"
// a shortcut's arrow drawn on it. An entry whose kind is not read yet gets none. An icon is
// taken from the icon theme by MIME type (then Qt's generic file or folder icon, where the
// theme has none) the first time its kind or extension is met, and kept as long as the
// object lives, so that drawing a row looks up no more than a hash table.
class TEntryIcons {
public:
    static constexpr int IconSize = 16;

    // The entry's icon; a null icon for an entry not read yet.
    QIcon Icon(const TListEntry& entry) const;

private:
    const QIcon& FileIcon(std::string_view name) const;

    // Extensions hash and compare with A to Z lowered, so that a lookup needs no lowered copy.
    struct TExtensionHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view extension) const;
    };
    struct TExtensionEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };

    // Filled on first need: a cache that does not change what the icons are.
    mutable QIcon FFolderIcon;
    mutable std::unordered_map<std::string, QIcon, TExtensionHash, TExtensionEqual> FFileIcons;
};
