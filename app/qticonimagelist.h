#pragma once

#include "listing/imagelist.h"

#include <QIcon>
#include <vector>

// The file list's small icons, taken from the icon theme by the MIME type of each name
// (Qt's file icon provider, then a generic file or folder icon, where the theme has
// none), so that every call appends exactly one image. A link gets an arrow drawn on it.
class TQtIconImageList : public TImageList {
public:
    static constexpr int IconSize = 16;

    void AddIcon(const std::string& path, bool linkOverlay) override;
    int Count() const override { return static_cast<int>(FIcons.size()); }

    // The image at the index; a null icon for an index that holds none.
    QIcon Icon(int index) const;

private:
    std::vector<QIcon> FIcons;
};
