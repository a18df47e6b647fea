#pragma once

#include "app/filelistview.h"
#include "app/qticonimagelist.h"
#include "listing/iconcache.h"
#include "listing/listlocale.h"
#include "listing/listorder.h"
#include "rules/ruleset.h"

#include <QItemSelection>
#include <QMainWindow>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QShortcut;
class QTimer;
class QTreeView;
class TActionButton;
class TAnchorLayout;
class TDirectoryListBox;
class TDriveComboBox;
class TFolderControls;
class TFolderRenamer;
class TListEntriesModel;
class TRuleBoxes;
struct TRunPace;
struct TLastRun;
struct TUndoResult;
class TSpinEdit;

// The one main window of the program. Its controls are public, as the window's parts
// that every command reads and writes; its state is private. The handlers keep the names
// of the events they serve.
class TFormQuorvel : public QMainWindow {
    Q_OBJECT

public:
    explicit TFormQuorvel(QWidget* parent = nullptr);
    ~TFormQuorvel() override;

    // Folder area.
    QLabel* Label1;
    TDriveComboBox* DriveComboBox1;
    QPushButton* BtnSpecialFolders;
    TDirectoryListBox* DirectoryListBox1;
    QLabel* LblFileMasks;
    QLineEdit* edFileMasks;

    // File list.
    QLabel* Label2;
    QLabel* LblStat;
    TFileListView* lvFiles;

    // Rule boxes: the controls of FRuleBoxes, through which the window reads and shows
    // the rules.
    QGroupBox* gbName;
    QLabel* LblNameValue;
    QComboBox* cbbNameMode;
    QLineEdit* edNameFindStr;
    QLineEdit* edNameValueStr;
    TSpinEdit* edNameValueInt;
    QGroupBox* gbExtension;
    QLabel* LblExtensionValue;
    QComboBox* cbbExtensionMode;
    QLineEdit* edExtensionFindStr;
    QLineEdit* edExtensionValueStr;
    TSpinEdit* edExtensionValueInt;
    QGroupBox* gbNumber;
    QLabel* Label9;
    QLabel* Label12;
    QLabel* Label13;
    QComboBox* cbbNumberMode;
    TSpinEdit* edNumberStart;
    TSpinEdit* edNumberInc;
    TSpinEdit* edNumberPad;
    QGroupBox* gbSpecial;
    QCheckBox* cbNonLettersNumbersToSpaces;
    QCheckBox* cbRemoveDuplicatedSpaces;
    QCheckBox* cbSetDateToNow;

    // Bottom bar.
    QLabel* LblCopyright;
    QProgressBar* ProgressBar1;
    TActionButton* BtnProcess;
    TActionButton* BtnAbout;
    TActionButton* BtnExit;

    // Actions, shared by buttons and menu items.
    QAction* ActProcess;
    QAction* ActAbout;
    QAction* ActExit;
    QAction* ActOpen1;
    QAction* ActGoTo1;
    QAction* ActSelectAll1;
    QAction* ActUndo1;

    // Menus: the special folders behind "...", and the file list's context menu.
    QMenu* PopupMenu1;
    QAction* Desktop1;
    QAction* Documents1;
    QAction* ApplicationData1;
    QAction* Temporary1;
    QMenu* PopupMenu2;

    // Components without a window.
    QTimer* TmrFiles;
    QTimer* TmrPreviews;
    TQtIconImageList ImageList1;

    // Start and end.
    void FormCreate();
    void FormShow();
    void FormDestroy();
    void ActExitExecute();

    // The list: refill, order and selection.
    void edFileMasksChange();
    void TmrFilesTimer();
    void lvFilesColumnClick(int column);
    void ActSelectAll1Execute();
    // The sort key: 1 or -1 Name, 3 or -3 Size, 4 or -4 Modified, positive ascending.
    int SortKey() const;
    const TListEntriesModel& ListModel() const { return *FListModel; }

    // Command state and progress.
    void UpdateControls();
    void PopupMenu2Popup();
    void ShowProgress(int maximum);
    void SetProgress(int position, int maximum);
    void HideProgress();

    // Preview refresh.
    void edNameValueStrChange();
    void lvFilesSelectItem();
    void TmrPreviewsTimer();

    // Rename run, and Undo of the last run.
    void ActProcessExecute();
    void ActUndo1Execute();
    bool FormCloseQuery();
    void FormClose();

    // Navigation and list commands.
    void BtnSpecialFoldersClick();
    void Desktop1Click();
    void Documents1Click();
    void ApplicationData1Click();
    void Temporary1Click();
    void ActOpen1Execute();
    void ActGoTo1Execute();
    void lvFilesDblClick();
    void ActAboutExecute();

    // Live preview, rename run, navigation from code and settings.
    // The rules as the controls hold them now.
    TRuleSet RuleSet() const;
    void ChangeDirectory(const std::string& path);
    void LoadSettings();
    void SaveSettings();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Creation and layout.
    void CreateFolderControls(QWidget* client);
    void CreateFileList(QWidget* client);
    void CreateRuleBoxes(QWidget* client);
    void CreateBottomBar(QWidget* client);
    void CreateActions();
    void CreateMenus();
    void CreateTimers();
    void ConnectControls();
    void SetTabOrder();
    void NameControls();
    void ArrangeControls();
    void EnterFirstFolder();

    // The list.
    void SortFileList(int key);
    void SelectionToEntries(const QItemSelection& selected, const QItemSelection& deselected);
    void EntriesToSelection();

    // Command state.
    void UpdateTitle();
    void UpdateStatusLine();
    void UpdateCommands();
    void UpdateLocking();

    // Live preview, rename run, navigation from code and settings.
    void FlushPreviews();
    bool RefuseConflicts();
    bool Confirmed(const QString& question);
    void RunLocked(const std::function<void()>& work, const std::function<void()>& afterwards);
    void RenameSelected();
    void ShowRenamedSubFolders() noexcept;
    bool AfterStep(std::size_t position, std::size_t count, TRunPace& pace);
    TUndoResult UndoLastRun(const TLastRun& lastRun);
    void OpenSpecialFolder(std::uint8_t kind);

    // The icon cache over ImageList1; created by FormCreate, released by FormDestroy.
    std::unique_ptr<TIconCache> FIconKeys;
    // True while a rename run is in progress; cleared to ask the run to stop.
    bool FProcessing = false;
    // The caption at creation, the fixed part of the title.
    QString FBaseCaption;

    // The folder, its entries, their Previews and the plan of renaming them; created by
    // FormCreate over the icon cache, released by FormDestroy.
    std::unique_ptr<TFolderRenamer> FRenamer;
    // The entries of lvFiles, as the renamer's observer.
    std::unique_ptr<TListEntriesModel> FListModel;
    // True while the window puts the entries' selection into the view, so that the view's
    // report of it is not taken for the user's.
    bool FShowingSelection = false;
    // The user's number and date conventions for the Size and Modified texts.
    TListLocale FLocale;
    // Esc presses BtnProcess while a run is in progress.
    QShortcut* FCancelKey = nullptr;
    TAnchorLayout* FAnchors = nullptr;
    // The folder area; the public pointers of the folder area point at its controls.
    TFolderControls* FFolderControls = nullptr;
    // The rule group boxes; the public pointers of the rule boxes point at its controls.
    TRuleBoxes* FRuleBoxes = nullptr;
    bool FShown = false;

    friend class TestFormQuorvel;
};
