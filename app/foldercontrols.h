#pragma once

#include "settings/specialfolder.h"

#include <QList>
#include <QScopedValueRollback>
#include <QString>
#include <QWidget>
#include <optional>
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
// which Ctrl+L also chooses wherever the focus is in the window. The window reads and
// enters the folder and the masks through the functions below; tests reach the controls by
// their designed object names.
class TFolderControls : public QWidget {
    Q_OBJECT

public:
    explicit TFolderControls(QWidget* parent);

    // The folder the folder list shows: an absolute path without a trailing "/", except
    // the root "/".
    const std::string& Folder() const;
    // Enters the folder, and the drive selector shows its drive; DirectoryChange is raised
    // when it differs from the folder shown. A folder that cannot be read throws, leaving
    // the folder shown as it was.
    void EnterFolder(const std::string& path);
    // Reads the folder shown again, so that sub-folders renamed meanwhile show under their
    // new names. A folder that cannot be read throws, leaving the list as it was.
    void RefreshFolder();

    // The masks as the box holds them; put in as if typed, which raises FileMasksChange.
    QString Masks() const;
    void ShowMasks(const QString& masks);
    // While the list holds entries given by path rather than those the masks match: the
    // box shows empty, with how many entries were given in grey. No change is raised.
    void ShowGivenInsteadOfMasks(int given);
    // Ends that: the grey text goes, and the masks, when given, come back into the box
    // without a change raised.
    void EndGivenInsteadOfMasks(const std::optional<QString>& masks);

    // Marks the changes of folder and masks made while the guard lives as made from code:
    // ChangesHeld() is true while they are raised, so that the window asks no refill for
    // each of them. Every path out of the guard's scope ends the hold.
    [[nodiscard]] QScopedValueRollback<bool> HoldChanges();
    bool ChangesHeld() const { return FChangesHeld; }

    // While a run or an Undo goes on the area takes no input, and Ctrl+L does nothing.
    void Lock(bool locked);

    // The controls in the order Tab moves through them.
    QList<QWidget*> TabOrder() const;

signals:
    // The folder list entered another folder.
    void DirectoryChange();
    // The text of the masks box changed.
    void FileMasksChange();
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
    void PopUpSpecialFolders();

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
    bool FChangesHeld = false;
};
