#pragma once

#include "app/filelistview.h"
#include "files/textmessage.h"
#include "listing/listlocale.h"
#include "listing/listorder.h"
#include "rules/ruleset.h"
#include "run/workthread.h"
#include "settings/specialfolder.h"

#include <QItemSelection>
#include <QMainWindow>
#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QMimeData;
class QMenu;
class QShortcut;
class QTimer;
class TActionButton;
class TAnchorLayout;
class TColumnStretch;
class TFolderControls;
class TFolderRenamer;
class TListEntriesModel;
class TPresetsButton;
class TProgressBar;
class TRuleBoxes;
class TTreeLookControls;
class TUndoHistoryDialog;
class TRunController;
struct TLastRun;
struct TRunRecord;
struct TGivenPaths;
struct TWindowPlacement;

// The one main window of the program. What a front end asks of it (enter a folder, list
// paths given) and what it tells of itself are public; its handlers, which keep the names
// of the events they serve, its controls and its state are private. Each control carries
// its designed name as object name, by which the window's tests reach it and drive it as
// a user does.
class TFormQuorvel : public QMainWindow {
    Q_OBJECT

public:
    explicit TFormQuorvel(QWidget* parent = nullptr);
    ~TFormQuorvel() override;

    // Enters the folder and refills the list once afterwards, also when the folder stays
    // the same or cannot be entered. An empty or relative path changes nothing. The drive
    // selector follows the folder list.
    void ChangeDirectory(const std::string& path);
    // Paths given on the command line or dropped: a folder is entered, entries are listed
    // and selected in place of the masks' until masks are typed or another folder entered.
    void OpenGivenPaths(const TGivenPaths& given);

    // True while work the window has started or scheduled is still to come or going on: a
    // refill due or filling the list, a preview pass due, values of files being read, a
    // run or an Undo.
    bool Busy() const;
    // The sort key: 1 or -1 Name, 3 or -3 Size, 4 or -4 Modified, positive ascending.
    int SortKey() const;
    const TListEntriesModel& ListModel() const { return *FListModel; }
    // The rules as the controls hold them now.
    TRuleSet RuleSet() const;

    // How long a refill waits for its scan to end before the list shows what it has; the
    // window's tests wait long, so that a refill of their small folders shows whole.
    static void SetFirstListWait(std::chrono::milliseconds wait);
    // How long the window waits after the last change of the folder, the masks, the rules
    // or the selection before it refills or previews, so that a burst of changes gives one
    // refill or pass; the window's tests wait less, except those of the wait itself.
    static void SetChangeDelay(std::chrono::milliseconds delay);
    // Told on the work's thread after each step of the runs and Undos started from now on;
    // the window's tests hold a run there to look at the window while it goes.
    static void SetWorkStepHook(TWorkStepHook hook);
    static constexpr std::chrono::milliseconds DesignedChangeDelay{500};

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // File list.
    QLabel* Label2 = nullptr;
    QLabel* LblStat = nullptr;
    TFileListView* lvFiles = nullptr;

    // Bottom bar.
    QLabel* LblCopyright = nullptr;
    TProgressBar* ProgressBar1 = nullptr;
    TActionButton* BtnProcess = nullptr;
    TActionButton* BtnAbout = nullptr;
    TActionButton* BtnExit = nullptr;
    TPresetsButton* BtnPresets = nullptr;

    // Actions, shared by buttons and menu items.
    QAction* ActProcess = nullptr;
    QAction* ActAbout = nullptr;
    QAction* ActExit = nullptr;
    QAction* ActOpen1 = nullptr;
    QAction* ActGoTo1 = nullptr;
    QAction* ActSelectAll1 = nullptr;
    QAction* ActDeselectConflicts1 = nullptr;
    QAction* ActUndo1 = nullptr;
    QAction* ActEditNewName1 = nullptr;
    QAction* ActEditNamesAsText1 = nullptr;
    QAction* ActClearHandEdits1 = nullptr;
    QAction* ActUndoHistory1 = nullptr;

    // The file list's context menu.
    QMenu* PopupMenu2 = nullptr;

    // Components without a window.
    QTimer* TmrFiles = nullptr;
    QTimer* TmrPreviews = nullptr;
    QTimer* TmrValues = nullptr;
    QTimer* TmrListing = nullptr;

    // Start and end.
    void FormCreate();
    void FormShow();
    void FormDestroy();
    void ActExitExecute();
    bool FormCloseQuery();
    void FormClose();
    void LoadSettings();
    void SaveSettings();

    // The list: refill, order and selection.
    void edFileMasksChange();
    // The look below the folder changed: the renamer takes it, and the list is refilled as
    // for a change of masks.
    void cbIncludeSubFoldersClick();
    // Refills the list after the change delay, restarting the wait when one is due. Until the
    // window's first refill no change is typed yet: the folder the window opens on is listed
    // as soon as the window is shown, in its first paint when it lists that quickly.
    void ScheduleRefill();
    void TmrFilesTimer();
    // Refills the list now, by the masks or with the entries given.
    void Refill();
    void TmrListingTimer();
    void lvFilesColumnClick(int column);
    void ActSelectAll1Execute();
    void SelectAll();
    void ActDeselectConflicts1Execute();

    // Command state and progress.
    void UpdateControls();
    void PopupMenu2Popup();
    // The progress bar's Begin, Step and End.
    void ShowProgress(int maximum);
    void SetProgress(int position, int maximum);
    void HideProgress();

    // Preview refresh.
    void edNameValueStrChange();
    // Previews after the change delay, restarting the wait when a pass is due; what the
    // status line said of the last run is over.
    void SchedulePreview();
    void TmrPreviewsTimer();
    // One preview pass now, with the rules the controls hold.
    void Preview();
    void TmrValuesTimer();

    // Rename run, and Undo of the last run.
    void ActProcessExecute();
    void ActUndo1Execute();

    // Names given by hand.
    void ActEditNewName1Execute();
    void ActEditNamesAsText1Execute();
    void ActClearHandEdits1Execute();

    // Presets of the masks and rules.
    void PresetChosen(const std::string& name);
    void ActSavePresetExecute();
    void DeletePresetClick(const std::string& name);

    // The history of runs, and Undo of any of them.
    void ActUndoHistory1Execute();
    void UndoHistoryRun(const TRunRecord& run);
    void OpenHistoryFolder(const std::string& folder);

    // Navigation and list commands.
    void Desktop1Click();
    void Documents1Click();
    void ApplicationData1Click();
    void Temporary1Click();
    void UserFolderClick(TUserFolder folder);
    // Asks for a folder's path, with completion, and enters it; a relative path is taken
    // from the folder shown, and "~" stands for the home folder.
    void GoToFolder1Click();
    void ActOpen1Execute();
    void ActGoTo1Execute();
    void lvFilesDblClick();
    void ActAboutExecute();
    void FormDragDrop(const QMimeData& dropped);

    // Creation and layout.
    void CreateFileList(QWidget* client);
    void CreateBottomBar(QWidget* client);
    // The top of the buttons of the bottom bar, under the row of the list's look.
    static constexpr int BottomBarTop = 410;
    void CreatePresetsButton(QWidget* client);
    void CreateUndoHistory();
    void CreateActions();
    void CreateMenus();
    void CreateTimers();
    void ConnectControls();
    void SetTabOrder();
    void NameControls();
    void ArrangeControls();
    void EnterFirstFolder();
    void RestorePlacement(const TWindowPlacement& placement);
    TWindowPlacement Placement() const;

    // The list.
    void SortFileList(int key);
    void SelectionToEntries(const QItemSelection& selected, const QItemSelection& deselected);
    void EntriesToSelection();
    bool DeselectConflicts();

    // Command state.
    void UpdateTitle();
    void UpdateStatusLine();
    void UpdateEmptyListText();
    void UpdateCommands();
    void UpdateLocking();

    // Previews due, values awaited, runs and Undo, entries given by path.
    void FlushPreviews();
    void FollowReading();
    void AwaitListAndValues(const std::function<void()>& then,
                            const std::function<void()>& otherwise = {});
    void AwaitValues(const std::function<void()>& then, const std::function<void()>& otherwise);
    void DeselectConflictsAgain(bool changed);
    void StopReading();
    void ConfirmAndRun();
    void AfterRun(bool failed);
    bool RefuseConflicts();
    bool Confirmed(const QString& question);
    bool AgreedToRisk(const TTextMessage& risk);
    void ShowRenamedSubFolders() noexcept;
    void ShowRenamedCount(std::size_t renamed);
    void CreateRunController();
    void UndoAsked(const TLastRun& run, bool lastRun);
    void TellUndoneAlready(const std::string& folder, bool lastRun);
    void OpenSpecialFolder(std::uint8_t kind);
    void ConnectGivenEntries();
    void ListGivenEntries(const std::string& folder, const std::vector<std::string>& names);
    void EndGivenEntries(bool restoreMasks);

    // Names given by hand.
    void CreateHandEditCommands();
    void EditNamesAsText();
    void TellHandEditsDropped(std::size_t count);

    // Whether the window shows the wait cursor for a list that is not complete yet.
    bool FListingCursor = false;
    static inline std::chrono::milliseconds FFirstListWait{25};
    static inline std::chrono::milliseconds FChangeDelay{DesignedChangeDelay};
    static inline TWorkStepHook FWorkStepHook;
    // True while the window is locked for a run, an Undo or the wait before a command.
    bool FProcessing = false;
    // What the status line says of the last run until the next change; empty when it shows
    // the list's counts.
    QString FRunReport;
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
    // The run and Undo on the renamer's thread, and the waits before a command; created by
    // FormCreate after the renamer, which it watches.
    TRunController* FRunControl = nullptr;
    // Esc presses BtnProcess while a run is in progress.
    QShortcut* FCancelKey = nullptr;
    TAnchorLayout* FAnchors = nullptr;
    // Name and Preview share the list's width beyond the designed one.
    TColumnStretch* FColumns = nullptr;
    // The folder area, through which the window reads and enters the folder and the masks.
    TFolderControls* FFolderControls = nullptr;
    // The rule group boxes, through which the window reads and shows the rules.
    TRuleBoxes* FRuleBoxes = nullptr;
    // The sub-folders and kinds listed, in the row under the rule boxes.
    TTreeLookControls* FTreeLook = nullptr;
    // The Undo History dialog, shown beside the window when asked for.
    TUndoHistoryDialog* FUndoHistory = nullptr;
    bool FShown = false;
    // While the list holds entries given rather than those the masks match: the masks the
    // box held, which it gets back when another folder is entered and the settings keep.
    std::optional<QString> FKeptMasks;
};
