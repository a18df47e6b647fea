#pragma once

#include "tests/support/tempfolder.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

// An exFAT card mounted through FUSE, as a camera card or a stick is on many desktops: a
// small image on a loop device, mounted by exfat-fuse, which ignores letter case and has no
// rename that refuses to replace. Making one needs root, a free loop device and the
// packages exfat-fuse and exfatprogs; where it cannot be made, SkipReason() says why.
class TExfatCard {
public:
    TExfatCard() {
        if (geteuid() != 0) {
            FSkipReason = "mounting a card needs root";
            return;
        }
        const std::string image = FImages / "card.img";
        if (!Succeeds(
                "command -v mount.exfat-fuse && command -v mkfs.exfat && command -v losetup")) {
            FSkipReason = "needs exfat-fuse, exfatprogs and losetup";
            return;
        }
        if (!Succeeds("truncate -s 32M '" + image + "' && mkfs.exfat '" + image + "'")) {
            FSkipReason = "mkfs.exfat failed";
            return;
        }
        FDevice = Output("losetup -f --show '" + image + "'");
        if (FDevice.empty()) {
            FSkipReason = "no free loop device";
            return;
        }
        FMountPoint = FImages / "mnt";
        if (!Succeeds("mkdir '" + FMountPoint + "' && mount.exfat-fuse '" + FDevice + "' '" +
                      FMountPoint + "'")) {
            FSkipReason = "mount.exfat-fuse failed";
            FMountPoint.clear();
        }
    }
    TExfatCard(const TExfatCard&) = delete;
    TExfatCard& operator=(const TExfatCard&) = delete;
    ~TExfatCard() {
        // A folder still open there (a window's watcher) makes the unmount wait until it is
        // closed, so that no card is left mounted.
        if (!FMountPoint.empty()) {
            Succeeds("umount '" + FMountPoint + "' || umount -l '" + FMountPoint + "'");
        }
        // The FUSE daemon may hold the device for a moment after the unmount.
        for (int attempt = 0; !FDevice.empty() && attempt < 50; ++attempt) {
            if (Succeeds("losetup -d '" + FDevice + "'")) {
                break;
            }
            usleep(20000);
        }
    }

    // Empty when the card is mounted.
    const std::string& SkipReason() const { return FSkipReason; }
    const std::string& Path() const { return FMountPoint; }

private:
    static bool Succeeds(const std::string& command) {
        return std::system(("{ " + command + "; } >/dev/null 2>&1").c_str()) == 0;
    }

    static std::string Output(const std::string& command) {
        const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
        std::string text;
        char buffer[256];
        while (pipe && fgets(buffer, sizeof buffer, pipe.get()) != nullptr) {
            text += buffer;
        }
        while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
            text.pop_back();
        }
        return text;
    }

    TTempFolder FImages;
    std::string FDevice;
    std::string FMountPoint;
    std::string FSkipReason;
};
