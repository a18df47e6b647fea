#pragma once

#include "settings/specialfolder.h"

#include <QWidget>
#include <string>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class TDirectoryListBox;
class TDriveComboBox;

// The window's folder area, at its designed place in the top left corner: the drive
// selector under "Look in", the special folders button with its menu, the folder list,
// and the file masks box. The drive selector shows the folder list's drive, and choosing
// another drive enters that drive's mount point. The folder list stretches with the area's
// height; the masks keep their distance to its bottom. The special folders menu lists the
// designed special folders, then the user's home and media folders, then "Go to Folder...",
// which Ctrl+L also chooses wherever the focus is in the window.
class TFolderControls : public QWidget {
    Q_OBJECT

public:
    explicit TFolderControls(QWidget* parent);

    QLabel* Label1;
    TDriveComboBox* DriveComboBox1;
    QPushButton* BtnSpecialFolders;
    QMenu* PopupMenu1;
    QAction* Desktop1;
    QAction* Documents1;
    QAction* ApplicationData1;
    QAction* Temporary1;
    QAction* Home1;
    QAction* Pictures1;
    QAction* Music1;
    QAction* Videos1;
    QAction* Downloads1;
    QAction* GoToFolder1;
    TDirectoryListBox* DirectoryListBox1;
    QLabel* LblFileMasks;
    QLineEdit* edFileMasks;

signals:
    // The folder list entered another folder.
    void DirectoryChange();
    // The text of the masks box changed.
    void FileMasksChange();
    void SpecialFoldersClick();
    void DesktopClick();
    void DocumentsClick();
    void ApplicationDataClick();
    void TemporaryClick();
    void UserFolderClick(TUserFolder folder);
    void GoToFolderClick();

private:
    void CreateControls();
    void CreateMenu();
    QAction* AddUserFolder(const QString& caption, TUserFolder folder);
    void ConnectControls();
    void ArrangeControls();
    void NameControls();
    void EnterDrive(const std::string& drive);
};
