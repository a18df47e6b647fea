#pragma once

#include <string>

// The images the file list draws its entries' small icons from. Images are only ever
// appended; an image's index is its position in the order of appending. The window
// implements it over Qt's icons; the listing logic only appends and counts.
class TImageList {
public:
    virtual ~TImageList() = default;

    // Appends the small icon of the file or folder at the path, with a link overlay on
    // request. Appends exactly one image per call, a generic one when the path gives none.
    virtual void AddIcon(const std::string& path, bool linkOverlay) = 0;

    virtual int Count() const = 0;
};

// An image list without pictures, for callers that show no icons: it only counts, so that
// the indexes, and with them the folder test, work as with real icons.
class TCountingImageList : public TImageList {
public:
    void AddIcon(const std::string&, bool) override { ++FCount; }
    int Count() const override { return FCount; }

private:
    int FCount = 0;
};
