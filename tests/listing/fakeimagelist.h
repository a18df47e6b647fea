#pragma once

#include "listing/imagelist.h"

#include <string>
#include <vector>

// Records every appended image: the path it was asked for and whether it has the overlay.
class TFakeImageList : public TImageList {
public:
    struct TImage {
        std::string Path;
        bool LinkOverlay;
    };

    void AddIcon(const std::string& path, bool linkOverlay) override {
        Images.push_back({path, linkOverlay});
    }
    int Count() const override { return static_cast<int>(Images.size()); }

    std::vector<TImage> Images;
};
