/*
 * Fills a combo box with mount points and ties it to folders in both directions. ReadDrives
 * filters and sorts the mounted volumes into FDrives and adds the items in the same order, so an
 * item's index is also its index in FDrives. An item the user picks is looked up there and sent
 * out as DriveChosen, while ShowDriveOf finds the mount point of a folder and selects its item.
 * FDrives keeps the paths as encoded bytes; only the item texts are decoded.
 */
#include "app/drivecombobox.h"

#include "listing/listorder.h"

#include <QFile>
#include <QStorageInfo>
#include <algorithm>
#include <string_view>
#include <sys/stat.h>

namespace {

// File systems that hold no files of the user's: the kernel's views of itself.
constexpr std::string_view PseudoFileSystems[] = {
    "autofs", "binfmt_misc", "bpf",        "cgroup",     "cgroup2",   "configfs", "debugfs",
    "devpts", "devtmpfs",    "efivarfs",   "fusectl",    "hugetlbfs", "mqueue",   "nsfs",
    "proc",   "pstore",      "rpc_pipefs", "securityfs", "selinuxfs", "sysfs",    "tracefs"};

bool IsPseudo(const QByteArray& fileSystemType) {
    const std::string_view type(fileSystemType.constData(),
                                static_cast<std::size_t>(fileSystemType.size()));
    return std::ranges::find(PseudoFileSystems, type) != std::end(PseudoFileSystems);
}

// A mount point that is a folder: files mounted over files (as containers do) are left out.
bool IsFolder(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool Begins(const std::string& path, const std::string& mountPoint) {
    if (mountPoint == "/") {
        return !path.empty() && path.front() == '/';
    }
    // The match must end at a whole step: "/mnt/data" holds "/mnt/data/x" but not "/mnt/database".
    return path.starts_with(mountPoint) &&
           (path.size() == mountPoint.size() || path[mountPoint.size()] == '/');
}

} // namespace

std::string DriveOf(const std::vector<std::string>& mountPoints, const std::string& path) {
    std::string best;
    for (const std::string& mountPoint : mountPoints) {
        if (Begins(path, mountPoint) && mountPoint.size() > best.size()) {
            best = mountPoint;
        }
    }
    return best;
}

TDriveComboBox::TDriveComboBox(QWidget* parent) : QComboBox(parent) {
    ReadDrives();
    // The activated signal comes from the user's choice alone, so filling the box or selecting an
    // item in ShowDriveOf does not raise DriveChosen.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && static_cast<std::size_t>(index) < FDrives.size()) {
            emit DriveChosen(FDrives[static_cast<std::size_t>(index)]);
        }
    });
}

void TDriveComboBox::ReadDrives() {
    // The root is put in beforehand, so the search for duplicates below drops its own entry among
    // the volumes.
    std::vector<std::string> drives{"/"};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        std::string mountPoint = QFile::encodeName(volume.rootPath()).toStdString();
        if (!volume.isValid() || IsPseudo(volume.fileSystemType()) || !IsFolder(mountPoint) ||
            std::find(drives.begin(), drives.end(), mountPoint) != drives.end()) {
            continue;
        }
        drives.push_back(std::move(mountPoint));
    }
    // Sorting starts at the second entry to keep "/" first.
    std::sort(drives.begin() + 1, drives.end(),
              [](const std::string& a, const std::string& b) { return CompareNames(a, b) < 0; });
    FDrives = std::move(drives);
    clear();
    for (const std::string& drive : FDrives) {
        addItem(QFile::decodeName(QByteArray::fromStdString(drive)));
    }
}

void TDriveComboBox::ShowDriveOf(const std::string& folder) {
    const auto found = std::find(FDrives.begin(), FDrives.end(), DriveOf(FDrives, folder));
    // When no mount point holds the folder, DriveOf gives "", which is not in the list, and -1
    // leaves nothing selected.
    const int index = found == FDrives.end() ? -1 : static_cast<int>(found - FDrives.begin());
    if (index != currentIndex()) {
        setCurrentIndex(index);
    }
}
