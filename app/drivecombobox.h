#pragma once

#include <QComboBox>
#include <string>
#include <vector>

// The drive selector: the mounted file systems by their mount points, "/" first, pseudo
// file systems (proc, sysfs, cgroup, ...) left out. The drive of a folder is the mount
// point that holds it, the longest that begins its path.
class TDriveComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit TDriveComboBox(QWidget* parent);

    // Reads the mount table again.
    void ReadDrives();
    // Shows the drive that holds the folder.
    void ShowDriveOf(const std::string& folder);
    const std::vector<std::string>& Drives() const { return FDrives; }

signals:
    // The user chose a drive: its mount point.
    void DriveChosen(const std::string& mountPoint);

private:
    std::vector<std::string> FDrives;
};

// The mount point of the list that holds the path, the longest that begins it; "" when
// none does.
std::string DriveOf(const std::vector<std::string>& mountPoints, const std::string& path);
